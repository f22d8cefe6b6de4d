// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's PlayMusic, StopMusic, PlaySample and SetVolumes, heard through the disk driver.
#include <gtest/gtest.h>

#include <string>

#include "platform/fsound.h"
#include "platform/sound.h"
#include "sound_fixture.h"

namespace {

constexpr double kRest = 2.8;  // seconds of the test song's rest after its phrase

class EngineSound : public ::testing::Test {
 protected:
  void SetUp() override {
    soundActive = 0;
    musicStream = 0;
    ASSERT_FALSE(dir.path.empty());
    UseDiskAudio(dir);
    out.path = dir.File("out.raw");
    tone = dir.File("tone.wav");
    song = dir.File("song.ogg");
    ASSERT_TRUE(WriteToneWav(tone, 0.2, 0.0, 0.5));
    // A short phrase and then a long rest, so a restart is heard as sound where rest would be;
    // long enough that a busy machine cannot let the song come round before it is played again.
    ASSERT_TRUE(MakeToneOgg(song, 0.2, kRest, 0.5));
    ASSERT_NE(FSOUND_Init(44100, 32, 0), 0);
  }
  void TearDown() override {
    FSOUND_Close();
    soundActive = 0;
    musicStream = 0;
  }

  double Next(double seconds) const {
    size_t from = out.Mark() + kMargin;
    return out.Measure(from, from + Frames(seconds));
  }

  TempDir dir;
  DiskCapture out;
  std::string tone, song;
};

TEST_F(EngineSound, NothingReachesTheLayerWhileSoundIsInactive) {
  FSOUND_SAMPLE sample = FSOUND_Sample_Load(FSOUND_FREE, tone.c_str(), FSOUND_LOOP_NORMAL, 0, 0);
  ASSERT_NE(sample, 0);
  PlayMusic(song);
  EXPECT_EQ(musicStream, 0);
  EXPECT_EQ(FSOUND_IsPlaying(FSOUND_MUSIC_CHANNEL), 0);
  SetVolumes(10, 20);
  EXPECT_EQ(FSOUND_GetSFXMasterVolume(), 255);
  EXPECT_EQ(FSOUND_GetVolume(FSOUND_MUSIC_CHANNEL), 255);
  PlaySample(sample);
  EXPECT_NEAR(Next(0.2), 0.0, kSilent);

  soundActive = 1;
  PlayMusic(song);
  ASSERT_NE(musicStream, 0);
  soundActive = 0;
  StopMusic();
  EXPECT_EQ(FSOUND_IsPlaying(FSOUND_MUSIC_CHANNEL), 1);
  EXPECT_EQ(FSOUND_Stream_Stop(musicStream), 1) << "the stream is still open";
}

TEST_F(EngineSound, SetVolumesLeavesANegativeVolumeAlone) {
  struct Step {
    int sfx, music;
    int master, musicAfter;
  };
  const Step steps[] = {
      {200, 100, 200, 100}, {-1, -1, 200, 100}, {0, 255, 0, 255},
      {-1, 50, 0, 50},      {70, -1, 70, 50},   {300, -7, 255, 50},
  };
  soundActive = 1;
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << "SetVolumes(" << s.sfx << ", " << s.music << ")");
    SetVolumes(s.sfx, s.music);
    EXPECT_EQ(FSOUND_GetSFXMasterVolume(), s.master);
    EXPECT_EQ(FSOUND_GetVolume(FSOUND_MUSIC_CHANNEL), s.musicAfter);
  }
}

TEST_F(EngineSound, PlayMusicTwiceRestartsFromTheBeginning) {
  soundActive = 1;
  const size_t begin = out.Mark();
  PlayMusic(song);
  const FSOUND_STREAM first = musicStream;
  ASSERT_NE(first, 0);
  // The phrase is over and the rest has begun.
  EXPECT_GT(out.Measure(begin + kMargin, begin + Frames(0.2)), 0.2);
  EXPECT_NEAR(out.Measure(begin + kMargin + Frames(0.25), begin + Frames(0.45)), 0.0, kSilent);

  const size_t start = out.Mark();
  ASSERT_LT(start - begin, Frames(kRest)) << "too late to tell a restart from a loop";
  PlayMusic(song);
  EXPECT_NE(musicStream, first);
  EXPECT_EQ(FSOUND_Stream_Stop(first), 0) << "the first stream is closed";
  EXPECT_GT(out.Measure(start + kMargin, start + Frames(0.2)), 0.2);
}

TEST_F(EngineSound, StopMusicStopsAndClosesTheStream) {
  soundActive = 1;
  PlayMusic(song);
  const FSOUND_STREAM stream = musicStream;
  ASSERT_NE(stream, 0);
  EXPECT_EQ(FSOUND_IsPlaying(FSOUND_MUSIC_CHANNEL), 1);
  StopMusic();
  EXPECT_EQ(FSOUND_IsPlaying(FSOUND_MUSIC_CHANNEL), 0);
  EXPECT_NEAR(Next(0.9), 0.0, kSilent);
  EXPECT_EQ(musicStream, stream) << "the handle stays until the next PlayMusic";
  EXPECT_EQ(FSOUND_Stream_Play(FSOUND_MUSIC_CHANNEL, stream), -1);
  StopMusic();

  // A song that cannot be opened stops the old one and leaves a 0 handle.
  PlayMusic(song);
  PlayMusic(dir.File("no_such_song.ogg"));
  EXPECT_EQ(musicStream, 0);
  EXPECT_EQ(FSOUND_IsPlaying(FSOUND_MUSIC_CHANNEL), 0);
  StopMusic();
}

TEST_F(EngineSound, PlaySampleIsHeard) {
  FSOUND_SAMPLE sample = FSOUND_Sample_Load(FSOUND_FREE, tone.c_str(), 0, 0, 0);
  ASSERT_NE(sample, 0);
  soundActive = 1;
  size_t start = out.Mark();
  PlaySample(sample);
  EXPECT_GT(out.Measure(start + kMargin, start + Frames(0.2)), 0.3);
  PlaySample(0);
}

}  // namespace
