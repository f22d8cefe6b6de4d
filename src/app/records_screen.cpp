// SPDX-License-Identifier: GPL-3.0-or-later
// The Records screen: each difficulty's best, its tally, and a replay of it.
#include "app/records_screen.h"

#include <cstdio>

#include "app/hunt_keeping.h"
#include "app/hunt_record.h"
#include "app/menu_state.h"
#include "app/options.h"
#include "app/title.h"
#include "app/world_sounds.h"
#include "engine/actions.h"
#include "engine/display.h"
#include "hunt/replay.h"
#include "platform/font.h"
#include "view/view_state.h"

namespace {

const Color4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Color4 kGrey{0.7f, 0.7f, 0.7f, 1.0f};

// Why a difficulty's recording could not be played, once tried; "" while it can.
std::string gUnplayable[RECORDS_ROWS - 1];

// Null for the way back, for any row out of range, and for a difficulty with no kept best.
// Otherwise it points into the saved records rather than holding a copy.
const HuntTally* Best(int row) {
  const SavedHunts& s = TheSavedHunts();
  if (row < 0 || row >= RECORDS_RETURN_ROW || !s.records.kept[row]) return nullptr;
  return &s.records.best[row];
}

void BackToTitle() {
  MenuState.screen = SCREEN_TITLE;
  PlayMenuSample(TheWorldSounds().zombieSnarl2);
}

// The Demo is static, so the pointer handed to ChooseFromTitle still refers to it after this
// function returns.
void Watch(int row) {
  static Demo demo;
  const std::string path = SavedPath(TheSavedHunts(), BestRecordingFile(row));
  // An empty problem means the recording can be played. A problem is printed in full, the row gets
  // a short reason for its detail lines, and the screen stays as it is.
  const std::string problem = DemoProblem(path, demo);
  if (!problem.empty()) {
    std::fprintf(stderr, "%s\n", problem.c_str());
    gUnplayable[row] = "its recording cannot be watched";
    PlayMenuSample(TheWorldSounds().bounce);
    return;
  }
  // A successful try clears any earlier reason for this row.
  gUnplayable[row].clear();
  PlayMenuSample(TheWorldSounds().zombieSnarl);
  ChooseFromTitle(nullptr, &demo);
  MenuState.screen = SCREEN_LOADING;
  MenuState.loadingFrames = 0;
}

}  // namespace

std::string RecordValueText(int row) {
  if (row < 0 || row >= RECORDS_RETURN_ROW) return "";
  const HuntTally* best = Best(row);
  return best ? TallyTime(best->steps) : "none yet";
}

std::string RecordDetailText(int row) {
  const HuntTally* best = Best(row);
  if (!best) return "";
  // The "\n" separates the detail lines; DrawRecordsScreen splits on it.
  if (!gUnplayable[row].empty()) return TallyCounts(*best) + "\n" + gUnplayable[row];
  return TallyCounts(*best) + "\n" +
         (best->continued ? "continued from a checkpoint; confirm to watch it" : "confirm to watch it");
}

void RecordsInput() {
  const int row = MenuState.selection[SCREEN_RECORDS];
  if (ActionDown(ACTION_BACK)) {
    BackToTitle();
    return;
  }
  if (!ActionDown(ACTION_CONFIRM)) return;
  // Confirm on a difficulty without a best does nothing.
  if (row == RECORDS_RETURN_ROW) {
    BackToTitle();
  } else if (Best(row)) {
    Watch(row);
  }
}

void DrawRecordsScreen() {
  if (MenuState.screen != SCREEN_RECORDS) return;
  const float W = static_cast<float>(DisplaySettings.width);
  const float H = static_cast<float>(DisplaySettings.height);
  const BitmapFont& font = TheView().titleFont;
  const float s = OptionsRowScale();
  const int selected = MenuState.selection[SCREEN_RECORDS];
  for (int i = 0; i < RECORDS_ROWS; ++i) {
    const std::string label = i < RECORDS_RETURN_ROW ? DifficultyLabel(i) : "Return to Title Menu";
    const float h = static_cast<float>(TextHeight(font, label));
    // This matches the options screen's spacing, 33.3 s per row, so DrawLabelledRow and
    // DrawRowMarkers line up the same way.
    float y = H / 2 - h * s / 2 + i * 33.3f * s;
    if (i < RECORDS_RETURN_ROW) {
      DrawLabelledRow(label, RecordValueText(i), y);
    } else {
      // The way back stands apart from the records, below the highlighted one's tally.
      y = H / 2 - h * s / 2 + (i + 1.6f) * 36.44f * s;
      // At i = 3 the way back sits 4.6 × 36.44 s (about 168 s) below the centre. The detail lines
      // start near 96 s and are 16.8 s apart, so two of them fit above it.
      PrintText(font, W / 2 - TextWidth(font, label) * s / 2, y, s, label, kWhite);
    }
    if (i == selected) DrawRowMarkers(y);
  }
  const std::string detail = RecordDetailText(selected);
  const float ds = s * 0.7f;
  // The detail starts where a fourth row at 33.3 s spacing would be, raised by 4 s.
  float y = H / 2 + RECORDS_RETURN_ROW * 33.3f * s - 4.0f * s;
  // Each line between newlines is centred on its own; at = end + 1 steps past the newline. An
  // empty detail draws nothing.
  for (std::size_t at = 0; at < detail.size();) {
    std::size_t end = detail.find('\n', at);
    if (end == std::string::npos) end = detail.size();
    const std::string line = detail.substr(at, end - at);
    PrintText(font, W / 2 - TextWidth(font, line) * ds / 2, y, ds, line, kGrey);
    y += 24.0f * ds;
    at = end + 1;
  }
}
