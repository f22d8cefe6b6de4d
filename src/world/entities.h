// SPDX-License-Identifier: GPL-3.0-or-later
// Creating and releasing the world's entities.
//
// Interface:
//   AddActor(gs, list)             a zeroed Actor appended to `list`; the node frees it when
//                                  it leaves the list by removeIf or clear.
//   AddBoss(gs, x, y)              the boss (kind 12, depth -0.07, life 1.0) in `bosses`;
//                                  x is his home (`bossHomeX`).
//   AddNpc(gs, x, y, kind)         a character (depth -0.07, life 0) in `npcs`.
//   AddPowerUp(gs, x, y, kind)     a PowerUp (fade 1.0) in `powerUps`.
//   AddZombie(gs, x, y)            a zombie in `zombies`: kind 4 + floor(rnd * 3), life 1.0,
//                                  speed rnd * 0.5 + 0.5, homeY y, activeFrom the world time; the two
//                                  random draws in that order.
//   FreeLevel(gs)                  frees the line map, clears npcs, bosses, zombies,
//                                  projectiles, powerUps and effects (in that order) and drops
//                                  the dialog lines.
//   ActorAt(node), PowerUpAt(node) the record a node of an entity list points at.
//   ReleaseActor, ReleasePowerUp   the release callbacks the entity lists' nodes carry.
#pragma once

#include <cstdint>

#include "data/named_list.h"
#include "world/actor.h"

struct GameState;

constexpr float PLACED_CHARACTER_DEPTH = -0.07f;

Actor* AddActor(NamedList& list);
Actor* AddBoss(GameState& gs, float x, float y);
Actor* AddNpc(GameState& gs, float x, float y, std::uint8_t kind);
PowerUp* AddPowerUp(GameState& gs, float x, float y, std::uint8_t kind);
Actor* AddZombie(GameState& gs, float x, float y);
void FreeLevel(GameState& gs);

void ReleaseActor(void* data);
void ReleasePowerUp(void* data);
inline Actor* ActorAt(const NamedNode* node) { return static_cast<Actor*>(node->data); }
inline PowerUp* PowerUpAt(const NamedNode* node) { return static_cast<PowerUp*>(node->data); }
