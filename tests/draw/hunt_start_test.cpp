// SPDX-License-Identifier: GPL-3.0-or-later
// A windowed hunt's one-time set-up, kept across hunts: the text font and the HUD's decoration
// spots.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>

#include "app/hunt_loop.h"
#include "engine/random.h"
#include "gl_window.h"
#include "view/view_state.h"

namespace {

TEST(HuntStart, DecorationSpots) {
  ViewState gs;
  SeedRandom(7);
  FillHudSpots(gs);
  for (int i = 0; i < HUD_SPOT_COUNT; ++i) {
    EXPECT_GE(gs.hudSpots[i].x, -2.5f);
    EXPECT_LT(gs.hudSpots[i].x, 45.0f);
    EXPECT_GE(gs.hudSpots[i].y, 0.0f);
    EXPECT_LT(gs.hudSpots[i].y, 0.8f);
  }
  // Only about ten spots fit 5 apart in 47.5: the first two always do, and any spot that keeps
  // the distance to all earlier ones was accepted by the test, not by giving up.
  EXPECT_GE(std::fabs(gs.hudSpots[1].x - gs.hudSpots[0].x), 5.0f);
  int apart = 0;
  for (int i = 0; i < HUD_SPOT_COUNT; ++i) {
    bool ok = true;
    for (int j = 0; j < i; ++j) ok = ok && std::fabs(gs.hudSpots[i].x - gs.hudSpots[j].x) >= 5.0f;
    apart += ok ? 1 : 0;
  }
  EXPECT_GE(apart, 6);
  EXPECT_LE(apart, 10);
}

TEST(HuntStart, SetUpOnlyOnce) {
  ASSERT_TRUE(OpenTestWindow()) << "this test needs a display";
  ViewState& gs = TheView();
  // The hunt's font is one the game cannot go without: it is read from the shipped data.
  char here[4096];
  ASSERT_NE(getcwd(here, sizeof here), nullptr);
  ASSERT_EQ(chdir(GM_SOURCE_DIR), 0);
  InitHunt();
  ASSERT_EQ(chdir(here), 0);
  EXPECT_EQ(gs.huntReady, 1);
  EXPECT_GT(gs.textFont.glyphCount, 0);
  const Vec2 first = gs.hudSpots[5];
  gs.hudSpots[5] = Vec2(99.0, 99.0);  // a second set-up would overwrite this
  InitHunt();
  EXPECT_FLOAT_EQ(gs.hudSpots[5].x, 99.0f);
  gs.hudSpots[5] = first;
}

}  // namespace
