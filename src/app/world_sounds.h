// SPDX-License-Identifier: GPL-3.0-or-later
// The game's nine samples and how the shell carries out what a world step asks for.
//
// Interface:
//   WorldSounds        the nine sample handles (0 = not loaded); the app's assets load them.
//   TheWorldSounds()   the process's one record of them: the menus and the hunt play from it.
//   SampleFor(sound)   the handle of a WorldSound (world/world_events.h).
//   PlayWorldSound(sound, level)   "play S": when the sound is on (MenuState.soundEnabled), the
//                      sample on a free voice at the effects volume times `level`, rounded and
//                      kept within 0..255. The channel, or -1 when nothing played.
//   CarryOutWorldEvents(gs)   the requests of the step just run (gs.events), in order: sounds
//                      played, the ambient loops started on a voice of their own, their volume
//                      set (the effects volume times the loop's level) or stopped. A map jump
//                      is the hunt loop's to take.
//   SilenceWorldLoops()  both ambient loops at volume 0 (a hunt's end).
//   SetLoopChannels(kids, eating)  the voices the sound's start-up gave the two loops, playing
//                      silent; LoopChannel(loop) is a loop's voice now (-1: none).
#pragma once

#include "engine/audio.h"
#include "world/world_events.h"

struct GameState;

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
AudioSample SampleFor(WorldSound sound);
int PlayWorldSound(WorldSound sound, float level = 1.0f);
void CarryOutWorldEvents(const GameState& gs);
void SilenceWorldLoops();
void SetLoopChannels(int kids, int eating);
int LoopChannel(WorldLoop loop);
