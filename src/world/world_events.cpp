// SPDX-License-Identifier: GPL-3.0-or-later
// Appending the step's requests to the shell.
#include "world/world_events.h"

#include "world/game_state.h"

namespace {

// Every request goes through here: one record is appended to the end of gs.events, so the shell
// sees the requests in the order the step made them.
void Add(GameState& gs, WorldEventKind kind, std::uint8_t id, float level) {
  WorldEvent e;
  e.kind = kind;
  e.id = id;
  e.level = level;
  gs.events.push_back(e);
}

}  // namespace

void PlaySound(GameState& gs, WorldSound sound, float level) { Add(gs, EVENT_SOUND, sound, level); }
// A start carries level 1.0 and a stop carries 0.0; the loop's volume is set by its own
// EVENT_LOOP_VOLUME request.
void StartLoop(GameState& gs, WorldLoop loop) { Add(gs, EVENT_LOOP_START, loop, 1.0f); }
void SetLoopVolume(GameState& gs, WorldLoop loop, float level) {
  Add(gs, EVENT_LOOP_VOLUME, loop, level);
}
void StopLoop(GameState& gs, WorldLoop loop) { Add(gs, EVENT_LOOP_STOP, loop, 0.0f); }
// The map to load is named by gs.mapJump.fileName, so this request carries only its kind, with id
// 0 and level 0.
void AskForMapJump(GameState& gs) { Add(gs, EVENT_MAP_JUMP, 0, 0.0f); }
