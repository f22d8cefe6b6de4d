// SPDX-License-Identifier: GPL-3.0-or-later
// Set-up shared by the tests that play the shipped maps headless: run from the source folder
// (where "data/" lies), with a fresh mesh table.
//
//   SetUpShippedMaps(seed)   call from the test's SetUp; `seed` seeds every world MakeWorld makes
//   MakeWorld()              a fresh gs_, its random source seeded, a second into its time
//   TearDown()               drops the game state and the meshes, puts the folder back
//   Advance(dt)              gs_'s time `dt` seconds on, in whole steps
//   gs_                      the game state
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "engine/mesh.h"
#include "engine/random.h"
#include "world/game_state.h"
#include "world/world_time.h"

namespace gm_test {

class ShippedMapsTest : public ::testing::Test {
 protected:
  void SetUpShippedMaps(double seed) {
    saved_ = std::filesystem::current_path();
    std::filesystem::current_path(GM_SOURCE_DIR);
    seed_ = seed;
    CreateMeshTable();
  }
  void TearDown() override {
    gs_.reset();
    CreateMeshTable();
    std::filesystem::current_path(saved_);
  }

  void MakeWorld() {
    gs_ = std::make_unique<GameState>();
    gs_->random = SeededRandom(seed_);
    Advance(1.0);
  }

  void Advance(double dt) { gs_->steps += static_cast<std::uint64_t>(std::llround(dt / WORLD_STEP)); }

  std::unique_ptr<GameState> gs_;

 private:
  std::filesystem::path saved_;
  double seed_ = 0.0;
};

}  // namespace gm_test
