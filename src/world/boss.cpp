// SPDX-License-Identifier: GPL-3.0-or-later
// Vexil's fight: phases, missiles, the pit and the death.
#include "world/boss.h"

#include <cmath>

#include "world/world_time.h"
#include "engine/random.h"
#include "world/actor.h"
#include "world/effects.h"
#include "world/entities.h"
#include "world/game_state.h"
#include "world/physics.h"

// Two hops to the right, then two to the left; the long phases are the throwing ones.
const BossPhase BOSS_PHASES[4] = {
    {Vec2(-0.29f, 1.35f), 5.0, true},   // 0, from 3
    {Vec2(0.29f, 0.74f), 2.0, false},   // 1, from 0
    {Vec2(0.42f, 1.13f), 5.0, true},    // 2, from 1
    {Vec2(-0.37f, 0.77f), 2.0, false},  // 3, from 2
};

namespace {

void Throw(GameState& gs, const Actor& b) {
  // The side follows the rounded throwing phase, so the two streams alternate.
  const long long k = static_cast<long long>(std::nearbyint(static_cast<double>(b.animPhase)));
  const bool left = (k % 2) == 0;
  const double vy = Rnd(gs.random) * 1.0 - 0.5;  // drawn before the x velocity
  const double vx = Rnd(gs.random) * (left ? -0.77 : 0.77);
  const float x = b.pos.x + (left ? -BOSS_MISSILE_OFFSET_X : BOSS_MISSILE_OFFSET_X);
  AddBossMissile(gs, x, b.pos.y + BOSS_MISSILE_OFFSET_Y, static_cast<float>(vx),
                 static_cast<float>(vy), left ? KIND_MISSILE_LEFT : KIND_MISSILE_RIGHT);
}

}  // namespace

float BossHopLength(Vec2 vel) {
  const double dt = WORLD_STEP;
  double vx = vel.x, vy = vel.y, x = 0.0, y = 0.0;
  for (int i = 0; i < 128 * 20; ++i) {
    vx = vx - dt * vx / DRAG_DIVISOR;
    vy = (vy + GRAVITY * dt / 2.0) * (1.0 - dt / DRAG_DIVISOR);
    x += vx * dt;
    y += vy * dt;
    if (y < 0.0) break;
  }
  return static_cast<float>(x);
}

namespace {

// The table's hops do not cancel out (they carry him about 0.05 to the right a round), and a
// hunter may wait the fight out: a hop that would land him further than BOSS_REACH from home
// goes the other way when that lands nearer, and is shortened when neither way stays within.
// So he stays at his altar, and never hops into a pit or into the hunter's way in.
void KeepNearHome(const GameState& gs, Actor& b) {
  // His landing carries him a little past the free flight's end: the flight keeps that clear.
  constexpr float kFlightReach = BOSS_REACH - 0.1f;
  const float away = b.pos.x - gs.bossHomeX;
  float hop = BossHopLength(b.vel);
  if (std::fabs(away + hop) <= kFlightReach) return;
  if (std::fabs(away - hop) < std::fabs(away + hop)) {
    b.vel.x = -b.vel.x;
    hop = -hop;
  }
  const float landing = away + hop;
  if (std::fabs(landing) > kFlightReach && hop != 0.0f)
    b.vel.x *= ((landing > 0.0f ? kFlightReach : -kFlightReach) - away) / hop;
}

}  // namespace

Actor* AddBossMissile(GameState& gs, float x, float y, float vx, float vy, std::uint8_t kind) {
  Actor* m = AddActor(gs.projectiles);
  m->pos = Vec2(x, y);
  m->vel = Vec2(vx, vy);
  m->kind = kind;
  m->life = 1.0f;
  m->bouncy = 1;
  return m;
}

int BossThink(GameState& gs, Actor& b) {
  if (!gs.bossFightActive) return 0;
  if (b.life == 0.0f) return 1;
  const double now = WorldTime(gs);
  if (now > b.nextActionAt) {
    const int next = (b.facing + 1) % 4;
    const BossPhase& ph = BOSS_PHASES[next];
    b.vel = ph.vel;
    KeepNearHome(gs, b);
    b.facing = static_cast<std::uint8_t>(next);
    b.nextActionAt = static_cast<float>(now + ph.duration);
  }
  if (BOSS_PHASES[b.facing % 4].throws) {
    b.animPhase = static_cast<float>(b.animPhase + WORLD_STEP * BOSS_THROW_PHASE_RATE);
    if (now > gs.bossNextMissileAt) {
      gs.bossNextMissileAt = static_cast<float>(now + 0.22 - gs.settings.difficulty * 0.03);
      Throw(gs, b);
    }
  }
  return 0;
}

void KillBoss(GameState& gs, Actor& b) {
  // Two weapons (or the pit) can finish the boss in the same step; it dies once.
  if (b.life == 0.0f) return;
  for (int i = 0; i < 10; ++i) {
    const double ry = Rnd(gs.random);
    const double rx = Rnd(gs.random);
    AddBloodBurst(gs, static_cast<float>(b.pos.x + rx * 0.3 - 0.15),
                  static_cast<float>(b.pos.y + ry * 0.3 + 0.05));
  }
  b.life = 0.0f;
  gs.bossDead = 1;
  gs.inputLockUntil = static_cast<float>(WorldTime(gs) + 3.0);
  gs.gameOver = 1;
}

int BossStepRules(GameState& gs, Actor& b, const ActorStep& step) {
  (void)step;
  // pos is still where the step began.
  if (gs.bossFightActive && b.pos.y < -1.0f) {
    gs.bossHealth = 0.0f;
    KillBoss(gs, b);
  }
  return 0;
}

int MissileStepRules(GameState& gs, Actor& m, const ActorStep& step) {
  const double dt = step.dt;
  // Plain length: the math library's Length gives 1 for a zero vector, and a missile at rest
  // must count as slow.
  const double speed = std::hypot(static_cast<double>(step.newVel.x), step.newVel.y);
  m.animPhase = static_cast<float>(m.animPhase + dt * speed * Sign(step.newVel.x) * -880.0);
  if ((speed < 0.3 && step.hit) || m.pos.y < -1.0f)
    m.life = static_cast<float>(m.life - dt * 1.5);
  const double cx = m.pos.x - gs.player.pos.x, cy = (m.pos.y - 0.1f) - gs.player.pos.y;
  if (std::hypot(cx, cy) < 0.1) {
    m.life = 0.0f;
    const double d = gs.settings.difficulty;
    gs.health = static_cast<float>(gs.health - ((d / 10.0) * 0.2 + 0.2));
    // Below 0 the status step would never see the death it waits for (health equal to 0).
    if (gs.health < 0.0f) gs.health = 0.0f;
    AddBloodBurst(gs, m.pos.x, m.pos.y);
  }
  return m.life <= 0.0f ? 1 : 0;
}
