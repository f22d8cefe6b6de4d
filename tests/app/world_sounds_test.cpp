// SPDX-License-Identifier: GPL-3.0-or-later
// The world's sound requests carried out: "play S" at the effects volume times a level, rounded
// and kept within 0..255 and only when sound is on, and the ambient loops started, set and
// stopped on their own voices. A fake sound layer records what it was asked.
#include <gtest/gtest.h>

#include <map>

#include "app/menu_state.h"
#include "app/world_sounds.h"
#include "engine/audio.h"
#include "world/game_state.h"
#include "world/world_events.h"

namespace {

struct FakeLayer {
  // Channels are handed out from 2 upward in play order, and each starts at volume 255.
  int nextChannel = 2;
  std::map<int, int> volumes;
  std::map<int, AudioSample> playing;
};

FakeLayer gLayer;

int FakePlay(AudioSample sample) {
  // Sample 0 plays nothing and returns -1.
  if (sample == 0) return -1;
  const int channel = gLayer.nextChannel++;
  gLayer.playing[channel] = sample;
  gLayer.volumes[channel] = 255;
  return channel;
}
void FakeSetVolume(int channel, int volume) { gLayer.volumes[channel] = volume; }
// Stopping removes a channel from playing but keeps its last volume.
void FakeStop(int channel) { gLayer.playing.erase(channel); }

class WorldSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gLayer = FakeLayer();
    calls.play = FakePlay;
    calls.setVolume = FakeSetVolume;
    calls.stop = FakeStop;
    UseAudio(&calls);
    // The global sounds and menu state are saved here and restored in TearDown, since the test
    // overwrites both.
    saved = TheWorldSounds();
    savedMenu = MenuState;
    TheWorldSounds().bounce = TheWorldSounds().grenade = sample;
    TheWorldSounds().zombieEating = eating;
    MenuState.soundEnabled = 1;
    MenuState.sfxVolume = 200;
  }
  void TearDown() override {
    UseAudio(nullptr);
    TheWorldSounds() = saved;
    MenuState = savedMenu;
    // Clears the loop voices so the next test starts with no loop running.
    SetLoopChannels(-1, -1);
  }
  AudioCalls calls;
  AudioSample sample = 7, eating = 9;
  WorldSounds saved;
  MenuStateRecord savedMenu;
};

TEST_F(WorldSoundTest, PlayTakesTheEffectsVolumeTimesTheLevelRounded) {
  struct Case {
    float volume;
    float level;
    int expected;
  };
  const Case cases[] = {{200, 1.0f, 200}, {200, 0.5f, 100}, {255, 0.25f, 64},
                        {101, 0.5f, 50},  {0, 1.0f, 0},     {200, 2.0f, 255}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.volume * c.level);
    MenuState.sfxVolume = c.volume;
    const int channel = PlayWorldSound(SOUND_BOUNCE, c.level);
    // The fake layer's channels start at 2.
    ASSERT_GT(channel, 1);
    EXPECT_EQ(gLayer.playing[channel], sample);
    EXPECT_EQ(gLayer.volumes[channel], c.expected);
  }
  MenuState.soundEnabled = 0;
  EXPECT_EQ(PlayWorldSound(SOUND_BOUNCE), -1) << "sound switched off";
  MenuState.soundEnabled = 1;
  UseAudio(nullptr);
  EXPECT_EQ(PlayWorldSound(SOUND_BOUNCE), -1) << "no sound layer: silence";
}

TEST_F(WorldSoundTest, AStepsRequestsAreCarriedOutInOrderOnTheLoopsOwnVoices) {
  SetLoopChannels(-1, -1);
  GameState gs;
  // The requests run in order: the grenade gets channel 2 at 200 * 0.5 = 100, then the loop gets
  // channel 3 at 255, and then it is set to 200 * 0.25 = 50.
  PlaySound(gs, SOUND_GRENADE, 0.5f);
  StartLoop(gs, LOOP_EATING);
  SetLoopVolume(gs, LOOP_EATING, 0.25f);
  CarryOutWorldEvents(gs);
  ASSERT_EQ(gLayer.playing.size(), 2u);
  EXPECT_EQ(gLayer.playing[2], sample);
  EXPECT_EQ(gLayer.volumes[2], 100) << "the blast at half the effects volume";
  EXPECT_EQ(gLayer.playing[3], eating) << "the eating loop on a voice of its own";
  EXPECT_EQ(gLayer.volumes[3], 50) << "then set to a quarter of the effects volume";

  // The requests are cleared so the second carry-out does not replay the first step's.
  gs.events.clear();
  StopLoop(gs, LOOP_EATING);
  AskForMapJump(gs);  // the hunt loop's to take: no sound
  CarryOutWorldEvents(gs);
  EXPECT_EQ(gLayer.playing.count(3), 0u) << "the loop is stopped";
  // Only the grenade is still playing.
  EXPECT_EQ(gLayer.playing.size(), 1u);
}

}  // namespace
