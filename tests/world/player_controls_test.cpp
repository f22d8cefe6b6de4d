// SPDX-License-Identifier: GPL-3.0-or-later
// The player's keys: walking, jumping, air control, the pause menu, leaving after the end of
// the hunt, and the map jump to the next level.
#include "engine/keys.h"

#include "engine/input.h"
#include "world/entities.h"
#include "world/level_loader.h"
#include "world/line_map.h"
#include "world/physics.h"
#include "world/player.h"
#include "world/world_update.h"
#include "world_fixture.h"

namespace world_test {
namespace {

class PlayerTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    gs->player.pos = Vec2(0, 0);
    gs->health = 1.0f;
    gs->lives = 3;
  }
  void Press(int key, bool down = true) { SetKey(keys, key, down); }
  // The player's update on the keys held now.
  void Update() {
    TakeKeys();
    UpdatePlayer(*gs);
  }
  // One step of the player: keys, then the world.
  void Frame() {
    Advance(kStep);
    Update();
    UpdateWorld(*gs);
  }
  bool Asked(WorldEventKind kind) const {
    for (const WorldEvent& e : gs->events)
      if (e.kind == kind) return true;
    return false;
  }
};

TEST_F(PlayerTest, WalkingAcceleratesCapsAndTurns) {
  Press(KEY_RIGHT);
  Update();
  EXPECT_FLOAT_EQ(gs->player.vel.x, 0.226f);
  EXPECT_EQ(gs->player.facing, 1);
  EXPECT_FLOAT_EQ(gs->player.animPhase, static_cast<float>(kStep * 8));
  Update();
  Update();
  EXPECT_FLOAT_EQ(gs->player.vel.x, 0.452f) << "capped";
  Press(KEY_RIGHT, false);
  Press(KEY_LEFT);
  Update();
  EXPECT_FLOAT_EQ(gs->player.vel.x, 0.226f);
  EXPECT_EQ(gs->player.facing, 0);

  // On a floor, friction keeps the running speed below the cap.
  AddSegment(*gs, Vec2(-50, 0), Vec2(50, 0));
  gs->player.pos = Vec2(0, 0.001f);
  for (int i = 0; i < 64; ++i) Frame();
  EXPECT_LT(gs->player.vel.x, 0.0f);
  EXPECT_GT(gs->player.vel.x, -0.452f);
  EXPECT_LT(gs->player.pos.x, -0.1f);

  // A locked hunter does not walk, but still turns round.
  gs->controlLock = 1;
  gs->player.vel = Vec2(0, 0);
  Press(KEY_LEFT, false);
  Press(KEY_RIGHT);
  Update();
  EXPECT_EQ(gs->player.vel.x, 0.0f);
  EXPECT_EQ(gs->player.facing, 1);
}

TEST_F(PlayerTest, JumpingNeedsStillFeetAndAFreeHeadAndLeavesOnlyBrakingInTheAir) {
  AddSegment(*gs, Vec2(-50, 0), Vec2(50, 0));
  gs->player.pos = Vec2(0, 0.001f);
  for (int i = 0; i < 8; ++i) Frame();  // settle
  ASSERT_EQ(gs->player.vel.y, 0.0f);

  gs->headBumped = 1;
  Press(KEY_UP);
  Update();
  EXPECT_EQ(gs->player.vel.y, 0.0f) << "a bumped head does not jump";
  gs->headBumped = 0;

  Press(KEY_RIGHT);
  Frame();
  EXPECT_GT(gs->player.pos.y, 0.001f);
  EXPECT_FLOAT_EQ(gs->jumpStartedAt, static_cast<float>(WorldTime(*gs)));
  // Within 0.26 s of the jump the arrows still push; later only a reversal brakes.
  for (int i = 0; i < 33; ++i) Frame();  // 0.26 s is 33.3 steps
  const float vx = gs->player.vel.x;
  EXPECT_GT(vx, 0.3f);
  EXPECT_EQ(gs->player.animPhase, 1.25f);
  Frame();
  EXPECT_NEAR(gs->player.vel.x, vx, 1e-3f) << "RIGHT no longer pushes in the air";
  Press(KEY_RIGHT, false);
  Press(KEY_LEFT);
  const float before = gs->player.vel.x;
  Update();
  EXPECT_FLOAT_EQ(gs->player.vel.x, before * 0.8f);

  // Held UP jumps again at the first step after landing.
  Press(KEY_LEFT, false);
  int jumps = 0;
  float lastStart = gs->jumpStartedAt;
  for (int i = 0; i < 400; ++i) {
    Frame();
    if (gs->jumpStartedAt != lastStart) ++jumps;
    lastStart = gs->jumpStartedAt;
  }
  EXPECT_GE(jumps, 2);
}

TEST_F(PlayerTest, PauseMenuTogglesWithDebounceAndConfirmsOrSwitches) {
  Press('P');
  Update();
  EXPECT_EQ(gs->paused, 1);
  Update();
  EXPECT_EQ(gs->paused, 1) << "held P waits 0.3 s";
  Press('P', false);

  // Walking keys do nothing while paused; an arrow switches the selection.
  Advance(0.3 + kStep);
  Press(KEY_RIGHT);
  Update();
  EXPECT_EQ(gs->player.vel.x, 0.0f);
  EXPECT_EQ(gs->pauseSelection, 1);
  Press(KEY_RIGHT, false);

  // ENTER on "Run Away" leaves; ENTER and an arrow in one frame both act.
  Advance(0.3 + kStep);
  Press(KEY_ENTER);
  Press(KEY_DOWN);
  Update();
  EXPECT_EQ(gs->leaveLevel, 1);
  EXPECT_EQ(gs->paused, 0);
  EXPECT_EQ(gs->pauseSelection, 1) << "cleared, then flipped by the arrow";
}

TEST_F(PlayerTest, AfterTheEndOnlyTheLeaveKeysWorkAndOnlyOnceTheLockIsOver) {
  gs->gameOver = 1;
  gs->inputLockUntil = static_cast<float>(WorldTime(*gs) + 3.0);
  Press(KEY_RIGHT);
  Press(KEY_SPACE);
  gs->shells = 5;
  Update();
  EXPECT_EQ(gs->leaveLevel, 0);
  EXPECT_EQ(gs->player.vel.x, 0.0f);
  EXPECT_EQ(gs->shells, 5);
  Advance(3.0);
  Update();
  EXPECT_EQ(gs->leaveLevel, 0) << "the lock ends strictly after 3 s";
  Advance(kStep);
  Update();
  EXPECT_EQ(gs->leaveLevel, 1);
}

// Two small levels that lead into each other; the second map has its jump point elsewhere.
class MapJumpTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    const std::string line = WriteFile("line.obj",
                                       "v -5 0 0\nv 5 0 0\nv 5 0 1\nf 1/1/1 2/1/1 3/1/1\n");
    next = WriteFile("next.eff", "lineMap = \"" + line + "\"\nbackground = \"" + line +
                                     "\"\nplayer {\nposition = \"2,0.001\"\n}\n"
                                     "camera {\nlimit_left = -9\nlimit_right = 9\n}\n"
                                     "powerUps {\nnumShells = 1\nshell_0 = \"3,0\"\n}\n");
    first = WriteFile("first.eff", "lineMap = \"" + line +
                                       "\"\nplayer {\nposition = \"0,0.001\"\n}\n"
                                       "mapJump {\nfilename = \"" + next +
                                       "\"\nposition = \"1,0\"\n}\n"
                                       "zombieZones {\nnumZones = 1\nzone_0 {\nnumZombies = 2\n"
                                       "position = \"4,0\"\nradius = \"0.1,0\"\n}\n}\n");
    LoadLevel(*gs, first);
  }
  std::string first, next;
};

TEST_F(MapJumpTest, JumpingAtThePointAsksForTheNextLevelWhichTheShellLoadsBeforeTheNextStep) {
  for (int i = 0; i < 8; ++i) Frame();
  gs->shells = 7;
  gs->health = 0.6f;
  gs->player.pos = Vec2(1.04f, 0.001f);
  Press(KEY_UP);
  Frame();
  EXPECT_EQ(gs->mapJump.pending, 1) << "the jump starts here";
  EXPECT_TRUE(Asked(EVENT_MAP_JUMP)) << "the shell is asked for the next map";
  EXPECT_EQ(count(gs->zombies), 2u) << "the step itself loads nothing";
  EXPECT_EQ(TakeMapJump(*gs), 1);
  EXPECT_EQ(gs->mapJump.pending, 0);
  EXPECT_EQ(gs->mapFile, next);
  EXPECT_EQ(count(gs->zombies), 0u) << "the old level is gone";
  EXPECT_EQ(count(gs->powerUps), 1u);
  EXPECT_EQ(gs->mapJump.fileName, "");
  EXPECT_FLOAT_EQ(gs->player.pos.x, 2.0f);
  EXPECT_EQ(gs->respawnPoint.x, 2.0f);
  EXPECT_EQ(gs->camera.x, 2.0);
  EXPECT_EQ(gs->controlLock, 1);
  EXPECT_EQ(gs->shells, 7);
  EXPECT_EQ(gs->health, 0.6f);
  Press(KEY_UP, false);
  Press(KEY_RIGHT);
  Advance(kStep);
  Update();
  EXPECT_EQ(gs->player.vel.x, 0.0f) << "arrives unable to walk";
  UpdateWorld(*gs);
  Frame();
  Frame();
  EXPECT_EQ(gs->controlLock, 0) << "cleared by touching the ground";
  EXPECT_GT(gs->player.vel.x, 0.0f);
}

TEST_F(MapJumpTest, NoJumpAwayFromThePointOrToAnEmptyFileName) {
  for (int i = 0; i < 8; ++i) Frame();
  struct Case {
    const char* what;
    float x;
    bool named;
  };
  const Case cases[] = {{"0.06 away", 1.06f, true}, {"no file name", 1.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.named) gs->mapJump.fileName.clear();
    gs->player.pos = Vec2(c.x, 0.001f);
    gs->player.vel = Vec2(0, 0);
    Press(KEY_UP);
    Update();
    EXPECT_GT(gs->player.vel.y, 0.0f);
    EXPECT_EQ(gs->mapJump.pending, 0);
  }
}

}  // namespace
}  // namespace world_test
