// SPDX-License-Identifier: GPL-3.0-or-later
// Gore and smoke: the bursts that weapons, bites and deaths throw into the world, and the rules
// that fly, drip and fade them inside the physics step.
//
// Interface:
//   AddBloodBurst(gs, x, y)   five gibs (kind 2) flung upwards or sideways into `projectiles`,
//                             then five blood mists (kind 8) into `effects`.
//   AddExplosion(gs, x, y)    ten explosion flashes (kind 10) into `effects`.
//   AddSmoke(gs, x, y)        ten smoke puffs (kind 7) into `effects`.
//   GibRules(gs, a, step)     kinds 2 and 3 inside StepActor: fading while resting or fallen out
//                             of the world, spin, and a gib's blood drips (kind 3, at most one
//                             drip time per 0.1 s, none once `projectiles` holds 2,000 actors).
//                             Nonzero when the actor is used up.
//   EffectRules(gs, a)        kinds 7, 8 and 10 inside StepActor: fading (smoke 5.0 per second,
//                             mist and flashes 0.5). Nonzero once `life` is below 0.
// Every spawner draws its random numbers in the order of the fields it fills, so a seeded run
// repeats exactly.
#pragma once

struct GameState;
struct Actor;
struct ActorStep;

constexpr unsigned GIB_DRIP_LIMIT = 1999;  // drips only while projectiles hold at most this many

void AddBloodBurst(GameState& gs, float x, float y);
void AddExplosion(GameState& gs, float x, float y);
void AddSmoke(GameState& gs, float x, float y);
int GibRules(GameState& gs, Actor& a, ActorStep& step);
int EffectRules(GameState& gs, Actor& a);
