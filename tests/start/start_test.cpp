// The game started as a player starts it: in a folder with or without "config.eff".
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "game_binary.h"

namespace {

using gm_test::AskToClose;
using gm_test::kConfig;
using gm_test::ReadAll;

struct GameRun {
  pid_t pid = -1;
  std::string dir;
};

// Starts the game in a fresh folder holding `config` as "config.eff" (none when null); its
// standard error goes to "stderr.txt" there.
GameRun Start(const char* config, bool withDisplay = true) {
  GameRun run;
  char tmpl[] = "/tmp/gm_start_XXXXXX";
  if (!mkdtemp(tmpl)) return run;
  run.dir = tmpl;
  if (config) std::ofstream(run.dir + "/config.eff", std::ios::binary) << config;
  run.pid = fork();
  if (run.pid == 0) {
    if (!withDisplay) unsetenv("DISPLAY");
    gm_test::ExecGame(run.dir);
  }
  return run;
}

// Waits up to `seconds` for the game to end; its exit status, or -1 when it did not end.
int WaitExit(pid_t pid, double seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < until) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return -1;
}

// Follows top-level windows from their creation and reports the first title the one made by
// `pid` shows. The game renames its window once its assets are in, so the name must be caught
// as it is made rather than looked up later.
struct Watched {
  Window window = 0;
  std::string firstName;
};

int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }  // windows may vanish while looked at

bool PidOf(Display* dpy, Window w, pid_t* pid) {
  const Atom pidAtom = XInternAtom(dpy, "_NET_WM_PID", False);
  Atom type;
  int format;
  unsigned long items, after;
  unsigned char* data = nullptr;
  bool ok = XGetWindowProperty(dpy, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items,
                               &after, &data) == Success &&
            data && items == 1 && format == 32;
  if (ok) *pid = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data));
  if (data) XFree(data);
  return ok;
}

void Inspect(Display* dpy, Window w, pid_t pid, Watched& seen) {
  pid_t owner = 0;
  if (!seen.firstName.empty() || !PidOf(dpy, w, &owner) || owner != pid) return;
  seen.window = w;
  char* name = nullptr;
  if (XFetchName(dpy, w, &name) && name) {
    seen.firstName = name;
    XFree(name);
  }
}

Watched WatchForWindow(Display* dpy, pid_t pid, double seconds) {
  Watched seen;
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (seen.firstName.empty() && std::chrono::steady_clock::now() < until) {
    while (XPending(dpy) && seen.firstName.empty()) {
      XEvent e;
      XNextEvent(dpy, &e);
      if (e.type == CreateNotify && e.xcreatewindow.parent == DefaultRootWindow(dpy)) {
        XSelectInput(dpy, e.xcreatewindow.window, PropertyChangeMask);
        XSync(dpy, False);
        Inspect(dpy, e.xcreatewindow.window, pid, seen);
      } else if (e.type == PropertyNotify) {
        Inspect(dpy, e.xproperty.window, pid, seen);
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return seen;
}

TEST(StartTest, OpensTheLoadingWindowAndEndsCleanlyWhenItIsClosed) {
  Display* dpy = XOpenDisplay(nullptr);
  ASSERT_NE(dpy, nullptr) << "this test needs a display";
  XSetErrorHandler(IgnoreXErrors);
  XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureNotifyMask);
  XSync(dpy, False);
  GameRun run = Start(kConfig);
  ASSERT_GT(run.pid, 0);

  const Watched seen = WatchForWindow(dpy, run.pid, 20.0);  // slow sanitizer builds too
  const Window w = seen.window;
  if (w == 0) {
    kill(run.pid, SIGKILL);
    waitpid(run.pid, nullptr, 0);
    FAIL() << "no window: " << ReadAll(run.dir + "/stderr.txt");
  }
  EXPECT_EQ(seen.firstName, "Loading...");
  XWindowAttributes attrs;
  ASSERT_TRUE(XGetWindowAttributes(dpy, w, &attrs));
  EXPECT_EQ(attrs.width, 800);
  EXPECT_EQ(attrs.height, 600);

  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // a few frames of its loop
  AskToClose(dpy, w);
  EXPECT_EQ(WaitExit(run.pid, 20.0), 0) << ReadAll(run.dir + "/stderr.txt");
  XCloseDisplay(dpy);
  std::system(("rm -rf '" + run.dir + "'").c_str());
}

TEST(StartTest, WithoutAWindowItSaysWhyOnOneLineAndExitsOne) {
  const struct {
    const char* config;
    bool display;
    const char* says;
  } cases[] = {
      {nullptr, true, "\"config.eff\" is missing"},
      {"config_vars {\n\tres_bits = 24\n\tres_x = 800\n\tres_y = 600\n}\n", true,
       "\"config_vars:res_bits\" in \"config.eff\" is 24; it must be 16 or 32"},
      {kConfig, false, "GLFW could not start"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    GameRun run = Start(c.config, c.display);
    ASSERT_GT(run.pid, 0);
    EXPECT_EQ(WaitExit(run.pid, 20.0), 1);
    const std::string err = ReadAll(run.dir + "/stderr.txt");
    const std::string first = err.substr(0, err.find('\n'));
    EXPECT_EQ(first.rfind("ghoulmarch: cannot open the window: ", 0), 0u) << err;
    EXPECT_NE(first.find(c.says), std::string::npos) << err;
    std::system(("rm -rf '" + run.dir + "'").c_str());
  }
}

}  // namespace
