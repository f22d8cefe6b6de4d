// SPDX-License-Identifier: GPL-3.0-or-later
// The shotgun, the grenade launcher, grenades in flight and the blast of their explosion.
#include "world/weapons.h"

#include <algorithm>
#include <cmath>

#include "world/world_time.h"
#include "engine/actions.h"
#include "world/world_actions.h"
#include "world/world_events.h"
#include "world/actor.h"
#include "world/boss.h"
#include "world/effects.h"
#include "world/entities.h"
#include "world/game_state.h"
#include "world/physics.h"
#include "world/zombie.h"
#include "world/zombie_crowd.h"

namespace {

// Both weapons wait for the dialog to be closed and its last page's delay to be over, so the
// space press that closes the dialog cannot also fire.
bool MayFire(GameState& gs, double now, float readyAt, int ammo) {
  return gs.dialog.active == 0 && now > gs.dialog.nextAdvanceAt && ammo > 0 && now > readyAt;
}

float Difficulty(const GameState& gs) { return static_cast<float>(gs.settings.difficulty); }

// The first zombie, else boss, else the player whose head the grenade at `g` comes down on.
Actor* HeadUnder(GameState& gs, const Vec2& g) {
  // Inside the projectiles' walk the zombies sorted by x answer (zombie_crowd.h).
  if (CrowdLive(gs.crowd)) {
    if (Actor* zombie = ZombieUnder(gs, g)) return zombie;
  } else {
    for (NamedNode* n = first(gs.zombies); n != endNode(gs.zombies); n = n->next) {
      if (HeadBelow(*ActorAt(n), g)) return ActorAt(n);
    }
  }
  for (NamedNode* n = first(gs.bosses); n != endNode(gs.bosses); n = n->next) {
    if (HeadBelow(*ActorAt(n), g)) return ActorAt(n);
  }
  return HeadBelow(gs.player, g) ? &gs.player : nullptr;
}

// Calls fn on the first n records of a list. The zombies are walked as they were when the
// grenade went off, so a replacement zombie born from this very blast is not blasted; the boss
// and the debris are walked as they stand after that, gibs of this blast's own kills included.
template <class Fn>
void ForFirst(NamedList& list, std::uint64_t n, Fn&& fn) {
  if (!list.head) return;
  NamedNode* node = list.head->next;
  for (std::uint64_t i = 0; i < n && node != list.head; ++i) {
    NamedNode* following = node->next;
    fn(*static_cast<Actor*>(node->data));
    node = following;
  }
}

void Explode(GameState& gs, const Vec2& at) {
  const double factor = 1.0 - std::min(std::fabs(at.x - gs.player.pos.x), 3.0f) / 3.0;
  PlaySound(gs, SOUND_GRENADE, static_cast<float>(factor));
  Blast(gs, gs.player, GRENADE_POWER, at.x, at.y);
  ForFirst(gs.zombies, count(gs.zombies),
           [&](Actor& z) { Blast(gs, z, GRENADE_POWER, at.x, at.y); });
  ForFirst(gs.bosses, count(gs.bosses), [&](Actor& b) { Blast(gs, b, GRENADE_POWER, at.x, at.y); });
  // Blasting debris adds no projectiles, so this count is the whole list.
  ForFirst(gs.projectiles, count(gs.projectiles), [&](Actor& p) {
    if (p.kind == KIND_GIB || p.kind == KIND_BLOOD_DROP || IsMissileKind(p.kind))
      Blast(gs, p, GRENADE_DEBRIS_POWER, at.x, at.y);
  });
  gs.controlLock = 1;
  AddExplosion(gs, at.x, at.y);
}

}  // namespace

void FireShotgun(GameState& gs) {
  const double now = WorldTime(gs);
  if (!MayFire(gs, now, gs.shotgunReadyAt, gs.shells)) return;
  gs.shotgunReadyAt = static_cast<float>(now + WEAPON_REPEAT);
  gs.shells -= 1;
  gs.shotsFired += 1;
  PlaySound(gs, SOUND_SHOTGUN);

  Actor& player = gs.player;
  const float facing = static_cast<float>(player.facing);
  const float mx = player.pos.x + (facing * 0.072f - 0.036f) * 2.0f;
  const float my = player.pos.y + 0.072f;
  AddSmoke(gs, mx, my);
  AddSmoke(gs, mx, my);
  Blast(gs, player, SHOTGUN_RECOIL, mx, my);

  // The nearest candidate ahead, strictly nearer than every earlier one, within range.
  const float dir = player.facing == 1 ? 1.0f : -1.0f;
  float best = SHOTGUN_RANGE;
  Actor* target = nullptr;
  auto consider = [&](Actor& c) {
    const float dx = c.pos.x - player.pos.x;
    if (Sign(dx) == dir && std::fabs(dx) < best) {
      target = &c;
      best = std::fabs(dx);
    }
  };
  forEach(gs.zombies, [&](void* data) {
    Actor& c = *static_cast<Actor*>(data);
    if (std::fabs(c.pos.y - player.pos.y) < 0.1f) consider(c);
  });
  forEach(gs.projectiles, [&](void* data) {
    Actor& c = *static_cast<Actor*>(data);
    if (IsMissileKind(c.kind) && player.pos.y + 0.02f < c.pos.y &&
        c.pos.y < player.pos.y + 0.18f && c.life > 0.0f)
      consider(c);
  });
  forEach(gs.bosses, [&](void* data) {
    Actor& c = *static_cast<Actor*>(data);
    if (std::fabs(c.pos.y - player.pos.y) < 0.2f && c.life > 0.0f) consider(c);
  });
  if (!target) return;

  Actor& c = *target;
  if (c.kind == KIND_BOSS && !gs.bossFightActive) return;  // spent on a boss that does not fight yet
  gs.shotHits += 1;
  if (IsMissileKind(c.kind)) {
    c.life = 0.0f;
    AddSmoke(gs, c.pos.x, c.pos.y);
  } else if (c.kind == KIND_BOSS) {
    AddBloodBurst(gs, c.pos.x, player.pos.y + 0.1f);
    gs.bossHealth -= (3.0f - Difficulty(gs)) * 0.015f;
    PlaySound(gs, SOUND_ZOMBIE_SNARL);
    if (gs.bossHealth < 0.0f) KillBoss(gs, c);
  } else {
    KillZombieByWeapon(gs, c);
  }
}

void LaunchGrenade(GameState& gs) {
  const double now = WorldTime(gs);
  if (!MayFire(gs, now, gs.grenadeReadyAt, gs.grenades)) return;
  gs.grenades -= 1;
  gs.grenadesThrown += 1;
  PlaySound(gs, SOUND_GRENADE_LAUNCHER);
  gs.grenadeReadyAt = static_cast<float>(now + WEAPON_REPEAT);

  const Actor& player = gs.player;
  const double facing = player.facing;
  Actor* g = AddActor(gs.projectiles);
  g->pos = Vec2(static_cast<float>(player.pos.x + (facing * 0.054 - 0.027) * 2.0),
                player.pos.y + 0.08f);
  const double s = (facing * 1.53 - 0.765) * 2.0;
  double a = (facing * 0.2164 - 0.1082) * 2.0;
  if (ActionDown(gs, ACTION_AIM_DOWN)) a = (facing * -0.752 + 0.376) * 2.0;
  if (ActionDown(gs, ACTION_AIM_UP)) a = (facing * 0.3 - 0.15) * 2.0;
  g->vel = Vec2(static_cast<float>(std::cos(a) * s + player.vel.x),
                static_cast<float>(std::sin(a) * s + player.vel.y));
  g->bouncy = 1;
  g->kind = KIND_GRENADE;
  g->life = 1.0f;
}

void Blast(GameState& gs, Actor& a, float power, float cx, float cy) {
  Vec2 d(cx - a.pos.x, cy - a.pos.y);
  if (std::fabs(d.x) > 1.0f || std::fabs(d.y) > 1.0f) return;
  // Length reports 1 for a zero vector: a blast right on an actor's foot point is no blast.
  const float r = std::min(Length(d), 1.0f);
  const float f = static_cast<float>(std::cos(1.570795 * r));
  d = Normalized(d);

  const bool isPlayer = &a == &gs.player;
  if (isPlayer) {
    if (power > BLAST_HURT_POWER && f > 0.8f) {
      gs.health -= 0.02f * f;
      if (gs.health < 0.0f) gs.health = 0.0f;
    }
  } else if (IsMissileKind(a.kind)) {
    if (f > 0.9f) {
      a.life = 0.0f;
      AddSmoke(gs, a.pos.x, a.pos.y);
    }
  } else if (IsZombieKind(a.kind)) {
    if (f > 0.9f) KillZombieByWeapon(gs, a);
  } else if (a.kind == KIND_BOSS) {
    if (f > 0.9f && gs.bossFightActive) {
      AddBloodBurst(gs, a.pos.x, a.pos.y + 0.2f);
      gs.bossHealth -= (3.0f - Difficulty(gs)) * 0.03f;
      PlaySound(gs, SOUND_ZOMBIE_SNARL2);
      if (gs.bossHealth < 0.0f) KillBoss(gs, a);
    }
    return;  // the boss stands its ground
  }
  a.vel = a.vel + d * static_cast<double>(-(power / 100.0f) * f);
}

void GrenadeBounceSound(GameState& gs, Actor& g, const ActorStep& step) {
  if (step.hit && g.wasColliding == 0)
    PlaySound(gs, SOUND_BOUNCE, std::min(Length(step.newVel), 1.0f));
}

int GrenadeRules(GameState& gs, Actor& g, ActorStep& step) {
  if (!step.hit && HeadUnder(gs, step.newPos)) {
    step.newVel.x = -0.2f * step.newVel.x;
    step.hit = 1;
  }
  const double dt = step.dt;
  const float speed = Length(step.newVel);
  g.animPhase += static_cast<float>(dt * speed * Sign(step.newVel.x) * -880.0);

  g.life -= static_cast<float>(dt * GRENADE_FUSE_RATE);
  if (g.life > 0.0f) return 0;
  Explode(gs, step.newPos);
  return 1;
}
