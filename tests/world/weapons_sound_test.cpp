// Sound of the world: "play S" at the effects volume times a factor, rounded and kept within
// 0..255, and only when sound is on. Runs the real sound layer on SDL's silent dummy driver.
#include <cstdlib>

#include "engine/fsound.h"
#include "world/world_sounds.h"
#include "world_fixture.h"

namespace world_test {
namespace {

class WorldSoundTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_NE(FSOUND_Init(44100, 32, 0), 0);
    sample = FSOUND_Sample_Load(FSOUND_FREE, GM_SOURCE_DIR "/data/sounds/bounce.ogg", 0, 0, 0);
    ASSERT_NE(sample, 0);
    saved = TheWorldSounds();
    TheWorldSounds().bounce = TheWorldSounds().grenade = sample;
    gs->settings.soundEnabled = 1;
    gs->settings.sfxVolume = 200;
  }
  void TearDown() override {
    TheWorldSounds() = saved;
    FSOUND_Close();
    WorldTest::TearDown();
  }
  FSOUND_SAMPLE sample = 0;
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
    EXPECT_EQ(FSOUND_GetVolume(channel), c.expected);
  }
  gs->settings.soundEnabled = 0;
  EXPECT_EQ(PlaySample(gs->settings, sample), -1) << "sound switched off";
}

}  // namespace
}  // namespace world_test
