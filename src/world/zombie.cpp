// SPDX-License-Identifier: GPL-3.0-or-later
// Zombie behaviour: waking, wandering, chasing, biting, crowding and dying.
#include "world/zombie.h"

#include <algorithm>
#include <cmath>

#include "world/world_time.h"
#include "engine/random.h"
#include "world/actor.h"
#include "world/actor_rules.h"
#include "world/effects.h"
#include "world/entities.h"
#include "world/game_state.h"
#include "world/physics.h"
#include "world/world_events.h"
#include "world/zombie_crowd.h"

namespace {

// The walking speed with the walk cycle's surge; `scale` sets wander or chase pace.
inline float WalkSpeed(const Actor& z, double scale) {
  const double dir = 2.0 * z.facing - 1.0;
  return static_cast<float>(dir * (1.5 + std::sin(static_cast<double>(z.animPhase))) * z.speed *
                            scale);
}

void Wander(GameState& gs, Actor& z, double now) {
  if (now > z.nextTurnAt) {
    z.nextTurnAt = static_cast<float>(now + Rnd(gs.random) * 5.0);
    z.vel.y = 0.5f;  // a hop, whether standing or not
    z.facing = static_cast<std::uint8_t>(std::floor(Rnd(gs.random) * 2.0));
  }
  z.vel.x = WalkSpeed(z, 0.02);
}

void Bite(GameState& gs, Actor& z, double now) {
  z.nextBiteAt = static_cast<float>(now + 0.1);
  gs.infected = 1;
  gs.health -= ZOMBIE_BITE_DAMAGE;
  if (gs.health < 0.0f) gs.health = 0.0f;
  // The eating loop is started once per run of bites; the player update fades and stops it.
  if (gs.eatingVolume == 0.0f) StartLoop(gs, LOOP_EATING);
  gs.eatingVolume = 1.0f;
  for (int i = 0; i < 10; ++i) {
    if (count(gs.projectiles) < static_cast<std::uint64_t>(ZOMBIE_BLOOD_CAP)) AddBiteBlood(gs, z);
  }
}

void Chase(GameState& gs, Actor& z, double now) {
  const Vec2 p = gs.player.pos;
  const double pace = 0.15 * (1.0 + gs.settings.difficulty / 7.0);
  z.vel.x = WalkSpeed(z, pace);  // still the old facing of the step before
  if (now > z.nextTurnAt) {
    z.nextTurnAt = static_cast<float>(now + Rnd(gs.random) * 0.5 + 0.2);
    if (std::floor(Rnd(gs.random) * 1.2) == 0.0 && z.vel.y == 0.0f) z.vel.y += 0.4f;
    // round((sign + 1) / 2) with ties to even: the same x counts as "to the left".
    z.facing = p.x > z.pos.x ? 1 : 0;
    if (z.pos.x == z.lastPos.x) {
      z.stuckFrames += 1;
      if (z.stuckFrames > 10) z.facing = static_cast<std::uint8_t>(1 - z.facing);
    } else {
      z.stuckFrames = 0;
    }
  }
  z.lastPos.x = z.pos.x;
  if (std::fabs(z.pos.x - p.x) < 0.04f && std::fabs((z.pos.y - p.y) + 0.05f) < 0.1f &&
      now > z.nextBiteAt)
    Bite(gs, z, now);
}

// Slows a zombie that walks into the back of another; only the first one ahead counts. Inside
// the thinking walk the zombies sorted by x answer; outside it every zombie is asked.
void Crowd(GameState& gs, Actor& z) {
  float dx = 0.0f;
  bool found = false;
  if (CrowdLive(gs.crowd)) {
    found = FirstCrowder(gs, z, dx);
  } else {
    for (NamedNode* n = first(gs.zombies); n != endNode(gs.zombies) && !found; n = n->next) {
      const Actor& w = *ActorAt(n);
      found = CrowdsAhead(z, w.pos.x, w.pos.y, dx);
    }
  }
  if (found) z.vel.x *= dx < 0.04f ? 0.1f : 0.3f;
}

template <bool kSorted>
void Think(GameState& gs) {
  if (kSorted) BeginCrowd(gs);
  removeIf(gs.zombies, [&gs](void* data) {
    const Actor& z = *static_cast<Actor*>(data);
    const int removed = ThinkZombie(gs, *static_cast<Actor*>(data));
    if (kSorted) AfterThink(gs, z, removed != 0);
    return removed;
  });
  if (kSorted) EndCrowd(gs);
}

}  // namespace

void ThinkZombies(GameState& gs) { Think<true>(gs); }

void ThinkZombiesPlain(GameState& gs) { Think<false>(gs); }

Actor* AddBiteBlood(GameState& gs, const Actor& z) {
  Actor* d = AddActor(gs.projectiles);
  d->pos = Vec2(z.pos.x, z.pos.y + 0.15f);
  d->depth = static_cast<float>(Rnd(gs.random) * 0.14 - 0.07);
  const double vx = Rnd(gs.random) * 0.6 - 0.3;
  const double vy = Rnd(gs.random) * 0.6;
  d->vel = Vec2(static_cast<float>(vx), static_cast<float>(vy));
  d->animPhase = static_cast<float>(Rnd(gs.random) * 360.0);
  d->bouncy = 1;
  d->kind = KIND_BLOOD_DROP;
  d->facing = static_cast<std::uint8_t>(std::floor(Rnd(gs.random) * 6.0));
  d->life = 0.2f;
  return d;
}

int ZombieThink(GameState& gs, Actor& z) {
  const double now = WorldTime(gs);
  const Vec2 p = gs.player.pos;
  const float away = std::fabs(z.pos.x - p.x);
  if (away > ZOMBIE_WAKE_RANGE || z.activeFrom > now) return 0;

  if (away >= ZOMBIE_CHASE_RANGE)
    Wander(gs, z, now);
  else
    Chase(gs, z, now);

  z.animPhase = static_cast<float>(z.animPhase + WORLD_STEP * ZOMBIE_WALK_PHASE_RATE);

  if (z.pos.y < -0.5f && gs.pitIsDeadly) {
    AddBloodBurst(gs, z.pos.x, z.pos.y);
    return 1;
  }
  if (z.pos.y < -1.0f) {
    z.life = 0.0f;  // the physics step takes it in the next step
    if (gs.gameOver && count(gs.zombies) < static_cast<std::uint64_t>(ZOMBIE_CAP)) {
      for (int i = 0; i < 2; ++i) {
        const double side = std::floor(Rnd(gs.random) * 2.0) * 1.6 - 0.8;
        AddZombie(gs, static_cast<float>(p.x + 2.0 * side), z.homeY);
      }
    }
  }
  Crowd(gs, z);
  return 0;
}

void KillZombieByWeapon(GameState& gs, Actor& z) {
  // A zombie stays in its list until the next physics step; a second hit in the meantime
  // must not bleed it again or bring more replacements.
  if (z.life == 0.0f) return;
  AddBloodBurst(gs, z.pos.x, z.pos.y);
  z.life = 0.0f;
  gs.kills += 1;
  if (std::floor(Rnd(gs.random) * 2.0) == 0.0) {
    const float px = gs.player.pos.x;
    const float away = px - z.pos.x;
    const double x = px + ZOMBIE_REPLACE_OFFSET * Sign(away) + Rnd(gs.random) * away;
    AddZombie(gs, static_cast<float>(x), z.pos.y + 0.2f);
  }
}

int ZombieStepRules(GameState& gs, Actor& z, const ActorStep& step) {
  (void)gs;
  (void)step;
  return z.life == 0.0f ? 1 : 0;
}

void ZombieContact(GameState& gs, ActorStep& step) {
  double nearest = 9999.0;
  for (NamedNode* n = first(gs.zombies); n != endNode(gs.zombies); n = n->next) {
    const Actor& z = *ActorAt(n);
    const float dx = std::fabs(step.newPos.x - z.pos.x), dy = std::fabs(step.newPos.y - z.pos.y);
    nearest = std::min(nearest, std::sqrt(static_cast<double>(dx) * dx +
                                          static_cast<double>(dy) * dy));
    if (dy < 0.1f && dx < 0.04f) {
      step.newVel.x = static_cast<float>(step.newVel.x * std::min(0.7 + 0.1 * step.dt, 0.9));
      break;
    }
  }
  gs.kidsVolume = static_cast<float>(gs.kidsVolume - step.dt);
  if (gs.kidsVolume < 0.0f) gs.kidsVolume = 0.0f;
  if (nearest < 2.0) gs.kidsVolume = static_cast<float>(1.0 - nearest / 2.0);
}
