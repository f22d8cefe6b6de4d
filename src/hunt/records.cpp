// SPDX-License-Identifier: GPL-3.0-or-later
// Tallies of won hunts, the best of each difficulty, and the records file's text.
#include "hunt/records.h"

#include <cinttypes>
#include <cstdio>
#include <vector>

#include "hunt/hunt.h"
#include "hunt/text_lines.h"
#include "world/game_state.h"

namespace {

// Builds a won hunt's tally from its world, renders it as a time, counts and a printed line, keeps
// the best tally per difficulty, and writes and reads the records file. EachCount is the one list
// of the five counts with their names and order; the printed line, the file writer and the line
// reader all go through it, so the three stay in step. ParseRecords builds a fresh HuntRecords and
// hands it over only when every line is good.
const char kHead[] = "ghoulmarch records";
constexpr std::uint64_t kMaxSteps = 1ull << 40;  // as a recording allows

// This guards each index into the kept and best arrays, whose valid range is 0 to 2.
bool ValidDifficulty(int d) { return d >= 0 && d < DIFFICULTY_COUNT; }

// The tally's counts by the names a records line gives them, in their order.
template <class Tally, class Fn>
void EachCount(Tally& t, Fn&& fn) {
  // This order is the file's order: reordering these calls would make existing records files fail
  // to parse.
  fn("kills", t.kills);
  fn("deaths", t.deaths);
  fn("shots", t.shots);
  fn("hits", t.hits);
  fn("grenades", t.grenades);
}

// Splits at every single space and keeps empty words, so "a  b" gives "a", "", "b" and a trailing
// space adds a final empty word; such lines then fail the word checks.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at <= line.size()) {
    std::size_t end = line.find(' ', at);
    if (end == std::string::npos) end = line.size();
    words.push_back(line.substr(at, end - at));
    at = end + 1;
  }
  return words;
}

// One "best NAME steps N kills K ... continued 0|1" line.
bool BestLine(const std::string& line, HuntTally& t) {
  const std::vector<std::string> w = Words(line);
  // The 16 words are "best", the name, then seven name/value pairs: steps, the five counts and
  // continued.
  if (w.size() != 2 + 2 * 7 || w[0] != "best") return false;
  t = HuntTally();
  // -1 stays when no difficulty name matches.
  t.difficulty = -1;
  for (int d = 0; d < DIFFICULTY_COUNT; ++d)
    if (w[1] == DifficultyName(d)) t.difficulty = d;
  if (t.difficulty < 0 || w[2] != "steps" || !WholeField(w[3], kMaxSteps, t.steps)) return false;
  std::size_t at = 4;
  bool ok = true;
  EachCount(t, [&](const char* name, std::int32_t& v) {
    std::int64_t n = 0;
    // Once a pair fails, ok stays false and the remaining pairs are skipped, while at still
    // advances; counts must lie between 0 and INT32_MAX.
    ok = ok && w[at] == name && SignedField(w[at + 1], 0, INT32_MAX, n);
    v = static_cast<std::int32_t>(n);
    at += 2;
  });
  std::uint64_t continued = 0;
  if (!ok || w[at] != "continued" || !WholeField(w[at + 1], 1, continued)) return false;
  t.continued = continued != 0;
  return true;
}

}  // namespace

// h.world must exist.
HuntTally TallyOf(const Hunt& h) {
  const GameState& gs = *h.world;
  HuntTally t;
  t.difficulty = h.start.difficulty;
  t.steps = gs.steps;
  t.kills = gs.kills;
  t.deaths = gs.deaths;
  t.shots = gs.shotsFired;
  t.hits = gs.shotHits;
  t.grenades = gs.grenadesThrown;
  t.continued = h.start.continued;
  return t;
}

std::string TallyTime(std::uint64_t steps) {
  // A step is 1/128 s: hundredths are steps * 100 / 128, cut.
  const std::uint64_t hundredths = steps * 25 / 32;
  const std::uint64_t seconds = hundredths / 100;
  char text[64];
  // Below an hour, the minutes are shown without wrapping.
  if (seconds >= 3600)
    std::snprintf(text, sizeof text, "%" PRIu64 ":%02u:%02u.%02u", seconds / 3600,
                  static_cast<unsigned>(seconds / 60 % 60), static_cast<unsigned>(seconds % 60),
                  static_cast<unsigned>(hundredths % 100));
  else
    std::snprintf(text, sizeof text, "%u:%02u.%02u", static_cast<unsigned>(seconds / 60),
                  static_cast<unsigned>(seconds % 60), static_cast<unsigned>(hundredths % 100));
  return text;
}

const char* DifficultyName(int difficulty) {
  static const char* const kNames[DIFFICULTY_COUNT] = {"easy", "med", "hard"};
  // Any out-of-range difficulty is named "easy".
  return ValidDifficulty(difficulty) ? kNames[difficulty] : "easy";
}

const char* DifficultyLabel(int difficulty) {
  static const char* const kLabels[DIFFICULTY_COUNT] = {"easy", "medium", "hard"};
  return ValidDifficulty(difficulty) ? kLabels[difficulty] : "easy";
}

std::string TallyCounts(const HuntTally& t) {
  auto count = [](std::int32_t n, const char* one, const char* many) {
    // Only exactly 1 takes the singular, so 0 gives "0 kills".
    return std::to_string(n) + " " + (n == 1 ? one : many);
  };
  return count(t.kills, "kill", "kills") + ", " + count(t.deaths, "death", "deaths") + ", " +
         count(t.shots, "shot", "shots") + ", " + count(t.hits, "hit", "hits") + ", " +
         count(t.grenades, "grenade", "grenades");
}

std::string TallyLine(const HuntTally& t, BestMark best) {
  std::string line = std::string("record: difficulty=") + DifficultyName(t.difficulty) +
                     " time=" + TallyTime(t.steps) + " steps=" + std::to_string(t.steps);
  EachCount(t, [&line](const char* name, const std::int32_t& v) {
    line += std::string(" ") + name + "=" + std::to_string(v);
  });
  line += std::string(" continued=") + (t.continued ? "yes" : "no");
  line += std::string(" best=") + (best == BEST_NEW ? "new" : best == BEST_KEPT ? "kept" : "none");
  return line;
}

bool IsNewBest(const HuntRecords& r, const HuntTally& t) {
  if (!ValidDifficulty(t.difficulty)) return false;
  // A difficulty outside 0 to 2 is never a new best.
  return !r.kept[t.difficulty] || t.steps < r.best[t.difficulty].steps;
}

void KeepBest(HuntRecords& r, const HuntTally& t) {
  if (!ValidDifficulty(t.difficulty)) return;
  r.kept[t.difficulty] = true;
  r.best[t.difficulty] = t;
}

std::string RecordsText(const HuntRecords& r) {
  std::string text = std::string(kHead) + " " + std::to_string(RECORDS_VERSION) + "\n";
  for (int d = 0; d < DIFFICULTY_COUNT; ++d) {
    // Difficulties without a kept best write no line, and the lines come in difficulty order.
    if (!r.kept[d]) continue;
    const HuntTally& t = r.best[d];
    text += std::string("best ") + DifficultyName(d) + " steps " + std::to_string(t.steps);
    EachCount(t, [&text](const char* name, const std::int32_t& v) {
      text += std::string(" ") + name + " " + std::to_string(v);
    });
    text += std::string(" continued ") + (t.continued ? "1" : "0") + "\n";
  }
  return text + "end\n";
}

bool ParseRecords(const std::string& text, HuntRecords& r, std::string& why) {
  const std::vector<std::string> lines = TextLines(text);
  if (!WholeFile(lines, kHead, RECORDS_VERSION, "a records file", why)) return false;
  HuntRecords read;
  for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
    HuntTally t;
    // The duplicate test runs only after BestLine succeeded, so t.difficulty is then a valid
    // index.
    if (!BestLine(lines[i], t) || read.kept[t.difficulty]) {
      why = "has a damaged line " + std::to_string(i + 1);
      return false;
    }
    KeepBest(read, t);
  }
  // A file with no best lines clears every kept best in r.
  r = read;
  return true;
}
