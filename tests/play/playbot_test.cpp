// SPDX-License-Identifier: GPL-3.0-or-later
// The human-like test player runs: a couple of seeds headless, one line per death, the tally and
// "finished K of N" last; bad arguments and a missing data folder are refused. How often it
// finishes is a measurement (playbot --seeds 50), not something to assert here.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "run_program.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(Playbot, PlaysTwoSeedsAndSaysHowManyItFinished) {
  const ProgramRun run = RunProgram("cd '" GM_SOURCE_DIR "' && '" GM_BINARY_DIR
                                    "/bin/playbot' --difficulty hard --seeds 2");
  ASSERT_EQ(run.status, 0) << run.output;
  const std::vector<std::string> lines = Lines(run.output);
  ASSERT_FALSE(lines.empty());
  EXPECT_TRUE(std::regex_match(lines.back(), std::regex("finished [0-2] of 2"))) << lines.back();
  const std::regex death("death: seed=[12] map=(untitled|catacombs|chapel)\\.eff x=-?[0-9]+\\.[0-9]{2} "
                         "cause=(pit|fall|bites|missile|blast|infection)");
  int deaths = 0;
  for (const std::string& line : lines) deaths += std::regex_match(line, death) ? 1 : 0;
  // Three lives a hunt: at most three deaths each, and each one counted in the tally.
  EXPECT_LE(deaths, 6);
  if (deaths > 0) {
    EXPECT_NE(run.output.find(std::to_string(deaths) + " deaths\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("deaths by place:\n"), std::string::npos);
    EXPECT_NE(run.output.find("deaths by cause:\n"), std::string::npos);
  }
}

TEST(Playbot, RefusesBadArgumentsAndAMissingDataFolder) {
  const char* bad[] = {"", "--difficulty easy", "--seeds 2", "--difficulty nightmare --seeds 2",
                       "--difficulty easy --seeds -1", "--difficulty easy --seeds two",
                       "--difficulty easy --seeds 2 --fast 1", "--difficulty easy --seeds"};
  for (const char* args : bad) {
    SCOPED_TRACE(args);
    const ProgramRun run = RunProgram("cd '" GM_SOURCE_DIR "' && '" GM_BINARY_DIR
                                      "/bin/playbot' " + std::string(args) + " 2>&1");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.output.rfind("usage: playbot", 0), 0u) << run.output;
  }
  const ProgramRun away = RunProgram("cd / && '" GM_BINARY_DIR "/bin/playbot' --difficulty easy --seeds 1 2>&1");
  EXPECT_EQ(away.status, 1);
  EXPECT_EQ(away.output, "playbot: data/maps/untitled.eff is missing (run playbot in the repository root)\n");
}

}  // namespace
