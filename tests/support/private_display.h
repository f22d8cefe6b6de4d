// SPDX-License-Identifier: GPL-3.0-or-later
// A virtual display of a test's own, so no other test's window covers its screenshots or takes
// its keys.
//
//   StartPrivateDisplay(d, "800x600")   forks Xvfb with one screen of that size, sets DISPLAY to
//                                       it, opens it; false when Xvfb cannot be had
//   StopPrivateDisplay(d)               closes the connection and ends the server
#pragma once

#include <X11/Xlib.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace gm_test {

struct PrivateDisplay {
  pid_t xvfb = -1;
  std::string name;  // ":N"
  Display* dpy = nullptr;
};

inline bool StartPrivateDisplay(PrivateDisplay& d, const std::string& screen) {
  int fds[2];
  if (pipe(fds) != 0) return false;
  d.xvfb = fork();
  if (d.xvfb == 0) {
    close(fds[0]);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    const std::string fd = std::to_string(fds[1]);
    const std::string depth = screen + "x24";
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", depth.c_str(), "-nolisten",
           "tcp", "-noreset", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  while (number.find('\n') == std::string::npos && poll(&p, 1, 10000) > 0) {
    char c[16];
    const ssize_t n = read(fds[0], c, sizeof c);
    if (n <= 0) break;
    number.append(c, static_cast<size_t>(n));
  }
  close(fds[0]);
  if (number.empty() || number.find('\n') == std::string::npos) return false;
  d.name = ":" + number.substr(0, number.find('\n'));
  setenv("DISPLAY", d.name.c_str(), 1);
  d.dpy = XOpenDisplay(d.name.c_str());
  return d.dpy != nullptr;
}

inline void StopPrivateDisplay(PrivateDisplay& d) {
  if (d.dpy) XCloseDisplay(d.dpy);
  d.dpy = nullptr;
  if (d.xvfb > 0) {
    kill(d.xvfb, SIGTERM);
    waitpid(d.xvfb, nullptr, 0);
  }
  d.xvfb = -1;
}

}  // namespace gm_test
