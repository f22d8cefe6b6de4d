// SPDX-License-Identifier: GPL-3.0-or-later
// Sound of the world: "play S" at the effects volume times a factor, rounded and kept within
// 0..255, and only when sound is on. The world reaches sound through its seam only, so a fake
// sound layer records what it was asked.
#include <map>

#include "engine/audio.h"
#include "world/world_sounds.h"
#include "world_fixture.h"

namespace world_test {
namespace {

struct FakeLayer {
  int nextChannel = 2;
  std::map<int, int> volumes;
  std::map<int, AudioSample> playing;
};

FakeLayer gLayer;

int FakePlay(AudioSample sample) {
  if (sample == 0) return -1;
  const int channel = gLayer.nextChannel++;
  gLayer.playing[channel] = sample;
  gLayer.volumes[channel] = 255;
  return channel;
}
void FakeSetVolume(int channel, int volume) { gLayer.volumes[channel] = volume; }
void FakeStop(int channel) { gLayer.playing.erase(channel); }

class WorldSoundTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    gLayer = FakeLayer();
    calls.play = FakePlay;
    calls.setVolume = FakeSetVolume;
    calls.stop = FakeStop;
    UseAudio(&calls);
    saved = TheWorldSounds();
    TheWorldSounds().bounce = TheWorldSounds().grenade = sample;
    gs->settings.soundEnabled = 1;
    gs->settings.sfxVolume = 200;
  }
  void TearDown() override {
    UseAudio(nullptr);
    TheWorldSounds() = saved;
    WorldTest::TearDown();
  }
  AudioCalls calls;
  AudioSample sample = 7;
  WorldSounds saved;
};

TEST_F(WorldSoundTest, PlayTakesTheEffectsVolumeTimesTheFactorRounded) {
  struct Case {
    std::int32_t volume;
    float factor;
    int expected;
  };
  const Case cases[] = {{200, 1.0f, 200}, {200, 0.5f, 100}, {255, 0.25f, 64},
                        {101, 0.5f, 50},  {0, 1.0f, 0},     {200, 2.0f, 255}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.volume * c.factor);
    gs->settings.sfxVolume = c.volume;
    const int channel = PlaySample(gs->settings, sample, c.factor);
    ASSERT_GT(channel, 1);
    EXPECT_EQ(gLayer.playing[channel], sample);
    EXPECT_EQ(gLayer.volumes[channel], c.expected);
  }
  gs->settings.soundEnabled = 0;
  EXPECT_EQ(PlaySample(gs->settings, sample), -1) << "sound switched off";
  gs->settings.soundEnabled = 1;
  UseAudio(nullptr);
  EXPECT_EQ(PlaySample(gs->settings, sample), -1) << "no sound layer: silence";
}

}  // namespace
}  // namespace world_test
