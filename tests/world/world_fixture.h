// SPDX-License-Identifier: GPL-3.0-or-later
// Shared set-up of the world tests: a fresh GameState with its random source seeded and its time
// a second in, the keys of a scripted keyboard turned into the step's actions, and a scratch
// folder for map and OBJ fixtures.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/actions.h"
#include "engine/input.h"
#include "engine/mesh.h"
#include "engine/random.h"
#include "world/game_state.h"
#include "world/world_time.h"

namespace world_test {

// The world's one step length: every rate moves by this much of a second per step.
constexpr double kStep = WORLD_STEP;

class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateMeshTable();
    gs = std::make_unique<GameState>();
    gs->random = SeededRandom(12345);
    UseKeyTable(&keys);
    // A second and a step into the hunt, so that no deadline of 0 is still ahead.
    Advance(1.0);
    Advance(kStep);
  }
  void TearDown() override {
    UseKeyTable(nullptr);
    gs.reset();
    CreateMeshTable();
  }

  // Moves the world's time `dt` seconds on (a whole number of steps), as the steps in between
  // would; nothing else moves.
  void Advance(double dt) { gs->steps += static_cast<std::uint64_t>(std::llround(dt / WORLD_STEP)); }

  // The world's time now.
  double Now() const { return WorldTime(*gs); }

  // The keys held on the scripted keyboard become this step's actions, pressed where they were
  // up in the step before, as the hunt's input makes them.
  void TakeKeys() {
    unsigned char live[ACTION_COUNT];
    LiveActions(live);
    for (int a = 0; a < ACTION_COUNT; ++a) {
      gs->actions.pressed[a] = live[a] && !gs->actions.down[a];
      gs->actions.down[a] = live[a];
    }
  }

  // A fixture file in a per-test scratch folder; returns its path.
  std::string WriteFile(const std::string& name, const std::string& text) {
    const std::string path = ScratchDir() + "/" + name;
    std::ofstream out(path, std::ios::binary);
    out << text;
    return path;
  }

  std::string ScratchDir() {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string leaf = std::string("gm_world_") + info->test_suite_name() + "_" + info->name();
    for (char& c : leaf)
      if (c == '/') c = '_';
    const std::string dir = ::testing::TempDir() + leaf;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return dir;
  }

  std::unique_ptr<GameState> gs;
  KeyTable keys;
};

}  // namespace world_test
