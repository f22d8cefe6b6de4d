// SPDX-License-Identifier: GPL-3.0-or-later
// The step's actions as the world reads them: held, freshly pressed, and held over a change of
// scene (the dialog's closing key, keys held into a hunt's first step) until let go or pressed
// afresh.
#include "world/world_actions.h"
#include "world_fixture.h"

namespace world_test {
namespace {

TEST_F(WorldTest, HeldOverActionsCountOnceLetGoOrPressedAfresh) {
  const struct {
    const char* what;
    unsigned char down, pressed;
    int wantDown, wantPressed;
  } steps[] = {
      {"held over: reads as up", 1, 0, 0, 0},
      {"still held", 1, 0, 0, 0},
      {"let go", 0, 0, 0, 0},
      {"held again after letting go", 1, 1, 1, 1},
      {"held on", 1, 0, 1, 0},
  };
  gs->actions.down[ACTION_FIRE] = 1;
  SuppressHeldActions(*gs);
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    gs->actions.down[ACTION_FIRE] = s.down;
    gs->actions.pressed[ACTION_FIRE] = s.pressed;
    EXPECT_EQ(ActionDown(*gs, ACTION_FIRE), s.wantDown);
    EXPECT_EQ(ActionPressed(*gs, ACTION_FIRE), s.wantPressed);
  }
  // A fresh press in the very step after the hold-over counts at once.
  gs->actions.down[ACTION_PAGE] = 1;
  SuppressHeldActions(*gs);
  gs->actions.pressed[ACTION_PAGE] = 1;
  EXPECT_EQ(ActionDown(*gs, ACTION_PAGE), 1);
  EXPECT_EQ(ActionDown(*gs, -1), 0);
  EXPECT_EQ(ActionDown(*gs, ACTION_COUNT), 0);
}

}  // namespace
}  // namespace world_test
