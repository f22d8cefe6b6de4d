// SPDX-License-Identifier: GPL-3.0-or-later
// The shared assets: loaded once, the nine samples with the two ambient loops started silent,
// a game that runs silent (and says so once) without a sound device, and the shutdown.
#include "app/assets.h"
#include "app/world_sounds.h"
#include "app/menu_state.h"
#include "app/title.h"
#include "platform/sound.h"
#include "platform/fsound.h"
#include "engine/mesh.h"
#include "world/game_state.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "app_folder.h"
#include "menu_window.h"

namespace {

// A short mono 16-bit WAV; the sound layer tells the format by the bytes, not by the name.
std::string TinyWav() {
  const uint32_t samples = 2205, rate = 22050, bytes = samples * 2;
  std::string w = "RIFF";
  auto u32 = [&w](uint32_t v) { for (int i = 0; i < 4; ++i) w += static_cast<char>(v >> (8 * i)); };
  auto u16 = [&w](uint16_t v) { w += static_cast<char>(v); w += static_cast<char>(v >> 8); };
  u32(36 + bytes);
  w += "WAVEfmt ";
  u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
  w += "data";
  u32(bytes);
  for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>((i % 50 < 25) ? 8000 : -8000));
  return w;
}

const char* const kSoundFiles[] = {"bounce", "grenade_launcher", "shotgun", "grenade", "zombie_snarl",
                                   "zombie_snarl_2", "cock", "zombie_eating", "zombie_kids"};

// The samples load into the world's one record of them, which the menus play from too.
AudioSample WorldSounds::* const kHandles[] = {
    &WorldSounds::bounce,      &WorldSounds::grenadeLauncher, &WorldSounds::shotgun,
    &WorldSounds::grenade,     &WorldSounds::zombieSnarl,     &WorldSounds::zombieSnarl2,
    &WorldSounds::cock,        &WorldSounds::zombieEating,    &WorldSounds::zombieKids};

class AssetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!OpenMenuWindow()) GTEST_SKIP() << "needs a display";
    opened_ = true;
    folder_ = std::make_unique<TempFolder>();
    mkdir("data", 0755);
    mkdir("data/sounds", 0755);
    // The pictures and fonts the game cannot start without, as shipped.
    for (const char* d : {"fonts", "images", "maps"})
      symlink((std::string(GM_SOURCE_DIR) + "/data/" + d).c_str(), (std::string("data/") + d).c_str());
    for (const char* f : kSoundFiles) WriteText(std::string("data/sounds/") + f + ".ogg", TinyWav());
    WriteText("config.eff",
              "config_vars {\n\tres_bits = 32\n\tres_x = 640\n\tres_y = 480\n\tfullscreen = \"NO\"\n"
              "\tdifficulty = \"hard\"\n\tmusicvol = 200\n\tsoundfxvol = 100\n}\n");
    MenuState = MenuStateRecord();
    for (AudioSample WorldSounds::*h : kHandles) TheWorldSounds().*h = 0;
    CreateMeshTable();
  }
  void TearDown() override {
    if (!opened_) return;
    FSOUND_Close();
    unsetenv("SDL_AUDIODRIVER");
    folder_.reset();
  }
  bool opened_ = false;
  std::unique_ptr<TempFolder> folder_;
};

TEST_F(AssetsTest, WithSoundTheSamplesLoadAndTheAmbientLoopsPlaySilentlyAndASecondCallLoadsNothing) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  testing::internal::CaptureStderr();
  LoadAssets();
  EXPECT_FALSE(SoundSettled(false)) << "the device waits for the first title frame";
  AwaitSound();  // a hunt or menu key that needs it first starts it
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(MenuState.initialised, 1);
  EXPECT_EQ(MenuState.soundEnabled, 1);
  EXPECT_EQ(MenuState.difficulty, 2);
  EXPECT_EQ(MenuState.musicVolume, 200.0f);
  EXPECT_EQ(MenuState.sfxVolume, 100.0f);
  for (AudioSample WorldSounds::*h : kHandles) EXPECT_NE(TheWorldSounds().*h, 0);
  for (int channel : {LoopChannel(LOOP_KIDS), LoopChannel(LOOP_EATING)}) {
    EXPECT_GT(channel, 1) << "a sample voice, not the music channel";
    EXPECT_EQ(FSOUND_IsPlaying(channel), 1);
    EXPECT_EQ(FSOUND_GetVolume(channel), 0);
  }
  EXPECT_NE(LoopChannel(LOOP_KIDS), LoopChannel(LOOP_EATING));

  const uint32_t title = MenuState.titleTexture, tiles = MenuState.tilesTexture;
  const FSOUND_SAMPLE bounce = TheWorldSounds().bounce;
  const int kids = LoopChannel(LOOP_KIDS);
  WriteText("config.eff", "config_vars {\n\tdifficulty = \"easy\"\n}\n");
  LoadAssets();
  EXPECT_TRUE(SoundSettled(false)) << "a second call starts nothing";
  EXPECT_EQ(MenuState.titleTexture, title);
  EXPECT_EQ(MenuState.tilesTexture, tiles);
  EXPECT_EQ(TheWorldSounds().bounce, bounce);
  EXPECT_EQ(LoopChannel(LOOP_KIDS), kids);
  EXPECT_EQ(MenuState.difficulty, 2) << "the configuration is not read again";
}

TEST_F(AssetsTest, WithoutASoundDeviceTheGameRunsSilentKeepsTheVolumesAndSaysSoOnce) {
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  testing::internal::CaptureStderr();
  LoadAssets();
  LoadAssets();
  AwaitSound();
  AwaitSound();
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(MenuState.soundEnabled, 0);
  for (AudioSample WorldSounds::*h : kHandles) EXPECT_EQ(TheWorldSounds().*h, 0);
  // Silence comes from the switch; the player's volumes stay for the next WriteConfig.
  EXPECT_EQ(MenuState.musicVolume, 200.0f);
  EXPECT_EQ(MenuState.sfxVolume, 100.0f);
  EXPECT_NE(said.find("silent"), std::string::npos) << said;
  EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;
}

TEST_F(AssetsTest, ShutDownEmptiesEveryModelAndClosesSoundEvenWhileItStillOpens) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  WriteText("box.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 0 0 1\nf 1 2 3\nf 1 3 4\n");
  for (bool waitFirst : {true, false}) {
    SCOPED_TRACE(waitFirst ? "sound opened" : "sound maybe still opening");
    MenuState = MenuStateRecord();
    CreateMeshTable();
    const int32_t box = LoadMesh("box.obj");
    ASSERT_EQ(GetMesh(box)->faceCount, 2);
    LoadAssets();
    StartWantedSound();  // as the title loop does once its first frame is up
    if (waitFirst) {
      AwaitSound();
      ASSERT_EQ(FSOUND_IsPlaying(LoopChannel(LOOP_KIDS)), 1);
    }
    ShutDown();
    EXPECT_NE(TheWorldSounds().zombieKids, 0) << "the opening was waited for, not cut off";
    EXPECT_EQ(GetMesh(box)->faceCount, 0);
    EXPECT_EQ(FSOUND_IsPlaying(LoopChannel(LOOP_KIDS)), 0);
  }
}

TEST_F(AssetsTest, AMenuKeyWhileTheSoundStillOpensWaitsForItAndIsHeard) {
  WriteText("music.wav", TinyWav());
  if (std::system("oggenc -Q music.wav -o data/sounds/eerie.ogg") != 0) GTEST_SKIP() << "needs oggenc";
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  soundActive = 0;
  LoadAssets();
  PlayMenuSample(TheWorldSounds().bounce);
  EXPECT_TRUE(SoundSettled(false));
  EXPECT_EQ(MenuState.soundEnabled, 1);
  EXPECT_EQ(soundActive, 1);
  EXPECT_EQ(MenuState.musicStarted, 1) << "the title music starts first, as it would have";
  EXPECT_EQ(FSOUND_IsPlaying(FSOUND_MUSIC_CHANNEL), 1);
  // The sample went out on a voice of its own beside the two ambient loops.
  int sounding = 0;
  for (int voice = 0; voice < 32; ++voice) {
    for (int use = 1; use < 1000; ++use) sounding += FSOUND_IsPlaying(use << 8 | voice);
  }
  EXPECT_EQ(sounding, 3);
}

TEST_F(AssetsTest, TitleMusicStartsOnceAtTheStoredVolumesAndAgainAfterAHunt) {
  // Music streams go by the file's name, so the title music must really be Ogg Vorbis.
  WriteText("music.wav", TinyWav());
  if (std::system("oggenc -Q music.wav -o data/sounds/eerie.ogg") != 0) GTEST_SKIP() << "needs oggenc";
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  LoadAssets();
  AwaitSound();
  ASSERT_EQ(MenuState.soundEnabled, 1);
  TitleMusic();
  EXPECT_EQ(soundActive, 1);
  EXPECT_EQ(MenuState.musicStarted, 1);
  EXPECT_EQ(FSOUND_IsPlaying(FSOUND_MUSIC_CHANNEL), 1);
  const FSOUND_STREAM first = musicStream;
  TitleMusic();
  EXPECT_EQ(musicStream, first) << "not started again while it plays";

  // Stored volumes are what the file held; the sound layer gets them rounded and within 0..255.
  const struct {
    float stored;
    int given;
  } volumes[] = {{200.0f, 200}, {127.5f, 128}, {300.0f, 255}, {-5.0f, 0}};
  for (const auto& v : volumes) {
    SCOPED_TRACE(v.stored);
    MenuState.musicVolume = v.stored;
    MenuState.sfxVolume = v.stored;
    TitleMusic();
    EXPECT_EQ(FSOUND_GetVolume(FSOUND_MUSIC_CHANNEL), v.given);
    EXPECT_EQ(FSOUND_GetSFXMasterVolume(), v.given);
  }

  MenuState.musicStarted = 0;  // what a hunt does as it begins and ends
  TitleMusic();
  EXPECT_EQ(MenuState.musicStarted, 1);
  EXPECT_NE(musicStream, first);
  EXPECT_EQ(FSOUND_IsPlaying(FSOUND_MUSIC_CHANNEL), 1);
}

}  // namespace
