// SPDX-License-Identifier: GPL-3.0-or-later
// The shared assets made once per process: title font, menu textures, settings, sound.
//
// Interface: `LoadAssets()` (does nothing once `MenuState.initialised` is 1) runs
// `InitMenuState`, asks for the sound (`WantSound`), loads the title font into
// `TheView().titleFont`, the title picture and the sprite atlas into `MenuState` and reads
// "config.eff" (`ReadConfig`). A font or picture that does not load ends the game with one
// line naming the file and the reason (app/asset_check.h); a sample that does not load is said
// once on standard error and left a 0 handle.
// `StartSound()` opens the sound library on a thread of its own, loads the nine samples and
// starts the two ambient loops silent; the window's first frames need not wait for it. Until it
// has settled `soundEnabled` is 0 and nothing may call the sound layer. `WantSound()` only
// marks it wanted; `StartWantedSound()` (the title loop, once its first frame is up) or the
// first `SoundSettled(true)` then starts it, and until then `SoundSettled(false)` is false.
// `SoundSettled(wait)` is true once it has (waiting for it when `wait`): the first call after
// the thread is done hands the samples to the game's one record of them (TheWorldSounds(),
// app/world_sounds.h, 0 when not loaded; the menus and hunts play from it), sets `soundEnabled`
// and the two ambient loops' voices, and opens the sound layer (engine/audio.h) to the game; without a sound device the game runs silent (`soundEnabled` 0) and says so once on
// standard error. True at once when the sound is not wanted. `AwaitSound()` is
// `SoundSettled(true)`. `ShutDown()` waits for it, frees every model's geometry and closes the
// sound library.
// `LoadWindowAssets()` is the part that lives in the GL context: the title font, the title
// picture and the sprite atlas, loaded by `LoadAssets` and again into every reopened window.
// `PrepareWindowAssets()`, called before the window opens, renders the font and decodes the two
// pictures on a thread meanwhile; the next `LoadWindowAssets` waits for it and only uploads.
#pragma once

void LoadAssets();
void WantSound();
void StartSound();
void StartWantedSound();
bool SoundSettled(bool wait);
void AwaitSound();
void PrepareWindowAssets();
void LoadWindowAssets();
void ShutDown();
