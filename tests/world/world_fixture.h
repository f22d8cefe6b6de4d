// SPDX-License-Identifier: GPL-3.0-or-later
// Shared set-up of the world tests: a fake system timer with exact frame steps, a seeded random
// source, a fresh GameState and a scratch folder for map and OBJ fixtures.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/clock.h"
#include "engine/mesh.h"
#include "engine/random.h"
#include "engine/timer.h"
#include "world/game_state.h"

#include "fake_timer.h"

namespace world_test {

// A power of two, so clock times and steps stay exact.
constexpr double kStep = 1.0 / 64.0;

class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gm_test::InstallFakeTimer(100.0);
    SeedRandom(12345);
    CreateMeshTable();
    gs = std::make_unique<GameState>();
    // The clock renews its step only once its time has passed 0.5 s: start it at 1 s.
    Advance(1.0);
    Advance(kStep);
  }
  void TearDown() override {
    gs.reset();
    CreateMeshTable();
    gm_test::RemoveFakeTimer();
  }

  // Begins the next frame `dt` seconds after the last one; Delta() then reads exactly dt.
  void Advance(double dt) {
    gm_test::FakeTime() += dt;
    NextFrame();
    Update(gs->clock);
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
};

}  // namespace world_test
