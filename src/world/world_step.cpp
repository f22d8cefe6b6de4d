// SPDX-License-Identifier: GPL-3.0-or-later
// The hunt's fixed step: the one function that the game, the replays and the tests all run.
#include "world/world_step.h"

#include <cmath>
#include <cstdio>

#include "data/named_list.h"
#include "engine/clock.h"
#include "engine/random.h"
#include "world/actor.h"
#include "world/camera.h"
#include "world/dialog.h"
#include "world/step_rules.h"
#include "world/game_state.h"
#include "world/player.h"
#include "world/world_sounds.h"
#include "world/world_update.h"

void AttachWorldClock(GameState& gs) {
  if (gs.clock.parent == &gs.stepClock) return;
  // Whole steps from here on: the clock's time stays a multiple of the step, so each step's
  // difference is exactly WORLD_STEP.
  const double now = std::nearbyint(Time(gs.clock) / WORLD_STEP) * WORLD_STEP;
  Stop(gs.stepClock);
  Set(gs.stepClock, 0, 0, 0, nullptr, SetCurrent);
  SetParent(gs.clock, &gs.stepClock);
  Update(gs.clock);  // takes on the new source's direction now, not in the first step
  Set(gs.clock, 0, 0, now, SetCurrent);
}

std::int64_t WorldTimeSteps(GameState& gs) {
  AttachWorldClock(gs);
  return static_cast<std::int64_t>(std::nearbyint(Time(gs.clock) / WORLD_STEP));
}

void SetWorldTime(GameState& gs, std::int64_t steps) {
  AttachWorldClock(gs);
  Set(gs.clock, 0, 0, static_cast<double>(steps) * WORLD_STEP, SetCurrent);
}

void WorldStep(GameState& gs, const StepHooks& hooks) {
  AttachWorldClock(gs);
  Rnd();  // one draw per step that nothing uses, so the random sequence moves with the steps
  NextFrame();
  Set(gs.stepClock, 0, 0, gs.stepClock.now + WORLD_STEP, SetCurrent);
  gs.steps += 1;

  AdvanceDialog(gs);
  if (hooks.beforePlayer) hooks.beforePlayer(gs);
  UpdateLoopSounds(gs);
  PlayerHooks player;
  player.levelLoaded = hooks.levelLoaded;
  UpdatePlayer(gs, player);
  UpdateWorld(gs);
  UpdateStatus(gs);
  UpdateCamera(gs);

  // What the draw walk once did along the way, in its order: power-ups, then the characters.
  removeIf(gs.powerUps, [&gs](void* data) {
    const int r = PowerUpStep(gs, *static_cast<PowerUp*>(data));
    if (r & POWERUP_PICKED) PlaySample(gs.settings, TheWorldSounds().cock);
    return (r & POWERUP_GONE) ? 1 : 0;
  });
  forEach(gs.npcs, [&gs](void* data) { UpdateNpc(gs, *static_cast<Actor*>(data)); });
  StepNoticeFades(gs);
}

std::string HuntSummary(const GameState& gs, const std::string& mapFile) {
  const std::size_t slash = mapFile.find_last_of('/');
  const std::string name = slash == std::string::npos ? mapFile : mapFile.substr(slash + 1);
  char head[64], tail[256];
  std::snprintf(head, sizeof head, "hunt: steps=%llu map=", static_cast<unsigned long long>(gs.steps));
  std::snprintf(tail, sizeof tail,
                " x=%.4f y=%.4f health=%.4f infection=%.4f lives=%d shells=%d grenades=%d kills=%d "
                "boss=%s",
                static_cast<double>(gs.player.pos.x), static_cast<double>(gs.player.pos.y),
                static_cast<double>(gs.health), static_cast<double>(gs.infection),
                static_cast<int>(gs.lives), gs.shells, gs.grenades, gs.kills,
                gs.bossDead ? "dead" : "alive");
  return head + name + tail;
}
