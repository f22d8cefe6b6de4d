// SPDX-License-Identifier: GPL-3.0-or-later
// Shell runner for the tool tests.
#include "run_program.h"

#include <cstdio>

#include <sys/wait.h>

// Runs command through the shell and keeps all its standard output; status stays as ProgramRun
// starts it when popen fails or the command ends by a signal.
ProgramRun RunProgram(const std::string& command) {
  ProgramRun run;
  std::FILE* p = popen(command.c_str(), "r");
  if (!p) return run;
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) run.output.append(buf, n);
  const int st = pclose(p);
  if (st != -1 && WIFEXITED(st)) run.status = WEXITSTATUS(st);
  return run;
}

// Single quotes keep a build path with spaces as one shell word.
std::string ToolPath(const std::string& name) {
  return std::string("'") + GM_BINARY_DIR + "/bin/" + name + "'";
}
