// SPDX-License-Identifier: GPL-3.0-or-later
// Runs one of the console tools through the shell and collects what it prints.
//
// Interface:
//   ProgramRun RunProgram(command)   output on standard output and the exit status (-1 when
//                                    the program did not end normally).
//   std::string ToolPath(name)       the built tool in the build tree's bin folder.
#pragma once

#include <string>

struct ProgramRun {
  std::string output;
  int status = -1;
};

ProgramRun RunProgram(const std::string& command);
std::string ToolPath(const std::string& name);
