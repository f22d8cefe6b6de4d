// SPDX-License-Identifier: GPL-3.0-or-later
// The camera: easing towards the player by the step's length, its four limits, and the
// framing of Vexil's fight.
#include <gtest/gtest.h>

#include <cmath>

#include "world/boss.h"
#include "world/camera.h"
#include "world/entities.h"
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

TEST_F(WorldTest, DuringTheFightTheCameraFramesTheHunterAndVexilTogether) {
  gs->camera.limitLeft = gs->camera.limitBottom = -100;
  gs->camera.limitRight = gs->camera.limitTop = 100;
  gs->camera.center = -25;
  Actor* boss = AddBoss(*gs, 10.0f, 0.0f);
  const struct {
    const char* what;
    float hunterX, bossX, bossY;
    std::uint8_t fight, dead;
    float wantX;       // where the camera settles; NAN: between the two
    bool bossHeadShown;
  } cases[] = {
      {"before the fight, on the hunter", 8.8f, 10.0f, 0.0f, 0, 0, 8.8f, false},
      {"near: between them", 8.8f, 10.0f, 0.0f, 1, 0, NAN, true},
      {"high in his hop: his head in the picture", 8.8f, 10.3f, 0.35f, 1, 0, NAN, true},
      {"too high for both: the hunter's feet first", 8.8f, 10.3f, 0.9f, 1, 0, NAN, false},
      {"far: the hunter stays in the picture", 5.0f, 10.0f, 0.0f, 1, 0, 5.0f + 0.77f, false},
      {"after his death, on the hunter", 8.8f, 10.0f, 0.0f, 1, 1, 8.8f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    gs->player.pos = Vec2(c.hunterX, 0.0f);
    boss->pos = Vec2(c.bossX, c.bossY);
    gs->bossFightActive = c.fight;
    gs->bossDead = c.dead;
    SetCameraOnPlayer(*gs);
    // Eased: the first step moves it a little way only.
    const double before = gs->camera.x;
    UpdateCamera(*gs);
    EXPECT_LT(std::fabs(gs->camera.x - before), 0.05);
    for (int i = 0; i < 128 * 4; ++i) UpdateCamera(*gs);
    const double wantX = std::isnan(c.wantX) ? (c.hunterX + c.bossX) / 2.0 : c.wantX;
    EXPECT_NEAR(gs->camera.x, wantX, 0.01);
    // In the picture: the hunter's feet above the HUD; Vexil's head below the top.
    const double lift = gs->camera.center / 100.0;
    EXPECT_GE(0.0 - gs->camera.y + lift, -(CAMERA_HALF_VIEW_Y - CAMERA_HUD_COVER) - 0.01);
    if (c.bossHeadShown) {
      EXPECT_LE(c.bossY + 2 * BOSS_HALF_WIDTH - gs->camera.y + lift, CAMERA_HALF_VIEW_Y + 0.02);
      EXPECT_LE(std::fabs(c.bossX - gs->camera.x), CAMERA_HALF_VIEW_X);
    }
  }
}

}  // namespace
