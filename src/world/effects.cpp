// SPDX-License-Identifier: GPL-3.0-or-later
// Blood bursts, explosion flashes and smoke, and how gibs, drops and effects live and fade.
#include "world/effects.h"

#include <cmath>

#include "world/world_time.h"
#include "engine/random.h"
#include "world/actor.h"
#include "world/entities.h"
#include "world/game_state.h"
#include "world/physics.h"

namespace {

inline std::uint8_t Frame(GameState& gs, int n) {
  return static_cast<std::uint8_t>(std::floor(Rnd(gs.random) * n));
}

// A still effect: scattered around (x, y) by `spread` to the sides and `spread` upwards.
void AddStillEffects(GameState& gs, float x, float y, float spread, std::uint8_t kind,
                     float life) {
  for (int i = 0; i < 10; ++i) {
    Actor* a = AddActor(gs.effects);
    const double px = Rnd(gs.random) * spread + x - spread / 2.0;
    const double py = Rnd(gs.random) * spread + y;
    a->pos = Vec2(static_cast<float>(px), static_cast<float>(py));
    a->kind = kind;
    a->facing = Frame(gs, 3);
    a->life = life;
  }
}

}  // namespace

void AddBloodBurst(GameState& gs, float x, float y) {
  for (int i = 0; i < 5; ++i) {
    Actor* g = AddActor(gs.projectiles);
    g->pos = Vec2(x, y);
    const double angle = Rnd(gs.random) * 3.14159;
    const double v = 0.8 * (Rnd(gs.random) * 0.5 + 0.75);
    g->vel = Vec2(static_cast<float>(std::cos(angle) * v), static_cast<float>(std::sin(angle) * v));
    g->bouncy = 1;
    g->kind = KIND_GIB;
    g->facing = Frame(gs, 6);
    g->life = 1.0f;
  }
  for (int i = 0; i < 5; ++i) {
    Actor* m = AddActor(gs.effects);
    const double px = Rnd(gs.random) * 0.2 + x - 0.1;
    const double py = Rnd(gs.random) * 0.2 + y;
    m->pos = Vec2(static_cast<float>(px), static_cast<float>(py));
    m->kind = KIND_BLOOD_SPLAT;
    m->facing = Frame(gs, 3);
    m->life = 0.5f;
  }
}

void AddExplosion(GameState& gs, float x, float y) {
  AddStillEffects(gs, x, y, 0.2f, KIND_EXPLOSION, 1.0f);
}

void AddSmoke(GameState& gs, float x, float y) {
  AddStillEffects(gs, x, y, 0.02f, KIND_SMOKE, 1.0f);
}

// The rules read the step's new position and velocity: they run after the collision and
// before the actor takes them.
int GibRules(GameState& gs, Actor& a, ActorStep& step) {
  const double dt = step.dt;
  const float speed = Length(step.newVel);
  // Fallen out is judged where the step started: the actor has not taken its new position yet.
  if ((speed < 0.2f && step.hit) || a.pos.y < -1.0f) a.life -= static_cast<float>(dt * 1.5);

  const double spin = a.kind == KIND_GIB ? -960.0 : -450.0;
  a.animPhase += static_cast<float>(dt * speed * Sign(step.newVel.x) * spin);

  const double now = WorldTime(gs);
  if (a.life > 0.0f && a.kind == KIND_GIB && now > a.nextDripAt &&
      count(gs.projectiles) <= GIB_DRIP_LIMIT) {
    a.nextDripAt = static_cast<float>(now + 0.1);
    int n = static_cast<int>(std::nearbyint(Rnd(gs.random) * 88.0));
    if (n > 1) n = 0;  // a second drop one time in 88
    for (int i = 0; i <= n; ++i) {
      Actor* d = AddActor(gs.projectiles);
      d->pos = step.newPos;
      d->vel = step.newVel * 0.5f;
      d->bouncy = 1;
      d->kind = KIND_BLOOD_DROP;
      d->facing = Frame(gs, 6);
      d->life = 0.3f;
    }
  }
  return a.life <= 0.0f ? 1 : 0;
}

int EffectRules(GameState&, Actor& a) {
  const double rate = a.kind == KIND_SMOKE ? 5.0 : 0.5;
  a.life -= static_cast<float>(WORLD_STEP * rate);
  return a.life < 0.0f ? 1 : 0;
}
