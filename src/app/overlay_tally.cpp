// SPDX-License-Identifier: GPL-3.0-or-later
// The won hunt's tally under the victory text: its time, a new best, its counts.
#include "app/overlay_notices.h"

#include <string>

#include "app/hunt_keeping.h"
#include "engine/display.h"
#include "world/game_state.h"

void DrawTally(const GameState& gs) {
  const VictoryTally* v = HuntVictory();
  // This is the same condition DrawVictory uses, plus a tally having been kept; without a kept
  // tally nothing is drawn.
  if (!v || gs.bossDead == 0 || !(gs.gameOverFade > 0.0f)) return;
  const HuntTally& t = v->tally;
  const float s = static_cast<float>(DisplaySettings.width) / 640.0f;
  const float s2 = s * 0.5f;
  const std::string time = TallyTime(t.steps) + " on " + DifficultyLabel(t.difficulty);
  std::string last;
  // The last line is built in order. The earlier best comes first, and an unrecorded hunt replaces
  // it. A checkpoint is then added with "; " between the two, so a new best after an earlier one,
  // reached from a checkpoint, reads "the best was X; continued from a checkpoint".
  if (v->newBest && v->hadBest) last = "the best was " + TallyTime(v->bestBefore.steps);
  if (!v->newBest && v->hadBest) last = "the best stands at " + TallyTime(v->bestBefore.steps);
  if (!v->recorded) last = "a player's map makes no record";
  if (t.continued) last += std::string(last.empty() ? "" : "; ") + "continued from a checkpoint";
  const float a = gs.gameOverFade;
  // The three lines sit 42, 64 and 86 s below the centre, at half size, under the victory text.
  DrawCentredText(v->newBest ? "New Best! " + time : time, s2, 42.0f * s, a);
  DrawCentredText(TallyCounts(t), s2, 64.0f * s, a);
  if (!last.empty()) DrawCentredText(last, s2, 86.0f * s, a);
}
