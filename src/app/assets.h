// The shared assets made once per process: title font, menu textures, settings, sound.
//
// Interface: `LoadAssets()` (does nothing once `MenuState.initialised` is 1) runs
// `InitMenuState`, loads the title font into `TheGameState().titleFont`, the title picture and
// the sprite atlas into `MenuState`, reads "config.eff" (`ReadConfig`), starts the sound library
// and loads the nine samples, and starts the two ambient loops silent on the game state's
// `kidsChannel` and `eatingChannel`. Missing files leave empty textures, an empty font or 0
// handles; nothing fails. Without a sound device the game runs silent (`soundEnabled` 0) and says
// so once on standard error. `ShutDown()` frees every model's geometry and closes the sound
// library. The nine samples load into the world's one record of them (TheWorldSounds(),
// world/world_sounds.h), 0 when not loaded, and the menus play from it too.
// `LoadWindowAssets()` is the part that lives in the GL context: the title font, the title
// picture and the sprite atlas, loaded by `LoadAssets` and again into every reopened window.
#pragma once



void LoadAssets();
void LoadWindowAssets();
void ShutDown();
