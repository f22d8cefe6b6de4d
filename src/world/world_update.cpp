// SPDX-License-Identifier: GPL-3.0-or-later
// The order in which one step moves the world.
#include "world/world_update.h"

#include "world/actor_rules.h"
#include "world/entities.h"
#include "world/game_state.h"
#include "world/physics.h"
#include "world/zombie.h"
#include "world/zombie_crowd.h"

void StepActors(GameState& gs, NamedList& list, CollideFn collide) {
  removeIf(list, [&gs, collide](void* data) {
    return StepActorWith(gs, *static_cast<Actor*>(data), collide);
  });
}

void UpdateWorld(GameState& gs) { UpdateWorldWith(gs, CollideLineMap); }

void UpdateWorldWith(GameState& gs, CollideFn collide) {
  if (gs.paused || gs.dialog.active) return;
  StepActorWith(gs, gs.player, collide);
  // Grenades look for a zombie's head under them; no zombie moves meanwhile, so the zombies
  // are sorted by x once for the walk.
  BeginCrowd(gs);
  StepActors(gs, gs.projectiles, collide);
  EndCrowd(gs);
  StepActors(gs, gs.zombies, collide);
  // Velocities decided here are integrated in the next step.
  ThinkZombies(gs);
  StepActors(gs, gs.effects, collide);
  StepActors(gs, gs.bosses, collide);
  removeIf(gs.bosses, [&gs](void* data) { return ThinkBoss(gs, *static_cast<Actor*>(data)); });
}
