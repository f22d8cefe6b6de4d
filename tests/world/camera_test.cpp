// SPDX-License-Identifier: GPL-3.0-or-later
// The camera: easing towards the player by the frame time, and its four limits.
#include <gtest/gtest.h>

#include "world/camera.h"
#include "world_fixture.h"

namespace {

using world_test::WorldTest;

struct CameraCase {
  const char* what;
  double camX, camY;           // camera before the frame
  float playerX, playerY;
  float left, right, bottom, top;
  double dt;                   // the frame's Delta()
  double wantX, wantY;
};

const CameraCase kCases[] = {
    // Inside wide limits the camera closes dt / 0.35 of the way.
    {"eases", 0.0, 0.0, 0.35f, 0.7f, -100, 100, -100, 100, 1.0 / 64, 1.0 / 64, 2.0 / 64},
    {"eases back", 1.0, 1.0, 0.3f, 1.35f, -100, 100, -100, 100, 0.035, 0.93, 1.035},
    {"still frame", 0.5, 0.25, 3.0f, 3.0f, -100, 100, -100, 100, 0.0, 0.5, 0.25},
    // A frame longer than 0.35 s overshoots the player.
    {"long frame", 0.0, 0.0, 1.0f, 0.5f, -100, 100, -100, 100, 0.7, 2.0, 1.0},
    {"left limit", -5.0, 0.0, -5.0f, 0.0f, -1, 10, -10, 10, 1.0 / 64, -1.0, 0.0},
    {"right limit", 20.0, 0.0, 20.0f, 0.0f, -1, 10, -10, 10, 1.0 / 64, 10.0, 0.0},
    {"bottom limit", 0.0, -20.0, 0.0f, -20.0f, -10, 10, -2, 10, 1.0 / 64, 0.0, -2.0},
    {"top limit", 0.0, 20.0, 0.0f, 20.0f, -10, 10, -10, 3, 1.0 / 64, 0.0, 3.0},
    // Crossed pairs: the upper limit is applied last and wins.
    {"crossed x", 0.0, 0.0, 0.0f, 0.0f, 2, 1, -10, 10, 1.0 / 64, 1.0, 0.0},
    {"crossed x, far right", 9.0, 0.0, 9.0f, 0.0f, 2, 1, -10, 10, 1.0 / 64, 1.0, 0.0},
    {"crossed y", 0.0, 0.0, 0.0f, 0.0f, -10, 10, 3, 2, 1.0 / 64, 0.0, 2.0},
    {"crossed y, far down", 0.0, -9.0, 0.0f, -9.0f, -10, 10, 3, 2, 1.0 / 64, 0.0, 2.0},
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
    Advance(c.dt);
    ASSERT_NEAR(Delta(gs->clock), c.dt, 1e-9);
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
  // The player moves away; after two seconds of frames the camera is within a hair of it.
  gs->player.pos = Vec2(4.0, -1.0);
  for (int i = 0; i < 128; ++i) {
    Advance(1.0 / 64);
    UpdateCamera(*gs);
  }
  EXPECT_NEAR(gs->camera.x, 4.0, 0.01);
  EXPECT_NEAR(gs->camera.y, -1.0, 0.01);
  EXPECT_LT(gs->camera.x, 4.0);  // approaches without passing in short frames
}

}  // namespace
