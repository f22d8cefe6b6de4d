// SPDX-License-Identifier: GPL-3.0-or-later
// The hunter's two weapons and the blast: the shotgun's instant hit, the grenade launcher's
// bouncing grenades with their two-second fuse, and what an explosion does to one actor.
//
// Interface:
//   FireShotgun(gs)        one shot when the dialog is closed, its page delay and the shotgun's
//                          repeat (0.25 s) are over and a shell is left: smoke at the muzzle,
//                          the recoil, and a hit on the nearest zombie, boss missile or boss
//                          within 1.0 ahead; the shot and a hit (not one spent on a boss that
//                          does not fight yet) are counted in the hunt's tally.
//   LaunchGrenade(gs)      one grenade on the same conditions with its own repeat and count;
//                          UP and DOWN held at that moment aim it high or low (UP wins); counted
//                          as thrown.
//   Blast(gs, a, power, cx, cy)   one explosion's impulse, damage and kill on actor `a` (the
//                          player or any actor of a list); nothing beyond 1.0 in x or y.
//   GrenadeBounceSound(gs, g, step)  inside StepActor before `wasColliding` is stored: the
//                          bounce sound on a new contact with the line map, louder the faster.
//   GrenadeRules(gs, g, step)  inside StepActor after it: rebounding off an actor's head,
//                          spin, the fuse and the explosion. Nonzero once it has exploded.
// Sounds leave the step as requests to the shell (world_events.h).
#pragma once

struct GameState;
struct Actor;
struct ActorStep;

constexpr double WEAPON_REPEAT = 0.25;     // seconds between two shots of one weapon
constexpr float SHOTGUN_RANGE = 1.0f;
constexpr float SHOTGUN_RECOIL = 21.0f;    // below BLAST_HURT_POWER: the recoil never hurts
constexpr float GRENADE_POWER = 70.0f;
constexpr float GRENADE_DEBRIS_POWER = 50.0f;
constexpr float BLAST_HURT_POWER = 30.0f;
constexpr double GRENADE_FUSE_RATE = 0.5;  // life per second: two seconds to the explosion

void FireShotgun(GameState& gs);
void LaunchGrenade(GameState& gs);
void Blast(GameState& gs, Actor& a, float power, float cx, float cy);
void GrenadeBounceSound(GameState& gs, Actor& g, const ActorStep& step);
int GrenadeRules(GameState& gs, Actor& g, ActorStep& step);
