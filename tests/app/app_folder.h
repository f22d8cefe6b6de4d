// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh working folder per test, since the game reads and writes "config.eff" where it runs.
//
// Interface: `TempFolder` enters a new folder under /tmp when made and, when destroyed, returns
// to the folder it came from and removes it. `WriteText(path, text)` and `ReadText(path)` move a
// whole file as bytes.
#pragma once

#include <string>

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& path() const { return dir_; }

 private:
  std::string home_, dir_;
};

void WriteText(const std::string& path, const std::string& text);
std::string ReadText(const std::string& path);
