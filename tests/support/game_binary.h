// SPDX-License-Identifier: GPL-3.0-or-later
// The real game binary as the start and end-to-end tests run it, and the X11 close request.
//
//   kGame, kConfig       the built game and a windowed, silent 800x600 "config.eff"
//   MakeGameFolder(name) a new /tmp folder holding kConfig as "config.eff" and data/ (a link to
//                        the source tree's), as a player's checkout would; "" on failure
//   ExecGame(dir, args)  in a forked child: runs the game in dir with the given options,
//                        standard error to stderr.txt
//   ReadAll(path)        a whole file, empty when it cannot be read
//   AskToClose(dpy, w)   what a window manager's close button sends
//   LayOutData(dir, replaced, bytes)   "data" in dir: links to the shipped files, except the one
//                        at `replaced` (under "data/"), which holds `bytes` or is missing (null)
#pragma once

#include <X11/Xlib.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace gm_test {

inline const std::string kGame = std::string(GM_BINARY_DIR) + "/bin/ghoulmarch";
inline const char kConfig[] =
    "\r\nconfig_vars {\r\n\r\n\tres_bits = 32\r\n\tres_x = 800\r\n\tres_y = 600\r\n"
    "\tfullscreen = \"NO\"\r\n\tdifficulty = \"easy\"\r\n\tmusicvol = 0\r\n\tsoundfxvol = 0\r\n"
    "\r\n}\r\n";

inline std::string MakeGameFolder(const std::string& name) {
  std::string tmpl = "/tmp/" + name + "_XXXXXX";
  if (!mkdtemp(&tmpl[0])) return "";
  std::ofstream(tmpl + "/config.eff", std::ios::binary) << kConfig;
  if (symlink((std::string(GM_SOURCE_DIR) + "/data").c_str(), (tmpl + "/data").c_str()) != 0)
    return "";
  return tmpl;
}

// Never returns: exit status 99 when the folder is missing, 98 when the game cannot be started.
[[noreturn]] inline void ExecGame(const std::string& dir, const std::vector<std::string>& args = {}) {
  if (chdir(dir.c_str()) != 0) _exit(99);
  const int err = open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  dup2(err, 2);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // Closing GLFW unloads Mesa's driver, so in a sanitizer build its leftovers show up with no
  // module name for the suppressions to match; the game's own leaks are the unit tests' job.
  const char* asan = std::getenv("ASAN_OPTIONS");
  setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":detect_leaks=0").c_str(), 1);
  std::vector<char*> argv = {const_cast<char*>(kGame.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  execv(kGame.c_str(), argv.data());
  _exit(98);
}

inline std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A WM_DELETE_WINDOW message to the window.
inline void AskToClose(Display* dpy, Window w) {
  XEvent e;
  std::memset(&e, 0, sizeof e);
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(dpy, w, False, NoEventMask, &e);
  XFlush(dpy);
}

inline bool LayOutData(const std::string& dir, const std::string& replaced,
                       const std::string* bytes) {
  const std::string source = std::string(GM_SOURCE_DIR) + "/data";
  const std::string sub = replaced.substr(0, replaced.find('/'));
  if (mkdir((dir + "/data").c_str(), 0755) != 0) return false;
  DIR* top = opendir(source.c_str());
  if (!top) return false;
  bool ok = true;
  while (dirent* e = readdir(top)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    if (name != sub) {
      ok &= symlink((source + "/" + name).c_str(), (dir + "/data/" + name).c_str()) == 0;
      continue;
    }
    mkdir((dir + "/data/" + name).c_str(), 0755);
    DIR* inner = opendir((source + "/" + name).c_str());
    while (dirent* f = inner ? readdir(inner) : nullptr) {
      const std::string file = name + "/" + f->d_name;
      if (f->d_name[0] == '.' || file == replaced) continue;
      ok &= symlink((source + "/" + file).c_str(), (dir + "/data/" + file).c_str()) == 0;
    }
    if (inner) closedir(inner);
  }
  closedir(top);
  if (bytes) std::ofstream(dir + "/data/" + replaced, std::ios::binary) << *bytes;
  return ok;
}

}  // namespace gm_test
