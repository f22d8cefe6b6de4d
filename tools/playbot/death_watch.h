// SPDX-License-Identifier: GPL-3.0-or-later
// Where and of what the hunter died: watched from outside, step by step.
//
// Interface:
//   Death                  the map's file name (without its folder), the place (x) and the cause:
//                          "pit", "fall", "bites", "missile", "blast" or "infection".
//   DeathWatch             what the watcher remembers of the step before.
//   BeforeStep(w, gs)      call before each world step.
//   AfterStep(w, gs, out)  call after it: true when the hunter died in that step (a life lost,
//                          or the hunt lost), with `out` filled in.
// Causes: below -0.3 while falling on a map with a deadly pit is the pit, elsewhere a fall; a
// step that took 0.15 of health or more is a missile (bites take 0.005, blasts up to 0.02);
// otherwise the cause of the hunter's last wound.
#pragma once

#include <cstdint>
#include <string>

#include "engine/math/vec.h"

struct GameState;

struct Death {
  std::string map;
  float x = 0.0f;
  std::string cause;
};

struct DeathWatch {
  std::string map;
  Vec2 pos;
  Vec2 vel;
  float health = 1.0f;
  std::int8_t lives = 0;
  std::uint8_t gameOver = 0;
  bool zombieNear = false;  // a zombie close enough to bite
  std::string lastWound = "bites";
};

void BeforeStep(DeathWatch& w, const GameState& gs);
bool AfterStep(DeathWatch& w, const GameState& gs, Death& out);
