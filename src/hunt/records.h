// SPDX-License-Identifier: GPL-3.0-or-later
// A won hunt's tally and the best of them for each difficulty, as text.
//
// Interface:
//   HuntTally            what a won hunt shows: its difficulty, its time in steps (counted from
//                        the hunt's very start, a continued hunt's carried time included), the
//                        kills, deaths (lives lost), shots fired and hits, grenades thrown, and
//                        whether it went on from a checkpoint.
//   TallyOf(h)           the tally of a hunt as its world stands.
//   TallyTime(steps)     a time as the game shows it: "4:12.35", past an hour "1:04:12.35"
//                        (hundredths cut, not rounded, so a shown best is never better than it was).
//   DifficultyName(d)    "easy", "med" or "hard", as config.eff names them; DifficultyLabel(d)
//                        "easy", "medium" or "hard", as the menus show them.
//   TallyCounts(t)       "87 kills, 1 death, 140 shots, 96 hits, 12 grenades".
//   TallyLine(t, best)   the line the game prints at a victory: "record: difficulty=easy
//                        time=4:12.35 steps=N kills=K deaths=D shots=S hits=H grenades=G
//                        continued=yes|no best=new|kept|none": a new best, the best kept, or
//                        none for a hunt that makes no record (on a player's map).
//   HuntRecords          the best tally of each difficulty, where one was kept.
//   IsNewBest(r, t)      t beats its difficulty's best: there is none yet, or t took fewer steps
//                        (an equal time keeps the older best).
//   KeepBest(r, t)       t becomes its difficulty's best.
//   RECORDS_VERSION, RecordsText(r)   the file's text:
//                          ghoulmarch records 1
//                          one line per kept best: "best NAME steps N kills K deaths D shots S
//                          hits H grenades G continued 0|1", NAME as DifficultyName gives it
//                          end
//   ParseRecords(text, r, why)   false with `why` ("is not a records file", "is version 2; this
//                        game reads version 1", "is truncated", "has a damaged line 3") for
//                        anything but a whole, well-formed file; a difficulty twice is damage.
#pragma once

#include <cstdint>
#include <string>

struct Hunt;

constexpr int DIFFICULTY_COUNT = 3;
constexpr int RECORDS_VERSION = 1;

struct HuntTally {
  std::int32_t difficulty = 0;
  std::uint64_t steps = 0;
  std::int32_t kills = 0, deaths = 0, shots = 0, hits = 0, grenades = 0;
  bool continued = false;
};

struct HuntRecords {
  bool kept[DIFFICULTY_COUNT] = {};
  HuntTally best[DIFFICULTY_COUNT];
};

HuntTally TallyOf(const Hunt& h);
std::string TallyTime(std::uint64_t steps);
const char* DifficultyName(int difficulty);
const char* DifficultyLabel(int difficulty);
std::string TallyCounts(const HuntTally& t);
enum BestMark { BEST_KEPT, BEST_NEW, BEST_NONE };

std::string TallyLine(const HuntTally& t, BestMark best);
bool IsNewBest(const HuntRecords& r, const HuntTally& t);
void KeepBest(HuntRecords& r, const HuntTally& t);
std::string RecordsText(const HuntRecords& r);
bool ParseRecords(const std::string& text, HuntRecords& r, std::string& why);
