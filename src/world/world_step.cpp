// SPDX-License-Identifier: GPL-3.0-or-later
// The hunt's fixed step: the one function that the game, the replays and the tests all run.
#include "world/world_step.h"

#include "data/named_list.h"
#include "engine/random.h"
#include "world/actor.h"
#include "world/camera.h"
#include "world/dialog.h"
#include "world/game_state.h"
#include "world/player.h"
#include "world/step_rules.h"
#include "world/world_actions.h"
#include "world/world_events.h"
#include "world/world_update.h"

void WorldStep(GameState& gs, const ActionTable& actions) {
  gs.events.clear();
  gs.actions = actions;
  gs.steps += 1;
  // A key held from the menu into the hunt does nothing until it is let go.
  if (gs.steps == 1) SuppressHeldActions(gs);
  Rnd(gs.random);  // one draw per step that nothing uses, so the random sequence moves with the steps

  AdvanceDialog(gs);
  UpdateLoopSounds(gs);
  UpdatePlayer(gs);
  UpdateWorld(gs);
  UpdateStatus(gs);
  UpdateCamera(gs);

  // The power-ups (pickup and fading), then the characters (the rising one starts the fight).
  removeIf(gs.powerUps, [&gs](void* data) {
    const int r = PowerUpStep(gs, *static_cast<PowerUp*>(data));
    if (r & POWERUP_PICKED) PlaySound(gs, SOUND_COCK);
    return (r & POWERUP_GONE) ? 1 : 0;
  });
  forEach(gs.npcs, [&gs](void* data) { UpdateNpc(gs, *static_cast<Actor*>(data)); });
  StepNoticeFades(gs);
}
