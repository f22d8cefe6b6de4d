// The gameplay's sound samples and the one way the world plays them.
//
// Interface:
//   WorldSounds        the nine sample handles (plain FSOUND handles, 0 = not loaded).
//   TheWorldSounds()   the process's one record; the app copies its loaded samples in
//                      (FillWorldSettings), the world only reads it.
//   PlaySample(settings, sample, factor)   "play S": when settings.soundEnabled is 1, starts the
//                      sample on a free voice and sets that voice to sfxVolume x factor, rounded
//                      to the nearest whole number and kept within 0..255. Returns the channel,
//                      or -1 when nothing played (sound off, no device, no sample).
// The switch and the effects volume come from GameState::settings, so there is one copy of them.
#pragma once

#include "engine/fsound.h"
#include "world/world_settings.h"

struct WorldSounds {
  FSOUND_SAMPLE bounce = 0;
  FSOUND_SAMPLE grenadeLauncher = 0;
  FSOUND_SAMPLE shotgun = 0;
  FSOUND_SAMPLE grenade = 0;
  FSOUND_SAMPLE zombieSnarl = 0;
  FSOUND_SAMPLE zombieSnarl2 = 0;
  FSOUND_SAMPLE cock = 0;
  FSOUND_SAMPLE zombieEating = 0;
  FSOUND_SAMPLE zombieKids = 0;
};

WorldSounds& TheWorldSounds();

int PlaySample(const WorldSettings& settings, FSOUND_SAMPLE sample, float factor = 1.0f);
