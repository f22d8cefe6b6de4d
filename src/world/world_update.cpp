// The order in which one frame moves the world.
#include "world/world_update.h"

#include "world/actor_rules.h"
#include "world/entities.h"
#include "world/game_state.h"
#include "world/physics.h"

void StepActors(GameState& gs, NamedList& list) {
  removeIf(list, [&gs](void* data) { return StepActor(gs, *static_cast<Actor*>(data)); });
}

void UpdateWorld(GameState& gs) {
  if (gs.paused || gs.dialog.active) return;
  StepActor(gs, gs.player);
  StepActors(gs, gs.projectiles);
  StepActors(gs, gs.zombies);
  // Velocities decided here are integrated in the next frame.
  removeIf(gs.zombies, [&gs](void* data) { return ThinkZombie(gs, *static_cast<Actor*>(data)); });
  StepActors(gs, gs.effects);
  StepActors(gs, gs.bosses);
  removeIf(gs.bosses, [&gs](void* data) { return ThinkBoss(gs, *static_cast<Actor*>(data)); });
}
