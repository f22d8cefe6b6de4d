// SPDX-License-Identifier: GPL-3.0-or-later
// Where the kind rules of the zombies, weapons, effects and the boss meet the world's steps.
//
// Interface:
//   ContactRules(gs, actor, step)  inside StepActor, right after the line-map collision and
//                                  before `wasColliding` takes this step's hit (so a grenade
//                                  can tell a new contact from a resting one).
//   KindRules(gs, actor, step)     inside StepActor after `wasColliding` is stored and before
//                                  the new position and velocity are: the grenade's actor
//                                  contact, then every rule that reads step.newPos, step.newVel
//                                  and step.hit (fuses, fading, drips, spin, missile hits, the
//                                  boss's pit rule, the zombie removal, the player's zombie
//                                  contact). Nonzero removes the actor from its list.
//   ThinkZombie(gs, zombie)        the zombies' behaviour walk after their physics walk;
//                                  nonzero removes the zombie.
//   ThinkBoss(gs, boss)            the boss's behaviour walk after its physics walk; nonzero
//                                  removes the boss.
// These are plain dispatch points: the movement step itself needs none of them.
#pragma once

struct GameState;
struct Actor;
struct ActorStep;

void ContactRules(GameState& gs, Actor& actor, ActorStep& step);
int KindRules(GameState& gs, Actor& actor, ActorStep& step);
int ThinkZombie(GameState& gs, Actor& zombie);
int ThinkBoss(GameState& gs, Actor& boss);
