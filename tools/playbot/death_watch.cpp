// SPDX-License-Identifier: GPL-3.0-or-later
// Telling a death's place and cause from the hunter's state around the step he died in.
#include "playbot/death_watch.h"

#include <cmath>

#include "data/named_list.h"
#include "world/actor.h"
#include "world/game_state.h"

namespace {

std::string MapName(const std::string& file) {
  const std::size_t slash = file.find_last_of('/');
  return slash == std::string::npos ? file : file.substr(slash + 1);
}

// The source of a wound by its size: a missile takes 0.2 or more, a blast up to 0.02, a bite
// 0.005 (several zombies may bite in one step).
const char* Wound(float lost, bool nearZombie) {
  if (lost >= 0.15f) return "missile";
  if (nearZombie) return "bites";
  return "blast";
}

bool ZombieNear(const GameState& gs) {
  bool near = false;
  forEach(const_cast<NamedList&>(gs.zombies), [&](void* d) {
    const Actor& z = *static_cast<Actor*>(d);
    if (z.life > 0 && std::fabs(z.pos.x - gs.player.pos.x) < 0.06f &&
        std::fabs(z.pos.y - gs.player.pos.y) < 0.2f)
      near = true;
  });
  return near;
}

}  // namespace

void BeforeStep(DeathWatch& w, const GameState& gs) {
  w.map = gs.mapFile;
  w.pos = gs.player.pos;
  w.vel = gs.player.vel;
  w.health = gs.health;
  w.lives = gs.lives;
  w.gameOver = gs.gameOver;
  w.zombieNear = ZombieNear(gs);
}

bool AfterStep(DeathWatch& w, const GameState& gs, Death& out) {
  const bool lifeLost = gs.lives < w.lives;
  const bool huntLost = gs.gameOver && !w.gameOver && !gs.bossDead;
  const float lost = w.health - (lifeLost ? 0.0f : gs.health);
  if (!lifeLost && !huntLost) {
    if (gs.mapFile == w.map && lost > 0.0f) w.lastWound = Wound(lost, w.zombieNear);
    return false;
  }
  out.map = MapName(w.map);
  out.x = w.pos.x;
  if (huntLost && gs.infection >= 1.0f)
    out.cause = "infection";
  else if (w.pos.y < -0.3f && w.vel.y < 0.0f)
    out.cause = gs.pitIsDeadly ? "pit" : "fall";
  else if (lost >= 0.15f)
    out.cause = "missile";
  else if (w.zombieNear)
    out.cause = "bites";
  else
    out.cause = w.lastWound;
  w.lastWound = "bites";
  return true;
}
