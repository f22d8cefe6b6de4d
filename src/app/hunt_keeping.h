// SPDX-License-Identifier: GPL-3.0-or-later
// What a hunt played in the window leaves behind: the checkpoint of the map the hunter arrived
// on last, and at a victory its tally and, when it is the fastest, the records. Replays leave
// nothing.
//
// Interface:
//   TheSavedHunts()       the player's checkpoint and records (hunt/saved_hunts.h), read from
//                         SavedHuntsFolder (engine/game_paths.h) the first time they are asked
//                         for; a damaged file says so then, in one line.
//   ForgetSavedHunts()    the next TheSavedHunts() reads the files again.
//   KeepHuntStart(hunt)   after BeginHunt: the hunt is the one being kept, until KeepHuntEnd();
//                         its first map is the checkpoint. Hunts stepped without it (a test's)
//                         keep nothing.
//   KeepMapArrival(hunt)  after a map jump was taken (HuntMapJump, hunt/hunt.h) and its map
//                         loaded: that map is the checkpoint.
//   KeepHuntStep(hunt)    after each step: once the hunt has ended (game over, or Vexil dead) the
//                         checkpoint goes; a victory also takes the tally, keeps a new best with
//                         the recording up to this step (only a hunt on the game's own maps,
//                         OnGameMaps in hunt/hunt.h: a player's map is no race against them),
//                         and prints the hunt's line (HuntSummary, which a replay of that
//                         recording ends on) and the tally's (TallyLine).
//   HuntVictory()         the victory of the hunt being played, or null before it is won (or in
//                         a replay): its tally, whether it makes a record at all and whether a
//                         new best, and the best before.
#pragma once

#include "hunt/records.h"
#include "hunt/saved_hunts.h"

struct Hunt;

struct VictoryTally {
  HuntTally tally;
  bool recorded = false;    // on the game's own maps: it counts for the records
  bool newBest = false;
  bool hadBest = false;     // a best of that difficulty stood before this hunt
  HuntTally bestBefore;
};

SavedHunts& TheSavedHunts();
void ForgetSavedHunts();
void KeepHuntStart(const Hunt& hunt);
void KeepMapArrival(const Hunt& hunt);
void KeepHuntStep(const Hunt& hunt);
void KeepHuntEnd();
const VictoryTally* HuntVictory();
