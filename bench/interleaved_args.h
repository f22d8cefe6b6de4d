// SPDX-License-Identifier: GPL-3.0-or-later
// Default command-line flags for a benchmark that sets contenders side by side.
//
// Interface:
//   InterleavedArgs(argc, argv, repetitions)   argv with "--benchmark_repetitions=N" and
//                        "--benchmark_enable_random_interleaving=true" put in front of the
//                        caller's own flags (a flag given on the command line comes later and
//                        wins). Every repetition of every contender then runs in a random order
//                        among the others, so a busy moment of a shared machine falls on all of
//                        them alike instead of on one block.
// The strings live as long as the process; pass the result's size and data to
// benchmark::Initialize.
#pragma once

#include <string>
#include <vector>

inline std::vector<char*> InterleavedArgs(int argc, char** argv, int repetitions) {
  static std::string reps;
  static char interleave[] = "--benchmark_enable_random_interleaving=true";
  reps = "--benchmark_repetitions=" + std::to_string(repetitions);
  std::vector<char*> args(argv, argv + argc);
  args.insert(args.begin() + (argc > 0 ? 1 : 0), {&reps[0], interleave});
  return args;
}
