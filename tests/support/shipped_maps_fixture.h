// SPDX-License-Identifier: GPL-3.0-or-later
// Set-up shared by the tests that play the shipped maps headless: run from the source folder
// (where "data/" lies), the fake timer at 100 s, a seeded random source and a fresh mesh table.
//
//   SetUpShippedMaps(seed)   call from the test's SetUp
//   TearDown()               drops the game state and the meshes, puts timer and folder back
//   Advance(dt)              the next frame dt seconds on; gs_'s clock reads exactly dt
//   gs_                      the game state, made by the test
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/clock.h"
#include "engine/mesh.h"
#include "engine/random.h"
#include "fake_timer.h"
#include "world/game_state.h"

namespace gm_test {

class ShippedMapsTest : public ::testing::Test {
 protected:
  void SetUpShippedMaps(double seed) {
    saved_ = std::filesystem::current_path();
    std::filesystem::current_path(GM_SOURCE_DIR);
    InstallFakeTimer(100.0);
    SeedRandom(seed);
    CreateMeshTable();
  }
  void TearDown() override {
    gs_.reset();
    CreateMeshTable();
    RemoveFakeTimer();
    std::filesystem::current_path(saved_);
  }

  void Advance(double dt) {
    FakeTime() += dt;
    NextFrame();
    Update(gs_->clock);
  }

  std::unique_ptr<GameState> gs_;

 private:
  std::filesystem::path saved_;
};

}  // namespace gm_test
