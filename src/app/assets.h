// The shared assets made once per process: title font, menu textures, settings, sound.
//
// Interface: `LoadAssets()` (does nothing once `MenuState.initialised` is 1) runs
// `InitMenuState`, loads the title font into `TheGameState().titleFont`, the title picture and
// the sprite atlas into `MenuState`, reads "config.eff" (`ReadConfig`), starts the sound library
// and loads the nine samples below, and starts the two ambient loops silent on the game state's
// `kidsChannel` and `eatingChannel`. Missing files leave empty textures, an empty font or 0
// handles; nothing fails. Without a sound device the game runs silent (`soundEnabled` 0) and says
// so once on standard error. `ShutDown()` frees every model's geometry and closes the sound
// library. The samples are plain FSOUND handles, 0 when not loaded.
// `LoadWindowAssets()` is the part that lives in the GL context: the title font, the title
// picture and the sprite atlas, loaded by `LoadAssets` and again into every reopened window.
#pragma once

#include "engine/fsound.h"

extern FSOUND_SAMPLE sndBounce;
extern FSOUND_SAMPLE sndGrenadeLauncher;
extern FSOUND_SAMPLE sndShotgun;
extern FSOUND_SAMPLE sndGrenade;
extern FSOUND_SAMPLE sndZombieSnarl;
extern FSOUND_SAMPLE sndZombieSnarl2;
extern FSOUND_SAMPLE sndCock;
extern FSOUND_SAMPLE sndZombieEating;
extern FSOUND_SAMPLE sndZombieKids;

void LoadAssets();
void LoadWindowAssets();
void ShutDown();
