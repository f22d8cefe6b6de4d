// SPDX-License-Identifier: GPL-3.0-or-later
// The zombies: their thinking, biting, crowding and deaths, and their rules inside the physics step.
//
// Interface:
//   ZombieThink(gs, z)             one step of a zombie's behaviour (waking, wandering,
//                                  chasing, jumping, biting, falling, crowding); nonzero when the
//                                  zombie leaves `zombies` at once (a deadly pit). ThinkZombie
//                                  (actor_rules.h) hands the zombies' walk to it.
//   ThinkZombies(gs)               the thinking walk: ThinkZombie over `zombies` in list order,
//                                  removing the zombies it reports. The crowding checks of one
//                                  walk share the zombies sorted by x once (zombie_crowd.h), so
//                                  a crowd costs n log n instead of n squared.
//   ThinkZombiesPlain(gs)          the same walk with every crowding check asking every zombie;
//                                  kept as the reference the sorted one is held to.
//   KillZombieByWeapon(gs, z)      death by blast or shotgun: gore, `life` 0, and one chance in
//                                  two of a replacement beyond the player. A zombie already dead
//                                  does not die again.
//   ZombieStepRules(gs, z, step)   the zombie's part of the physics step: nonzero removes a
//                                  zombie whose `life` is exactly 0.
//   ZombieContact(gs, step)        the player's part of the physics step: slowed while touching
//                                  a zombie, and `kidsVolume` from the nearest zombie.
//   AddBiteBlood(gs, z)            one blood drop (kind 3) from a bite, in `projectiles`.
// Tuning constants of the zombies are below; every time is the world time (world_time.h).
#pragma once

struct GameState;
struct Actor;
struct ActorStep;

constexpr float ZOMBIE_WAKE_RANGE = 2.0f;
constexpr float ZOMBIE_CHASE_RANGE = 1.5f;
constexpr double ZOMBIE_WALK_PHASE_RATE = 1.745328;  // radians per second
constexpr float ZOMBIE_BITE_DAMAGE = 0.005f;
constexpr int ZOMBIE_BLOOD_CAP = 300;    // projectiles beyond which a bite adds no blood
constexpr int ZOMBIE_CAP = 400;          // zombies beyond which no fall-out replacements come
constexpr float ZOMBIE_REPLACE_OFFSET = 1.6f;

int ZombieThink(GameState& gs, Actor& z);
void ThinkZombies(GameState& gs);
void ThinkZombiesPlain(GameState& gs);
void KillZombieByWeapon(GameState& gs, Actor& z);
int ZombieStepRules(GameState& gs, Actor& z, const ActorStep& step);
void ZombieContact(GameState& gs, ActorStep& step);
Actor* AddBiteBlood(GameState& gs, const Actor& z);
