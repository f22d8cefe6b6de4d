// SPDX-License-Identifier: GPL-3.0-or-later
// Per-test working folders for the shell's tests.
#include "app_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

// dir_ stays empty when the folder cannot be made or entered, and home_ when the current folder
// cannot be read; the destructor acts only on the non-empty ones.
TempFolder::TempFolder() {
  char cwd[4096];
  if (getcwd(cwd, sizeof cwd)) home_ = cwd;
  char tmpl[] = "/tmp/gm_shell_XXXXXX";
  if (mkdtemp(tmpl)) dir_ = tmpl;
  if (!dir_.empty() && chdir(dir_.c_str()) != 0) dir_.clear();
}

TempFolder::~TempFolder() {
  // Removal waits until the old folder is current again; if getting back fails, the folder is left
  // in place.
  if (!home_.empty() && chdir(home_.c_str()) != 0) return;
  if (!dir_.empty()) std::system(("rm -rf '" + dir_ + "'").c_str());
}

void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
