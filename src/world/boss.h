// SPDX-License-Identifier: GPL-3.0-or-later
// Vexil, the boss: its hopping rhythm, its two streams of missiles, and its death.
//
// Interface:
//   BossThink(gs, b)                 one step of the fight:  the phase change and the throwing;
//                                    nonzero once the boss is dead (ThinkBoss hands the bosses'
//                                    walk to it). Before the fight the boss only falls. A hop
//                                    that would land him further than BOSS_REACH from
//                                    `bossHomeX` goes the other way (or, when both ways do,
//                                    is shortened), so he keeps near where the map put him.
//   BossHopLength(vel)               how far in x a hop entered with `vel` carries him in free
//                                    flight, back down to the height he left from.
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
// How far from home his hops may land him (his feet, in x).
constexpr float BOSS_REACH = 0.5f;
// Half the width of his sprite: a hunter closer than this to his feet stands inside him.
constexpr float BOSS_HALF_WIDTH = 0.36f;

int BossThink(GameState& gs, Actor& b);
float BossHopLength(Vec2 vel);
Actor* AddBossMissile(GameState& gs, float x, float y, float vx, float vy, std::uint8_t kind);
void KillBoss(GameState& gs, Actor& b);
int BossStepRules(GameState& gs, Actor& b, const ActorStep& step);
int MissileStepRules(GameState& gs, Actor& m, const ActorStep& step);
