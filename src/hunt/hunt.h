// SPDX-License-Identifier: GPL-3.0-or-later
// A hunt without a screen: made from its start, stepped on its actions, summed up in one line.
// The game's window, the headless replay, the test player and the playthrough test all run
// hunts through here; this library links only the world, the engine, the data files and the
// maps (a layout is made into its map before the hunt loads it).
//
// Interface:
//   GAME_FIRST_MAP       the map a hunt from "Begin Hunting" starts on.
//   HuntStart            what a hunt begins with: the random seed, the difficulty, the first map,
//                        and for a hunt that goes on from a checkpoint, what it carries there
//                        (`continued`, `carry`: carry.h).
//   Hunt                 one hunt: its start, its world (a fresh value made from the first map),
//                        where its actions come from (step_input.h), and `arrival`: the start of
//                        a hunt that goes on from the map this one arrived on last (its
//                        checkpoint; always `continued`).
//   BeginHunt(h, start, record, replay)   a fresh world seeded with start.seed, on the start's
//                        difficulty, with the first map loaded, the camera and the respawn point
//                        on the hunter, full health, three lives and ammunition by difficulty;
//                        a continued start instead puts its carry in before the map loads (its
//                        time, random source, the hunter's values). Input from `replay` (may be
//                        null: the player's) and recorded into `record` (may be null; its seed,
//                        difficulty, map and carry are filled in). The first map may be a layout,
//                        made into its map first (maps/player_maps.h's PrepareMap). False when
//                        the map or one of its models did not load, or a map jump leads to a map
//                        that is not there (said in one line on standard error); the world is
//                        then as the loader left it.
//   HuntStep(h, live)    one step on the player's actions `live` (ACTION_COUNT flags held, or
//                        null), or the replay's: WorldStep (world_step.h). What the shell must
//                        do after it is in h.world->events; a map jump asked for there is taken
//                        with HuntMapJump before the next step. The first step of a continued
//                        hunt holds over what is held afresh (HoldOverFreshActions, carry.h).
//   OnGameMaps(h)        the hunt began on GAME_FIRST_MAP (or went on from a checkpoint of such
//                        a hunt): not on a player's map, so its victory may make a record.
//   HuntMapJump(h)       TakeMapJump (world/player.h), and `arrival` made the map it loaded;
//                        LoadLevel's result.
//   HuntOver(h)          the world has left (victory or game over acknowledged, run away), or a
//                        replay has run all its recorded steps.
//   AmmoPerPickup(base, difficulty)   round(base / (difficulty + 1)): grenades 60/30/20 and
//                        shells 150/75/50 for easy, medium and hard, at the start and per pickup.
//   HuntSummary(gs)      the one line a finished hunt prints:
//                        "hunt: steps=N map=NAME x=X y=Y health=H infection=I lives=L shells=S
//                        grenades=G kills=K boss=alive|dead", numbers with 4 decimals, NAME the
//                        map file's name without its folder.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "hunt/carry.h"
#include "hunt/demo.h"
#include "hunt/step_input.h"
#include "world/game_state.h"

constexpr char GAME_FIRST_MAP[] = "data/maps/untitled.eff";

struct HuntStart {
  std::uint32_t seed = 0;
  std::int32_t difficulty = 0;
  std::string map;
  bool continued = false;
  HuntCarry carry;
};

struct Hunt {
  HuntStart start;
  std::unique_ptr<GameState> world;
  StepInput input;
  HuntStart arrival;
};

bool BeginHunt(Hunt& h, const HuntStart& start, Demo* record, const Demo* replay);
void HuntStep(Hunt& h, const unsigned char* live);
int HuntMapJump(Hunt& h);
bool OnGameMaps(const Hunt& h);
bool HuntOver(const Hunt& h);
int AmmoPerPickup(int base, int difficulty);
std::string HuntSummary(const GameState& gs);
