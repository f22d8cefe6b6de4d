// SPDX-License-Identifier: GPL-3.0-or-later
// Waiting for one key at the end of a console tool, shared by mathcheck and srclines.
//
// Interface: `WaitForKey()` flushes standard output and returns after one key. On a terminal
// the key counts without Enter (the terminal's settings are put back after); anywhere else (a
// pipe, a file, a closed input) one byte or the end of the input ends the wait, so scripts and
// CI never hang.
#pragma once

#include <cerrno>
#include <cstdio>

#include <termios.h>
#include <unistd.h>

inline void WaitForKey() {
  std::fflush(stdout);
  termios saved;
  const bool tty = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved) == 0;
  if (tty) {
    termios raw = saved;
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  }
  char c;
  while (read(STDIN_FILENO, &c, 1) < 0 && errno == EINTR) {
  }
  if (tty) tcsetattr(STDIN_FILENO, TCSANOW, &saved);
}
