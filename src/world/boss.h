// SPDX-License-Identifier: GPL-3.0-or-later
// Vexil, the boss: its hopping rhythm, its two streams of missiles, and its death.
//
// Interface:
//   BossThink(gs, b)                 one step of the fight:  the phase change and the throwing;
//                                    nonzero once the boss is dead (ThinkBoss hands the bosses'
//                                    walk to it). Before the fight the boss only falls.
//   AddBossMissile(gs, x, y, vx, vy, kind)   a bouncing missile (kind 13 left, 14 right,
//                                    life 1.0) in `projectiles`.
//   KillBoss(gs, b)                  the death: ten blood bursts, `life` 0, `bossDead`,
//                                    `gameOver`, and the input held back for 3 s. A boss
//                                    already dead does not die again.
//   BossStepRules(gs, b, step)       the boss's part of the physics step: the pit kills it once
//                                    the fight is on. Never removes (BossThink does).
//   MissileStepRules(gs, m, step)    a missile's part of the physics step: spin, fading when it
//                                    rests or falls out, hitting the player; nonzero removes it.
//   BossPhase                        the phase table: velocity given on entering and duration.
#pragma once

#include <cstdint>

#include "engine/math/vec.h"

struct GameState;
struct Actor;
struct ActorStep;

struct BossPhase {
  Vec2 vel;         // set when the phase is entered
  double duration;  // seconds until the next phase
  bool throws;      // missiles fly during this phase
};

// Indexed by the phase entered; each is entered from the one before it (0 from 3).
extern const BossPhase BOSS_PHASES[4];

constexpr float BOSS_MISSILE_OFFSET_X = 0.31f;
constexpr float BOSS_MISSILE_OFFSET_Y = 0.4f;
constexpr double BOSS_THROW_PHASE_RATE = 4.2;  // animPhase per second while throwing

int BossThink(GameState& gs, Actor& b);
Actor* AddBossMissile(GameState& gs, float x, float y, float vx, float vy, std::uint8_t kind);
void KillBoss(GameState& gs, Actor& b);
int BossStepRules(GameState& gs, Actor& b, const ActorStep& step);
int MissileStepRules(GameState& gs, Actor& m, const ActorStep& step);
