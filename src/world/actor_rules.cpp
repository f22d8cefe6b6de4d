// SPDX-License-Identifier: GPL-3.0-or-later
// Dispatch of the per-kind rules inside the physics step and of the thinking walks.
#include "world/actor_rules.h"

#include "world/actor.h"
#include "world/boss.h"
#include "world/effects.h"
#include "world/game_state.h"
#include "world/physics.h"
#include "world/weapons.h"
#include "world/zombie.h"

void ContactRules(GameState& gs, Actor& actor, ActorStep& step) {
  switch (actor.kind) {
    case KIND_GRENADE:
      GrenadeBounceSound(gs, actor, step);
      break;
    default:
      break;
  }
}

// Each group shares one rule: gibs and blood drops, the three effects and the three zombie looks.
// The rule's result is returned unchanged, so only the rule decides removal.
int KindRules(GameState& gs, Actor& actor, ActorStep& step) {
  switch (actor.kind) {
    case KIND_GRENADE:
      return GrenadeRules(gs, actor, step);
    case KIND_GIB:
    case KIND_BLOOD_DROP:
      return GibRules(gs, actor, step);
    case KIND_SMOKE:
    case KIND_BLOOD_SPLAT:
    case KIND_EXPLOSION:
      return EffectRules(gs, actor);
    case KIND_PLAYER:  // zombie contact slow-down and the proximity sound
      // The address check lets only the embedded gs.player run the zombie contact. Any other
      // record still at kind 0 (records start zero-filled) gets nothing and stays.
      if (&actor == &gs.player) ZombieContact(gs, step);
      return 0;
    case KIND_BOSS:
      return BossStepRules(gs, actor, step);
    case KIND_MISSILE_LEFT:
    case KIND_MISSILE_RIGHT:
      return MissileStepRules(gs, actor, step);
    case KIND_ZOMBIE_A:
    case KIND_ZOMBIE_B:
    case KIND_ZOMBIE_C:
      return ZombieStepRules(gs, actor, step);
    // The two npc kinds, and any unknown value, have no step rule and are never removed here.
    default:
      return 0;
  }
}

// Plain forwarders: the result of ZombieThink or BossThink alone decides removal.
int ThinkZombie(GameState& gs, Actor& zombie) { return ZombieThink(gs, zombie); }

int ThinkBoss(GameState& gs, Actor& boss) { return BossThink(gs, boss); }
