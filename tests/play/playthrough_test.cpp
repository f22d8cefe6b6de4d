// SPDX-License-Identifier: GPL-3.0-or-later
// The whole game without a window: the shipped maps from the first to the boss, played by a key
// script that steers the hunter the way a player would (walk, jump, shoot what comes, page the
// dialog, jump at the map's door, fight Vexil), through the game's own fixed step. The keys of
// every step are recorded the way `--record` does it, and the recording is then replayed by the
// real game in a fresh process, which must end on exactly the same line.
//
// The script finds its way with the route planner that the test player (tools/playbot) uses too:
// every floor of a map, and the floors one move (a walk, a drop, a jump with or without a run-up)
// leads to, simulated with the game's own physics step on a scratch copy of the level. The hunter then walks to a move's start, presses
// its keys, and plans again wherever he lands, so bites, shoves and blasts only cost detours.
#include <gtest/gtest.h>

#include <unistd.h>

#include "engine/keys.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/file_write.h"
#include "engine/actions.h"
#include "engine/input.h"
#include "engine/mesh.h"
#include "hunt/hunt.h"
#include "hunt/step_input.h"
#include "world/actor.h"
#include "world/camera.h"
#include "world/dialog.h"
#include "world/step_rules.h"
#include "world/entities.h"
#include "world/game_state.h"
#include "world/level_loader.h"
#include "world/physics.h"
#include "world/player.h"
#include "world/world_step.h"
#include "world/world_update.h"

#include "route/route_planner.h"
#include "run_program.h"

#include "shipped_maps_fixture.h"

namespace {

constexpr double kStep = WORLD_STEP;
constexpr int kStepsPerSecond = 128;
constexpr float kArrive = ROUTE_ARRIVE;  // how near a spot counts as standing on it

// What the script saw on its way.
struct Log {
  int levelsLoaded = 0;
  int pickups = 0;
  int deaths = 0;
  float walked = 0.0f;
  int bossHits = 0;
  std::vector<std::string> maps;
};

// Played from the keyboard, or from a fake gamepad (stick, A to jump, X to fire and page).
class PlaythroughTest : public gm_test::ShippedMapsTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    SetUpShippedMaps(7);
    UseKeyTable(&keys_);
    pad_ = GetParam();
    padState_.connected = pad_;
    UsePadTable(&padState_);
  }
  void TearDown() override {
    UseKeyTable(nullptr);
    UsePadTable(nullptr);
    ShippedMapsTest::TearDown();
  }

  // One step of the hunt through the game's own step function, on the keys the script holds,
  // recorded as `--record` records them.
  void Frame() {
    GameState& gs = *gs_;
    const std::string map = gs.mapFile;
    const int shells = gs.shells;
    const float bossHealth = gs.bossHealth;
    const float x = gs.player.pos.x;
    const int8_t lives = gs.lives;
    const int lying = Lying();
    unsigned char live[ACTION_COUNT];
    LiveActions(live);
    WorldStep(gs, NextStepActions(input_, gs.steps + 1, live));
    if (gs.mapJump.pending) TakeMapJump(gs);
    if (gs.mapFile != map) {
      OnLevelLoaded(gs.mapFile);
      return;
    }
    if (gs.shells < shells && gs.bossHealth < bossHealth) ++log_.bossHits;
    if (gs.lives < lives) {
      ++log_.deaths;
      move_ = -1;
    } else {
      log_.walked += std::fabs(gs.player.pos.x - x);
    }
    log_.pickups += lying - Lying();
  }

  // The power-ups still lying where the map put them.
  int Lying() {
    int n = 0;
    forEach(gs_->powerUps, [&n](void* d) { n += static_cast<PowerUp*>(d)->taken == 0; });
    return n;
  }

  void OnLevelLoaded(const std::string& map) {
    ++log_.levelsLoaded;
    log_.maps.push_back(map);
    BuildRoutes(planner_, map);
    move_ = -1;
  }

  void Keys(int dir, bool up, bool space) {
    if (pad_) {
      padState_.stickX = static_cast<float>(dir);
      padState_.buttons[PAD_A] = up;
      padState_.buttons[PAD_X] = space;
      return;
    }
    for (int k : {KEY_LEFT, KEY_RIGHT, KEY_UP, KEY_SPACE, KEY_ENTER})
      SetKey(keys_, k, false);
    if (dir < 0) SetKey(keys_, KEY_LEFT, true);
    if (dir > 0) SetKey(keys_, KEY_RIGHT, true);
    SetKey(keys_, KEY_UP, up);
    SetKey(keys_, KEY_SPACE, space);
  }

  // A live zombie (or missile) the shotgun would reach in the facing direction, on this level.
  bool TargetAhead() {
    const Actor& p = gs_->player;
    const float dir = p.facing ? 1.0f : -1.0f;
    bool seen = false;
    forEach(gs_->zombies, [&](void* d) {
      const Actor& z = *static_cast<Actor*>(d);
      const float dx = (z.pos.x - p.pos.x) * dir;
      if (z.life > 0 && dx > 0 && dx < 0.9f && std::fabs(z.pos.y - p.pos.y) < 0.1f) seen = true;
    });
    return seen;
  }

  // A zombie close behind, worth turning round for; its direction, or 0.
  int ZombieBehind() {
    const Actor& p = gs_->player;
    const float dir = p.facing ? 1.0f : -1.0f;
    int turn = 0;
    forEach(gs_->zombies, [&](void* d) {
      const Actor& z = *static_cast<Actor*>(d);
      const float dx = (z.pos.x - p.pos.x) * dir;
      if (z.life > 0 && dx < 0 && dx > -0.4f && std::fabs(z.pos.y - p.pos.y) < 0.1f)
        turn = -static_cast<int>(dir);
    });
    return turn;
  }

  // Walks to x on the ground: pushes while far, lets friction stop him near it.
  // True once he stands there.
  bool WalkTo(float x, bool fire) {
    const Actor& p = gs_->player;
    const float dx = x - p.pos.x;
    int dir = 0;
    if (std::fabs(dx) > kArrive) dir = dx > 0 ? 1 : -1;
    if (std::fabs(dx) < 0.08f && std::fabs(p.vel.x) > 0.1f) dir = 0;  // coast in
    Keys(dir, false, fire);
    return std::fabs(dx) <= kArrive && std::fabs(p.vel.x) < 0.02f && p.vel.y == 0;
  }

  // The script's decision for the next frame.
  void Decide() {
    GameState& gs = *gs_;
    Actor& p = gs.player;
    if (gs.dialog.active) {  // read every page
      Keys(0, false, !SpaceHeld());
      return;
    }
    const bool grounded = p.vel.y == 0 && !gs.controlLock;
    if (move_ >= 0) {  // a move in progress
      RunMove();
      return;
    }
    if (!grounded) {
      Keys(0, false, false);
      return;
    }
    const bool fire = TargetAhead();
    if (!fire) {
      const int turn = ZombieBehind();
      if (turn != 0) {
        Keys(turn, false, false);
        return;
      }
    }
    if (gs.dialog.finished && gs.bossFightActive && count(gs.bosses) > 0) {
      Fight();
      return;
    }
    // The goal: the door, or on the last map the spot whose dialog starts the fight.
    Vec2 goal = gs.mapJump.pos;
    if (gs.mapJump.fileName.empty()) {
      if (gs.dialog.lineCount <= 0) return;
      goal = Vec2(gs.dialog.pos.x, gs.dialog.pos.y + 0.005f);
    }
    const int here = FloorUnder(planner_, p.pos);
    const int target = FloorUnder(planner_, goal);
    // Stuck (standing on a ledge's far margin against its own wall, say): hop towards the goal.
    if (Stuck() || here < 0 || target < 0) {
      hops_ += 1;
      const int toward = goal.x > p.pos.x ? 1 : -1;
      edge_ = RouteEdge{here, p.pos.x, RouteMove{hops_ % 2 ? toward : -toward, 0, true, 40}, -1};
      move_ = 0;
      stuckSince_ = frame_;
      stuckAt_ = p.pos;
      RunMove();
      return;
    }
    if (here == target) {
      const bool there = WalkTo(goal.x, fire);
      // At the door: jump through it.
      if (there && !gs.mapJump.fileName.empty() && std::fabs(goal.x - p.pos.x) < 0.04f)
        Keys(0, true, false);
      return;
    }
    RouteEdge e;
    const bool planned = FirstMove(planner_, here, target, p.pos.x, e);
    if (!planned) {
      Keys(goal.x > p.pos.x ? 1 : -1, false, fire);
      return;
    }
    if (WalkTo(e.x, fire)) {
      edge_ = e;
      move_ = 0;
      RunMove();
    }
  }

  void RunMove() {
    const RouteMove& m = edge_.move;
    const Actor& p = gs_->player;
    const bool held = move_ < m.runUp + m.holdFrames;
    Keys(held ? m.dir : 0, m.jump && move_ == m.runUp, false);
    ++move_;
    if (move_ > m.runUp + 4 && p.vel.y == 0 && (!held || FloorUnder(planner_, p.pos) == edge_.to))
      move_ = -1;  // landed: plan again from here
    if (move_ > 4 * kStepsPerSecond) move_ = -1;
  }

  bool SpaceHeld() { return pad_ ? padState_.buttons[PAD_X] != 0 : KeyDown(KEY_SPACE) != 0; }

  // No headway for two seconds while the script wants to go somewhere.
  bool Stuck() {
    const Vec2 p = gs_->player.pos;
    if (std::fabs(p.x - stuckAt_.x) > 0.05f || std::fabs(p.y - stuckAt_.y) > 0.05f) {
      stuckAt_ = p;
      stuckSince_ = frame_;
    }
    return frame_ - stuckSince_ > 2 * kStepsPerSecond;
  }

  // Stand just left of Vexil, facing him, and shoot whenever he is level with the hunter: his
  // missiles fly outwards from 0.31 beside him, so close by they pass over and away.
  void Fight() {
    GameState& gs = *gs_;
    const Actor& p = gs.player;
    const Actor& b = *ActorAt(first(gs.bosses));
    float x = std::fmin(b.pos.x - 0.15f, 11.0f);  // never towards the pit beyond the arena
    const float dx = x - p.pos.x;
    const bool level = std::fabs(b.pos.y - p.pos.y) < 0.2f;
    if (std::fabs(dx) > 0.08f) {
      Keys(dx > 0 ? 1 : -1, false, level && p.facing == 1 && b.pos.x > p.pos.x);
    } else if (p.facing != 1) {
      Keys(1, false, false);
    } else {
      Keys(0, false, level && b.pos.x > p.pos.x);
    }
  }

  // Begins the hunt on `start` as every hunt does; the script then steps its world itself, one
  // step at a time, through the same step input and step function, until the game is over or
  // ten minutes have passed. The frames played (-1 when the first map did not load), and the
  // dialogs read to the end.
  int PlayHunt(const HuntStart& start, Demo* record, int& dialogsFinished) {
    Hunt hunt;
    if (!BeginHunt(hunt, start, record, nullptr)) return -1;
    gs_ = std::move(hunt.world);
    input_ = hunt.input;
    GameState& gs = *gs_;
    log_.maps.push_back(gs.mapFile);
    BuildRoutes(planner_, gs.mapFile);
    int frames = 0;
    dialogsFinished = 0;
    const int kFrameBudget = kStepsPerSecond * 600;
    while (!gs.gameOver && frames < kFrameBudget) {
      Decide();
      const std::uint8_t finished = gs.dialog.finished;
      Frame();
      if (!finished && gs.dialog.finished) ++dialogsFinished;
      ++frames;
      frame_ = frames;
    }
    return frames;
  }

  KeyTable keys_;
  bool pad_ = false;
  PadState padState_;
  StepInput input_;
  RoutePlanner planner_;
  RouteEdge edge_{};
  int move_ = -1;
  int frame_ = 0;
  int hops_ = 0;
  int stuckSince_ = 0;
  Vec2 stuckAt_;
  Log log_;
};

TEST_P(PlaythroughTest, FromTheFirstMapToVexilsDeath) {
  HuntStart start;
  start.seed = 7;
  start.difficulty = 0;
  start.map = "data/maps/untitled.eff";
  Demo demo;
  int dialogsFinished = 0;
  const int frames = PlayHunt(start, &demo, dialogsFinished);
  ASSERT_GE(frames, 0) << "the shipped maps are missing";
  GameState& gs = *gs_;
  std::string where;
  for (const std::string& m : log_.maps) where += m + " ";
  std::printf("played %d frames: walked %.1f, %d zombies shot, %d power-ups, %d deaths, %d boss hits, "
              "health %.2f, infection %.3f\n",
              frames, log_.walked, gs.kills, log_.pickups, log_.deaths, log_.bossHits,
              gs.health, gs.infection);
  SCOPED_TRACE("maps: " + where + "; at " + std::to_string(gs.player.pos.x) + "," +
               std::to_string(gs.player.pos.y) + " after " + std::to_string(frames) +
               " frames, " + std::to_string(log_.deaths) + " deaths");

  EXPECT_GT(log_.walked, 20.0f) << "the hunter walked the maps";
  EXPECT_GE(gs.kills, 3) << "zombies fell to the hunter's weapons";
  EXPECT_GE(log_.pickups, 1) << "power-ups were taken";
  ASSERT_EQ(log_.levelsLoaded, 2) << "two map jumps: the catacombs, then the chapel";
  EXPECT_EQ(log_.maps[1], "data/maps/catacombs.eff");
  EXPECT_EQ(log_.maps[2], "data/maps/chapel.eff");
  EXPECT_EQ(dialogsFinished, 2) << "Mara's and the Reverend's dialogs were read to the end";
  EXPECT_EQ(gs.bossFightActive, 1);
  EXPECT_GT(log_.bossHits, 0) << "the shotgun hurt Vexil";
  EXPECT_EQ(gs.bossDead, 1);
  EXPECT_LT(gs.bossHealth, 0.0f) << "killed by the hunter's weapons, not by a fall";
  EXPECT_EQ(gs.gameOver, 1);
  EXPECT_LT(log_.deaths, 3);

  // The recording, replayed by the game itself with no window, ends on the same line.
  demo.steps = gs.steps;
  const std::string file = ::testing::TempDir() + "gm_playthrough_" + std::to_string(getpid()) + ".demo";
  ASSERT_TRUE(WriteFileReplacing(file, DemoText(demo)));
  const ProgramRun replay = RunProgram("cd '" GM_SOURCE_DIR "' && '" GM_BINARY_DIR
                                       "/bin/ghoulmarch' --play '" + file + "' --headless");
  std::remove(file.c_str());
  EXPECT_EQ(replay.status, 0);
  EXPECT_EQ(replay.output, HuntSummary(gs) + "\n");
  EXPECT_NE(replay.output.find("map=chapel.eff"), std::string::npos);
  EXPECT_NE(replay.output.find("boss=dead"), std::string::npos);

  // Leaving the hunt frees the level the way the end of a hunt does; nothing stays behind.
  FreeLevel(gs);
  EXPECT_EQ(gs.segmentCount, 0);
  EXPECT_EQ(count(gs.zombies) + count(gs.projectiles) + count(gs.effects) + count(gs.npcs) +
                count(gs.bosses) + count(gs.powerUps),
            0u);
}

// The example map of docs/maps.md, as the map maker makes it, played by the same script from its
// gate through the door into the vault and to Vexil's death.
TEST_P(PlaythroughTest, TheDocumentedExampleFromItsGateToVexilsDeath) {
  char tmpl[] = "/tmp/gm_example_XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string dir = tmpl;
  for (const char* map : {"gate", "vault"}) {
    const ProgramRun made = RunProgram("'" GM_BINARY_DIR "/bin/ghoulmarch-mapmaker' '" GM_SOURCE_DIR
                                       "/docs/maps/" + std::string(map) + ".txt' -o '" + dir + "'");
    ASSERT_EQ(made.status, 0) << map;
  }
  HuntStart start;
  start.seed = 7;
  start.map = dir + "/gate.eff";
  int dialogsFinished = 0;
  const int frames = PlayHunt(start, nullptr, dialogsFinished);
  ASSERT_GE(frames, 0);
  GameState& gs = *gs_;
  SCOPED_TRACE("at " + std::to_string(gs.player.pos.x) + "," + std::to_string(gs.player.pos.y) +
               " after " + std::to_string(frames) + " frames on " + gs.mapFile);
  ASSERT_EQ(log_.levelsLoaded, 1) << "the door leads into the vault";
  EXPECT_EQ(log_.maps[1], dir + "/vault.eff");
  EXPECT_EQ(dialogsFinished, 2) << "Mara's and the Reverend's dialogs";
  EXPECT_EQ(gs.bossDead, 1);
  EXPECT_EQ(gs.gameOver, 1);
  EXPECT_LT(log_.deaths, 3);
  FreeLevel(gs);
  RunProgram("rm -rf '" + dir + "'");
}

INSTANTIATE_TEST_SUITE_P(KeysAndPad, PlaythroughTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) {
                           return i.param ? std::string("Gamepad") : std::string("Keyboard");
                         });

}  // namespace
