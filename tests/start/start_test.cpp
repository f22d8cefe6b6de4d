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

namespace {

const std::string kGame = std::string(GM_BINARY_DIR) + "/bin/ghoulmarch";
const char kConfig[] =
    "\r\nconfig_vars {\r\n\r\n\tres_bits = 32\r\n\tres_x = 800\r\n\tres_y = 600\r\n"
    "\tfullscreen = \"NO\"\r\n\tdifficulty = \"easy\"\r\n\tmusicvol = 0\r\n\tsoundfxvol = 0\r\n"
    "\r\n}\r\n";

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
    if (chdir(run.dir.c_str()) != 0) _exit(99);
    const int err = open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(err, 2);
    if (!withDisplay) unsetenv("DISPLAY");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Closing GLFW unloads Mesa's driver, so in a sanitizer build its leftovers show up with no
    // module name for the suppressions to match; the game's own leaks are the unit tests' job.
    const char* asan = std::getenv("ASAN_OPTIONS");
    setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":detect_leaks=0").c_str(), 1);
    execl(kGame.c_str(), kGame.c_str(), static_cast<char*>(nullptr));
    _exit(98);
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

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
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

// What a window manager's close button does: a WM_DELETE_WINDOW message to the window.
void AskToClose(Display* dpy, Window w) {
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
