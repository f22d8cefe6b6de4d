// SPDX-License-Identifier: GPL-3.0-or-later
// The records of everything that moves or lies about in the world: Actor and PowerUp.
//
// Interface:
//   ActorKind     what an actor is (its `kind`); the list that holds each kind is noted below.
//   Actor         one record for the player, projectiles, effects, zombies, characters, boss.
//   PowerUpKind   what a power-up gives; PowerUp is its record.
//   IsPointKind   kinds that collide with one probe at the foot point instead of eleven.
//   IsZombieKind, IsMissileKind, IsEffectKind   kind groups the physics step tells apart.
// Every record starts zero-filled; the creation routines (entities.h) set what they need.
#pragma once

#include <cstdint>

#include "engine/math/vec.h"

// Values of Actor::kind.
enum ActorKind : std::uint8_t {
  KIND_PLAYER = 0,       // embedded in GameState, in no list
  KIND_GRENADE = 1,      // projectiles
  KIND_GIB = 2,          // projectiles
  KIND_BLOOD_DROP = 3,   // projectiles
  KIND_ZOMBIE_A = 4,     // zombies (three looks, one behaviour)
  KIND_ZOMBIE_B = 5,
  KIND_ZOMBIE_C = 6,
  KIND_SMOKE = 7,        // effects
  KIND_BLOOD_SPLAT = 8,  // effects
  KIND_HOTCHICK = 9,     // npcs, sprite "SI_HOTCHICK"
  KIND_EXPLOSION = 10,   // effects
  KIND_TRV = 11,         // npcs, sprite "SI_TRV"
  KIND_BOSS = 12,        // bosses
  KIND_MISSILE_LEFT = 13,   // projectiles
  KIND_MISSILE_RIGHT = 14,  // projectiles
};

struct Actor {
  Vec2 pos;                    // foot point
  float depth = 0.0f;          // z of the sprite quad
  Vec2 vel;                    // units per second
  Vec2 accel;                  // collected during a step, cleared by the physics step
  std::uint8_t bouncy = 0;     // 1: reflect and damp at a collision; 0: stop that component
  float animPhase = 0.0f;
  std::uint8_t facing = 0;     // 1 right, 0 left; sprite variant; boss phase
  float speed = 0.0f;          // zombies: walking speed factor
  float nextTurnAt = 0.0f;     // zombies: world time of the next decision
  float nextBiteAt = 0.0f;     // zombies
  float homeY = 0.0f;          // zombies: y at creation
  Vec2 lastPos;                // zombies: x at the previous behaviour step
  float activeFrom = 0.0f;     // zombies: creation time
  std::int32_t stuckFrames = 0;
  std::uint8_t kind = KIND_PLAYER;
  std::uint8_t wasColliding = 0;  // the previous physics step touched the line map
  float life = 0.0f;           // 0 = dead; opacity of effects; fuse of grenades
  float nextDripAt = 0.0f;     // gibs
  float nextActionAt = 0.0f;   // boss
};

enum PowerUpKind : std::uint8_t {
  POWERUP_SHELLS = 1,
  POWERUP_NEEDLE = 2,
  POWERUP_GRENADES = 3,
  POWERUP_HEALTH = 4,
};

struct PowerUp {
  Vec2 pos;
  std::uint8_t kind = 0;
  float fade = 0.0f;        // 1.0 when created; counts down once taken
  std::uint8_t taken = 0;
};

inline bool IsPointKind(int kind) {
  return kind == KIND_GRENADE || kind == KIND_GIB || kind == KIND_BLOOD_DROP ||
         kind == KIND_MISSILE_LEFT || kind == KIND_MISSILE_RIGHT;
}
inline bool IsZombieKind(int kind) { return kind >= KIND_ZOMBIE_A && kind <= KIND_ZOMBIE_C; }
inline bool IsMissileKind(int kind) {
  return kind == KIND_MISSILE_LEFT || kind == KIND_MISSILE_RIGHT;
}
inline bool IsEffectKind(int kind) {
  return kind == KIND_SMOKE || kind == KIND_BLOOD_SPLAT || kind == KIND_EXPLOSION;
}
