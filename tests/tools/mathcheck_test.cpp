// SPDX-License-Identifier: GPL-3.0-or-later
// mathcheck prints its listing byte for byte, then waits for a key without hanging off a terminal.
#include <string>

#include <gtest/gtest.h>

#include "run_program.h"

namespace {

// The listing, worked out by hand from the library's rules: identity, its rigid inverse with
// negative-zero translation, the turned point, its unit vector, a dot and a cross product, and
// the record sizes.
std::string ExpectedListing() {
  const char* lines[] = {
      "(0 ) 1", "(1 ) 0", "(2 ) 0", "(3 ) 0", "(4 ) 0", "(5 ) 1", "(6 ) 0", "(7 ) 0",
      "(8 ) 0", "(9 ) 0", "(10) 1", "(11) 0", "(12) 0", "(13) 0", "(14) 0", "(15) 1",
      "",
      "(0 ) 1", "(1 ) 0", "(2 ) 0", "(3 ) 0", "(4 ) 0", "(5 ) 1", "(6 ) 0", "(7 ) 0",
      "(8 ) 0", "(9 ) 0", "(10) 1", "(11) 0", "(12) -0", "(13) -0", "(14) -0", "(15) 1",
      "",
      "x: 10, y: 1, z: -1",
      "x: 0.9901476, y: 0.09901476, z: -0.09901476",
      " 1",
      "x: 1, y: -0, z: 10",
      " 64", " 8", " 12", " 16",
  };
  std::string out;
  for (const char* line : lines) out += std::string(line) + "\r\n";
  return out;
}

TEST(Mathcheck, PrintsTheListingAndEndsOnEndOfInput) {
  const ProgramRun run = RunProgram(ToolPath("mathcheck") + " </dev/null");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, ExpectedListing());
}

TEST(Mathcheck, AnyWayOfGivingNoTerminalEndsTheWait) {
  // A byte on a pipe, a closed input, and a pipe that ends without a byte.
  const std::string inputs[] = {"printf x | ", "exec 0<&-; ", "true | "};
  for (const std::string& in : inputs) {
    const ProgramRun run = RunProgram(in + ToolPath("mathcheck"));
    EXPECT_EQ(run.status, 0) << in;
    EXPECT_EQ(run.output, ExpectedListing()) << in;
  }
}

}  // namespace
