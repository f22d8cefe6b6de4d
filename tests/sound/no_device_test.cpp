// SPDX-License-Identifier: GPL-3.0-or-later
// Without any sound device the layer reports failure and every call after it is a no-op, so the
// game carries on silent.
#include <gtest/gtest.h>

#include <string>

#include "platform/fsound.h"
#include "platform/sound.h"
#include "sound_fixture.h"

namespace {

TEST(NoSoundDevice, InitFailsAndEveryCallIsSafe) {
  TempDir dir;
  ASSERT_FALSE(dir.path.empty());
  const std::string tone = dir.File("tone.wav");
  ASSERT_TRUE(WriteToneWav(tone, 0.1, 0.0, 0.5));

  // Before any init, and then after an init that found no device, alike.
  for (int attempt = 0; attempt < 2; ++attempt) {
    SCOPED_TRACE(attempt == 0 ? "before init" : "after a failed init");
    if (attempt == 1) {
      UseNoAudioDevice();
      EXPECT_EQ(FSOUND_Init(44100, 32, 0), 0);
    }
    EXPECT_EQ(FSOUND_Sample_Load(FSOUND_FREE, tone.c_str(), FSOUND_LOOP_NORMAL, 0, 0), 0);
    EXPECT_EQ(FSOUND_Stream_Open(tone.c_str(), FSOUND_LOOP_NORMAL, 0, 0), 0);
    for (int handle : {0, 1, 2, 256, -1}) {
      EXPECT_EQ(FSOUND_PlaySound(FSOUND_FREE, handle), -1);
      EXPECT_EQ(FSOUND_SetVolume(handle, 255), 0);
      EXPECT_EQ(FSOUND_SetVolumeAbsolute(handle, 255), 0);
      EXPECT_EQ(FSOUND_GetVolume(handle), 0);
      EXPECT_EQ(FSOUND_IsPlaying(handle), 0);
      EXPECT_EQ(FSOUND_StopSound(handle), 0);
      EXPECT_EQ(FSOUND_Stream_Play(FSOUND_MUSIC_CHANNEL, handle), -1);
      EXPECT_EQ(FSOUND_Stream_Stop(handle), 0);
      EXPECT_EQ(FSOUND_Stream_Close(handle), 0);
    }
    FSOUND_SetSFXMasterVolume(100);
    EXPECT_EQ(FSOUND_GetSFXMasterVolume(), 0);

    // The engine's calls with sound switched on still do nothing harmful.
    soundActive = 1;
    PlayMusic(tone);
    EXPECT_EQ(musicStream, 0);
    PlaySample(1);
    SetVolumes(100, 100);
    StopMusic();
    StopMusic();
    soundActive = 0;

    FSOUND_Close();
    FSOUND_Close();
  }
}

}  // namespace
