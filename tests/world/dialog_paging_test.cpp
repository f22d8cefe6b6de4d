// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog: when it opens, one page per space press at most every 0.3 s, and its close.
#include "engine/keys.h"

#include "engine/input.h"
#include "world/dialog.h"
#include "world/weapons.h"
#include "world_fixture.h"

namespace world_test {
namespace {

class DialogTest : public WorldTest {
 protected:
  void Lines(int n) {
    gs->dialog.lineCount = static_cast<std::int8_t>(n);
    gs->dialog.lines.assign(n > 0 ? n : 0, "SI_TRV,Someone,Words");
    gs->dialog.pos = Vec2(5, 0);
  }
};

TEST_F(DialogTest, OpensWithinReachInXOnly) {
  struct Case {
    const char* what;
    int lines;
    float px, py;
    bool opens;
  };
  const Case cases[] = {
      {"within 0.2", 3, 5.19f, 0, true},   {"high above", 3, 4.85f, 30, true},
      {"beyond 0.2", 3, 5.21f, 0, false},       {"no lines", 0, 5, 0, false},
      {"a count read negative", -3, 5, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gs->dialog.active = 0;
    Lines(c.lines);
    gs->player.pos = Vec2(c.px, c.py);
    AdvanceDialog(*gs);
    EXPECT_EQ(gs->dialog.active, c.opens);
  }
}

TEST_F(DialogTest, ThreeLinesTakeThreePressesAtLeastAPageDelayApartAndNeverReopen) {
  Lines(3);
  gs->player.pos = Vec2(5, 0);
  gs->shells = 10;
  int frames = 0;  // steps
  std::vector<int> turns;
  while (!gs->dialog.finished && frames < 200) {
    Advance(kStep);
    SetKey(keys, KEY_SPACE, frames % 2 == 0);  // a fresh press every other step
    TakeKeys();
    const int line = gs->dialog.currentLine;
    AdvanceDialog(*gs);
    FireShotgun(*gs);  // the same key: it must not fire while the pages turn
    if (gs->dialog.currentLine != line) turns.push_back(frames);
    ++frames;
  }
  ASSERT_EQ(turns.size(), 3u);
  EXPECT_EQ(turns[0], 0) << "space pressed on arrival turns the first page at once";
  EXPECT_EQ(turns[1] - turns[0], 40) << "0.3 s is 38.4 steps: the first press past it";
  EXPECT_EQ(turns[2] - turns[1], 40);
  EXPECT_EQ(gs->dialog.active, 0);
  EXPECT_EQ(gs->shells, 10) << "no shot during the dialog";

  // The shotgun waits for the last page's delay, then fires; the dialog stays shut.
  int firstShot = -1;
  for (int i = 0; i < 80 && firstShot < 0; ++i) {
    Advance(kStep);
    TakeKeys();
    AdvanceDialog(*gs);
    FireShotgun(*gs);
    if (gs->shells < 10) firstShot = i;
  }
  EXPECT_EQ(firstShot, 38);
  EXPECT_EQ(gs->dialog.active, 0);
  EXPECT_EQ(gs->dialog.currentLine, 3);
}

}  // namespace
}  // namespace world_test
