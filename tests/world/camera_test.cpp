// SPDX-License-Identifier: GPL-3.0-or-later
// The camera: easing towards the player by the step's length, and its four limits.
#include <gtest/gtest.h>

#include "world/camera.h"
#include "world_fixture.h"

namespace {

using world_test::WorldTest;

struct CameraCase {
  const char* what;
  double camX, camY;           // camera before the step
  float playerX, playerY;
  float left, right, bottom, top;
  double wantX, wantY;
};

// The share of the way a step closes: its length over 0.35 s.
constexpr double kClose = (1.0 / 128) / 0.35;

const CameraCase kCases[] = {
    // Inside wide limits the camera closes dt / 0.35 of the way.
    {"eases", 0.0, 0.0, 0.35f, 0.7f, -100, 100, -100, 100, 0.35 * kClose, 0.7 * kClose},
    {"eases back", 1.0, 1.0, 0.3f, 1.35f, -100, 100, -100, 100, 1.0 - 0.7 * kClose,
     1.0 + 0.35 * kClose},
    {"left limit", -5.0, 0.0, -5.0f, 0.0f, -1, 10, -10, 10, -1.0, 0.0},
    {"right limit", 20.0, 0.0, 20.0f, 0.0f, -1, 10, -10, 10, 10.0, 0.0},
    {"bottom limit", 0.0, -20.0, 0.0f, -20.0f, -10, 10, -2, 10, 0.0, -2.0},
    {"top limit", 0.0, 20.0, 0.0f, 20.0f, -10, 10, -10, 3, 0.0, 3.0},
    // Crossed pairs: the upper limit is applied last and wins.
    {"crossed x", 0.0, 0.0, 0.0f, 0.0f, 2, 1, -10, 10, 1.0, 0.0},
    {"crossed x, far right", 9.0, 0.0, 9.0f, 0.0f, 2, 1, -10, 10, 1.0, 0.0},
    {"crossed y", 0.0, 0.0, 0.0f, 0.0f, -10, 10, 3, 2, 0.0, 2.0},
    {"crossed y, far down", 0.0, -9.0, 0.0f, -9.0f, -10, 10, 3, 2, 0.0, 2.0},
};

TEST_F(WorldTest, CameraEasesAndClamps) {
  for (const CameraCase& c : kCases) {
    SCOPED_TRACE(c.what);
    Camera& cam = gs->camera;
    cam.x = c.camX;
    cam.y = c.camY;
    cam.limitLeft = c.left;
    cam.limitRight = c.right;
    cam.limitBottom = c.bottom;
    cam.limitTop = c.top;
    gs->player.pos = Vec2(c.playerX, c.playerY);
    Advance(world_test::kStep);
    UpdateCamera(*gs);
    EXPECT_NEAR(cam.x, c.wantX, 1e-6);
    EXPECT_NEAR(cam.y, c.wantY, 1e-6);
  }
}

TEST_F(WorldTest, CameraSettlesOnPlayerAndStartsOnIt) {
  gs->camera.limitLeft = gs->camera.limitBottom = -100;
  gs->camera.limitRight = gs->camera.limitTop = 100;
  gs->player.pos = Vec2(3.0, -1.5);
  SetCameraOnPlayer(*gs);
  EXPECT_DOUBLE_EQ(gs->camera.x, 3.0);
  EXPECT_DOUBLE_EQ(gs->camera.y, -1.5);
  // The player moves away; after two seconds of steps the camera is within a hair of it.
  gs->player.pos = Vec2(4.0, -1.0);
  for (int i = 0; i < 256; ++i) {
    Advance(world_test::kStep);
    UpdateCamera(*gs);
  }
  EXPECT_NEAR(gs->camera.x, 4.0, 0.01);
  EXPECT_NEAR(gs->camera.y, -1.0, 0.01);
  EXPECT_LT(gs->camera.x, 4.0);  // approaches without passing
}

}  // namespace
