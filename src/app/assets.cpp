// Loading the shared assets once, and the shutdown that releases models and sound.
#include "app/assets.h"

#include <cstdio>

#include "app/config.h"
#include "app/menu_state.h"
#include "engine/font.h"
#include "engine/mesh.h"
#include "engine/texture.h"
#include "world/game_state.h"

FSOUND_SAMPLE sndBounce = 0;
FSOUND_SAMPLE sndGrenadeLauncher = 0;
FSOUND_SAMPLE sndShotgun = 0;
FSOUND_SAMPLE sndGrenade = 0;
FSOUND_SAMPLE sndZombieSnarl = 0;
FSOUND_SAMPLE sndZombieSnarl2 = 0;
FSOUND_SAMPLE sndCock = 0;
FSOUND_SAMPLE sndZombieEating = 0;
FSOUND_SAMPLE sndZombieKids = 0;

namespace {

struct SampleFile {
  FSOUND_SAMPLE* handle;
  const char* path;
  unsigned int mode;
};

// In the order they load; the two ambient loops loop forever.
const SampleFile kSamples[] = {
    {&sndBounce, "data/sounds/bounce.ogg", 0},
    {&sndGrenadeLauncher, "data/sounds/grenade_launcher.ogg", 0},
    {&sndShotgun, "data/sounds/shotgun.ogg", 0},
    {&sndGrenade, "data/sounds/grenade.ogg", 0},
    {&sndZombieSnarl, "data/sounds/zombie_snarl.ogg", 0},
    {&sndZombieSnarl2, "data/sounds/zombie_snarl_2.ogg", 0},
    {&sndCock, "data/sounds/cock.ogg", 0},
    {&sndZombieEating, "data/sounds/zombie_eating.ogg", FSOUND_LOOP_NORMAL},
    {&sndZombieKids, "data/sounds/zombie_kids.ogg", FSOUND_LOOP_NORMAL},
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
    for (const SampleFile& s : kSamples)
      *s.handle = FSOUND_Sample_Load(FSOUND_FREE, s.path, s.mode, 0, 0);
    game.kidsChannel = FSOUND_PlaySound(FSOUND_FREE, sndZombieKids);
    game.eatingChannel = FSOUND_PlaySound(FSOUND_FREE, sndZombieEating);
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
