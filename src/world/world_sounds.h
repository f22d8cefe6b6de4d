// SPDX-License-Identifier: GPL-3.0-or-later
// The gameplay's sound samples and the one way the world plays them.
//
// Interface:
//   WorldSounds        the nine sample handles (0 = not loaded); the app loads them here.
//   TheWorldSounds()   the process's one record of them: the app's assets load into it, the
//                      menus and the world both play from it.
//   PlaySample(settings, sample, factor)   "play S": when settings.soundEnabled is 1, starts the
//                      sample on a free voice and sets that voice to sfxVolume x factor, rounded
//                      to the nearest whole number and kept within 0..255. Returns the channel,
//                      or -1 when nothing played (sound off, no device, no sample).
// The switch and the effects volume come from GameState::settings, so there is one copy of them.
#pragma once

#include "engine/audio.h"
#include "world/world_settings.h"

struct WorldSounds {
  AudioSample bounce = 0;
  AudioSample grenadeLauncher = 0;
  AudioSample shotgun = 0;
  AudioSample grenade = 0;
  AudioSample zombieSnarl = 0;
  AudioSample zombieSnarl2 = 0;
  AudioSample cock = 0;
  AudioSample zombieEating = 0;
  AudioSample zombieKids = 0;
};

WorldSounds& TheWorldSounds();

int PlaySample(const WorldSettings& settings, AudioSample sample, float factor = 1.0f);
