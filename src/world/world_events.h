// SPDX-License-Identifier: GPL-3.0-or-later
// What a step of the world asks of the shell: sounds to play, the two ambient loops, a new map.
//
// Interface:
//   WorldSound        the nine samples the rules play (menus play some of them too).
//   WorldLoop         the two ambient loops: the zombies eating the hunter, the children's
//                     voices near zombies.
//   WorldEvent        one request: EVENT_SOUND plays `sound` once at the effects volume times
//                     `level` (0..1); EVENT_LOOP_START starts the loop's sample on a voice of its
//                     own; EVENT_LOOP_VOLUME sets the loop's voice to the effects volume times
//                     `level`; EVENT_LOOP_STOP stops it; EVENT_MAP_JUMP asks for the map in
//                     gs.mapJump.fileName (the shell calls TakeMapJump before the next step).
//   PlaySound(gs, s, level), StartLoop(gs, l), SetLoopVolume(gs, l, level), StopLoop(gs, l),
//   AskForMapJump(gs)     append one request to gs.events.
// WorldStep empties gs.events as it begins; the shell carries them out after the step, in order.
// Whether sound is on, and how loud, is the shell's business: the rules ask the same either way,
// so a hunt with sound and one without move alike.
#pragma once

#include <cstdint>

struct GameState;

enum WorldSound : std::uint8_t {
  SOUND_BOUNCE,
  SOUND_GRENADE_LAUNCHER,
  SOUND_SHOTGUN,
  SOUND_GRENADE,
  SOUND_ZOMBIE_SNARL,
  SOUND_ZOMBIE_SNARL2,
  SOUND_COCK,
  SOUND_ZOMBIE_EATING,
  SOUND_ZOMBIE_KIDS,
  SOUND_COUNT
};

enum WorldLoop : std::uint8_t { LOOP_EATING, LOOP_KIDS, LOOP_COUNT };

enum WorldEventKind : std::uint8_t {
  EVENT_SOUND,
  EVENT_LOOP_START,
  EVENT_LOOP_VOLUME,
  EVENT_LOOP_STOP,
  EVENT_MAP_JUMP,
};

struct WorldEvent {
  WorldEventKind kind = EVENT_SOUND;
  std::uint8_t id = 0;   // a WorldSound or a WorldLoop
  float level = 1.0f;
};

void PlaySound(GameState& gs, WorldSound sound, float level = 1.0f);
void StartLoop(GameState& gs, WorldLoop loop);
void SetLoopVolume(GameState& gs, WorldLoop loop, float level);
void StopLoop(GameState& gs, WorldLoop loop);
void AskForMapJump(GameState& gs);
