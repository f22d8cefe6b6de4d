// SPDX-License-Identifier: GPL-3.0-or-later
// Entity creation routines and the release of a level.
#include "world/entities.h"

#include <cmath>

#include "world/world_time.h"
#include "engine/random.h"
#include "world/game_state.h"
#include "world/line_map.h"

// Each callback deletes the type its node was added with, so a list's nodes must all carry records
// of the matching type.
void ReleaseActor(void* data) { delete static_cast<Actor*>(data); }
void ReleasePowerUp(void* data) { delete static_cast<PowerUp*>(data); }

// The node owns the new Actor through ReleaseActor; the pointer returned here stays usable only
// while that node is in the list.
Actor* AddActor(NamedList& list) {
  Actor* a = new Actor();
  add(list, a, std::string(), ReleaseActor);
  return a;
}

Actor* AddBoss(GameState& gs, float x, float y) {
  Actor* a = AddActor(gs.bosses);
  a->pos = Vec2(x, y);
  a->depth = PLACED_CHARACTER_DEPTH;
  a->kind = KIND_BOSS;
  a->life = 1.0f;
  // The boss's placed x is kept apart from his position, which moves.
  gs.bossHomeX = x;
  return a;
}

Actor* AddNpc(GameState& gs, float x, float y, std::uint8_t kind) {
  Actor* a = AddActor(gs.npcs);
  a->pos = Vec2(x, y);
  a->depth = PLACED_CHARACTER_DEPTH;
  a->kind = kind;
  return a;
}

PowerUp* AddPowerUp(GameState& gs, float x, float y, std::uint8_t kind) {
  PowerUp* p = new PowerUp();
  add(gs.powerUps, p, std::string(), ReleasePowerUp);
  p->pos = Vec2(x, y);
  p->kind = kind;
  p->fade = 1.0f;
  return p;
}

Actor* AddZombie(GameState& gs, float x, float y) {
  Actor* a = AddActor(gs.zombies);
  a->pos = Vec2(x, y);
  // floor(rnd * 3) picks one of three kinds: a draw of 0.7 gives floor(2.1) = 2, so KIND_ZOMBIE_A
  // + 2. This draw comes before the speed draw.
  a->kind = static_cast<std::uint8_t>(KIND_ZOMBIE_A + static_cast<int>(std::floor(Rnd(gs.random) * 3.0)));
  a->life = 1.0f;
  // A draw of 0.7 gives speed 0.7 * 0.5 + 0.5 = 0.85.
  a->speed = static_cast<float>(Rnd(gs.random) * 0.5 + 0.5);
  a->homeY = y;
  // A zombie made while a hunt is running is active from the present world time, not from zero.
  a->activeFrom = static_cast<float>(WorldTime(gs));
  return a;
}

void FreeLevel(GameState& gs) {
  FreeLineMap(gs);
  clear(gs.npcs);
  clear(gs.bosses);
  clear(gs.zombies);
  clear(gs.projectiles);
  clear(gs.powerUps);
  clear(gs.effects);
  // Swapping with an empty vector gives back the lines' storage, which clear would keep.
  if (gs.dialog.lineCount > 0) {
    std::vector<std::string>().swap(gs.dialog.lines);
    gs.dialog.lineCount = 0;
  }
}
