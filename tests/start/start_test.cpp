// The game started as a player starts it: in a folder with or without "config.eff".
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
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

// The top-level window whose _NET_WM_PID is `pid`, or 0.
Window FindWindowOf(Display* dpy, pid_t pid) {
  const Atom pidAtom = XInternAtom(dpy, "_NET_WM_PID", True);
  if (pidAtom == None) return 0;
  Window root, parent, *children = nullptr;
  unsigned int count = 0;
  Window found = 0;
  if (!XQueryTree(dpy, DefaultRootWindow(dpy), &root, &parent, &children, &count)) return 0;
  for (unsigned int i = 0; i < count && !found; ++i) {
    Atom type;
    int format;
    unsigned long items, after;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(dpy, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                           &items, &after, &data) == Success &&
        data && items == 1 && format == 32) {
      if (static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid) found = children[i];
    }
    if (data) XFree(data);
  }
  if (children) XFree(children);
  return found;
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
  GameRun run = Start(kConfig);
  ASSERT_GT(run.pid, 0);

  Window w = 0;
  for (int i = 0; i < 500 && !w; ++i) {  // up to 10 s, for slow sanitizer builds
    w = FindWindowOf(dpy, run.pid);
    if (!w) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_NE(w, 0u) << ReadAll(run.dir + "/stderr.txt");
  char* name = nullptr;
  ASSERT_TRUE(XFetchName(dpy, w, &name));
  EXPECT_STREQ(name, "Loading...");
  XFree(name);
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
