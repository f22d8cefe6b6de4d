// SPDX-License-Identifier: GPL-3.0-or-later
// What a hunt carries from one map to the next: everything of the world that a map jump keeps
// and the rules go on reading, so that a hunt begun from it on the map it reached moves exactly
// as the hunt that reached it did.
//
// Interface:
//   HuntCarry            the hunt's time so far (its step count), the random source as it stood
//                        before the map loaded, the actions held in the step before and those
//                        held over, and the hunter's values: lives, health, infection, ammunition,
//                        kills and the rest of the tally, the weapons' and the pause keys'
//                        deadlines, the notices' fades, the loops' levels, the boss's health,
//                        missile time and home (which a map without a boss keeps), the hunter's
//                        facing;
//                        and whether the hunt began on the game's own first map (`gameMaps`),
//                        which a hunt on a player's map did not: only the former makes records.
//   CarryOf(gs, beforeMap)   the carry of a world that has just loaded its map, whose random
//                        source stood at `beforeMap` when the loading began (`gameMaps` is the
//                        hunt's to say: 0 here).
//   PutCarry(gs, c)      gives a fresh world the carry before its map is loaded, so that the
//                        map's zombies wake at the carried time and draw from the carried source.
//   HoldOverFreshActions(gs, c, down)   the first step of a hunt begun from a carry: an action
//                        held now that was not held in the carried step is held over until let
//                        go (world_actions.h), as a key held from the menu into a hunt always is;
//                        one held through counts, as it did in the hunt that reached the map.
//   CarryLines(c)        one line "carry NAME VALUE" per value, in a fixed order: whole numbers
//                        in decimal, floats in their shortest exact form, the random source as
//                        four words of hexadecimal, the actions as bit masks.
//   ParseCarryLines(lines, at, c, why)   reads those lines from lines[at] on (and moves `at`
//                        past them); false with `why` naming the first missing or damaged line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/actions.h"
#include "engine/random.h"

struct GameState;

struct HuntCarry {
  std::uint64_t steps = 0;
  RandomState random = SeededRandom(0);
  std::uint32_t held = 0, heldOver = 0;  // bit a: action a
  std::int8_t lives = 0;
  float health = 0.0f, infection = 0.0f, infectionPulse = 0.0f;
  std::uint8_t infected = 0, controlLock = 0, headBumped = 0;
  float jumpStartedAt = 0.0f;
  std::int32_t shells = 0, grenades = 0;
  std::int32_t kills = 0, shotsFired = 0, shotHits = 0, grenadesThrown = 0, deaths = 0;
  float shotgunReadyAt = 0.0f, grenadeReadyAt = 0.0f, inputLockUntil = 0.0f, pageReadyAt = 0.0f;
  std::uint8_t pauseSelection = 0;
  float pauseFade = 0.0f, gameOverFade = 0.0f, lifeLostFade = 0.0f;
  float eatingVolume = 0.0f, kidsVolume = 0.0f;
  float bossHealth = 0.0f, bossNextMissileAt = 0.0f, bossHomeX = 0.0f;
  std::uint8_t facing = 0, wasColliding = 0;
  float animPhase = 0.0f;
  std::uint8_t gameMaps = 0;
};

HuntCarry CarryOf(const GameState& gs, const RandomState& beforeMap);
void PutCarry(GameState& gs, const HuntCarry& c);
void HoldOverFreshActions(GameState& gs, const HuntCarry& c, const ActionTable& actions);
std::string CarryLines(const HuntCarry& c);
bool ParseCarryLines(const std::vector<std::string>& lines, std::size_t& at, HuntCarry& c,
                     std::string& why);
