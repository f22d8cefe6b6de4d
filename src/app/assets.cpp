// Loading the shared assets once, and the shutdown that releases models and sound.
#include "app/assets.h"

#include <cstdio>

#include "app/config.h"
#include "app/menu_state.h"
#include "platform/sound.h"
#include "platform/font.h"
#include "engine/mesh.h"
#include "platform/texture.h"
#include "world/game_state.h"
#include "world/world_sounds.h"


namespace {

struct SampleFile {
  AudioSample WorldSounds::*handle;
  const char* path;
  unsigned int mode;
};

// In the order they load; the two ambient loops loop forever.
const SampleFile kSamples[] = {
    {&WorldSounds::bounce, "data/sounds/bounce.ogg", 0},
    {&WorldSounds::grenadeLauncher, "data/sounds/grenade_launcher.ogg", 0},
    {&WorldSounds::shotgun, "data/sounds/shotgun.ogg", 0},
    {&WorldSounds::grenade, "data/sounds/grenade.ogg", 0},
    {&WorldSounds::zombieSnarl, "data/sounds/zombie_snarl.ogg", 0},
    {&WorldSounds::zombieSnarl2, "data/sounds/zombie_snarl_2.ogg", 0},
    {&WorldSounds::cock, "data/sounds/cock.ogg", 0},
    {&WorldSounds::zombieEating, "data/sounds/zombie_eating.ogg", FSOUND_LOOP_NORMAL},
    {&WorldSounds::zombieKids, "data/sounds/zombie_kids.ogg", FSOUND_LOOP_NORMAL},
};

}  // namespace

void LoadAssets() {
  if (MenuState.initialised == 1) return;
  InitMenuState();
  GameState& game = TheGameState();
  LoadWindowAssets();
  ReadConfig();

  MenuState.soundEnabled = 1;
  if (FSOUND_Init(44100, 32, 0) == 0) {
    // The volumes stay as the player set them: the game is silent because soundEnabled is 0,
    // and a later WriteConfig must not store silence over the player's choice.
    MenuState.soundEnabled = 0;
    std::fputs("ghoulmarch: no sound device could be opened; the game runs silent\n", stderr);
  }
  if (MenuState.soundEnabled == 1) {
    UseSoundLayerForWorld();
    for (const SampleFile& s : kSamples)
      TheWorldSounds().*s.handle = FSOUND_Sample_Load(FSOUND_FREE, s.path, s.mode, 0, 0);
    game.kidsChannel = FSOUND_PlaySound(FSOUND_FREE, TheWorldSounds().zombieKids);
    game.eatingChannel = FSOUND_PlaySound(FSOUND_FREE, TheWorldSounds().zombieEating);
    FSOUND_SetVolume(game.eatingChannel, 0);
    FSOUND_SetVolume(game.kidsChannel, 0);
  }
}

void LoadWindowAssets() {
  LoadFont(TheGameState().titleFont, "data/fonts/BlackLetter.ttf", 24);
  LoadTextureRGB(MenuState.titleTexture, "data/images/title.png");
  LoadTextureRGBA(MenuState.tilesTexture, "data/maps/tiles.png");
}

void ShutDown() {
  for (int32_t i = 0; i < MeshCount(); ++i) FreeMesh(i);
  FSOUND_Close();
}
