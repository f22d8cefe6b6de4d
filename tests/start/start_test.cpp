// SPDX-License-Identifier: GPL-3.0-or-later
// The game started as a player starts it: in a folder with or without "config.eff".
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/Xutil.h>
#include <X11/extensions/record.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <zlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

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
// `peakKiB`, when given, gets the most memory the game held at once.
int WaitExit(pid_t pid, double seconds, long* peakKiB = nullptr) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < until) {
    int status = 0;
    rusage usage;
    if (wait4(pid, &status, WNOHANG, &usage) == pid) {
      if (peakKiB) *peakKiB = usage.ru_maxrss;
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return -1;
}

// Starts the game in a fresh folder with the shipped data, one file of it replaced.
GameRun StartWithData(const std::string& replaced, const std::string* bytes) {
  GameRun run;
  char tmpl[] = "/tmp/gm_start_XXXXXX";
  if (!mkdtemp(tmpl)) return run;
  run.dir = tmpl;
  std::ofstream(run.dir + "/config.eff", std::ios::binary) << kConfig;
  if (!gm_test::LayOutData(run.dir, replaced, bytes)) return run;
  run.pid = fork();
  if (run.pid == 0) gm_test::ExecGame(run.dir);
  return run;
}

// A PNG of `side` x `side` pixels at 1 bit per pixel, all black: a few tens of kilobytes that
// would decode to side * side * 4 bytes.
std::string OneBitPng(uint32_t side) {
  auto be32 = [](std::string& s, uint32_t v) {
    for (int k = 3; k >= 0; --k) s += static_cast<char>((v >> (8 * k)) & 0xFF);
  };
  auto chunk = [&](std::string& out, const char* type, const std::string& data) {
    be32(out, static_cast<uint32_t>(data.size()));
    const std::string body = std::string(type, 4) + data;
    out += body;
    be32(out, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()),
                                          static_cast<uInt>(body.size()))));
  };
  std::string ihdr;
  be32(ihdr, side);
  be32(ihdr, side);
  ihdr += std::string("\x01\x00\x00\x00\x00", 5);
  const std::vector<Bytef> raw(static_cast<size_t>(side / 8 + 1) * side, 0);
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<Bytef> packed(packedSize);
  compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9);
  std::string png("\x89PNG\r\n\x1a\n", 8);
  chunk(png, "IHDR", ihdr);
  chunk(png, "IDAT", std::string(reinterpret_cast<char*>(packed.data()), packedSize));
  chunk(png, "IEND", "");
  return png;
}

// Every property any client sets, in the order the X server carries the requests out, through
// the RECORD extension: the window's first title is read from this record, so it does not
// matter how soon the game renames the window or how late this test gets to look.
struct PropertyLog {
  struct Entry {
    uint32_t window, atom;
    std::string data;
  };
  std::vector<Entry> entries;
  bool started = false;
};

void Intercept(XPointer closure, XRecordInterceptData* d) {
  PropertyLog& log = *reinterpret_cast<PropertyLog*>(closure);
  if (d->category == XRecordStartOfData) log.started = true;
  const size_t size = static_cast<size_t>(d->data_len) * 4;
  if (d->category == XRecordFromClient && size >= 24 && d->data[0] == X_ChangeProperty) {
    const unsigned char* r = d->data;
    PropertyLog::Entry e;
    uint32_t units = 0;
    std::memcpy(&e.window, r + 4, 4);
    std::memcpy(&e.atom, r + 8, 4);
    std::memcpy(&units, r + 20, 4);
    const size_t bytes = std::min<size_t>(size_t{units} * (r[16] / 8), size - 24);
    e.data.assign(reinterpret_cast<const char*>(r + 24), bytes);
    log.entries.push_back(std::move(e));
  }
  XRecordFreeData(d);
}

struct Recorder {
  Display* control = XOpenDisplay(nullptr);
  Display* data = XOpenDisplay(nullptr);
  XRecordContext context = 0;
  PropertyLog log;

  // Recording once this returns true: no request after it is missed.
  bool Start() {
    if (!control || !data) return false;
    XRecordRange* range = XRecordAllocRange();
    range->core_requests.first = X_ChangeProperty;
    range->core_requests.last = X_ChangeProperty;
    XRecordClientSpec all = XRecordAllClients;
    context = XRecordCreateContext(control, 0, &all, 1, &range, 1);
    XFree(range);
    XSync(control, False);
    if (!context || !XRecordEnableContextAsync(data, context, Intercept,
                                               reinterpret_cast<XPointer>(&log)))
      return false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!log.started && std::chrono::steady_clock::now() < until) {
      XRecordProcessReplies(data);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return log.started;
  }

  // The window whose _NET_WM_PID is `pid` and the first title it was given, once both are on
  // record (window 0 while they are not).
  std::pair<Window, std::string> FirstTitle(pid_t pid) {
    XRecordProcessReplies(data);
    const Atom pidAtom = XInternAtom(control, "_NET_WM_PID", False);
    const Atom netName = XInternAtom(control, "_NET_WM_NAME", False);
    uint32_t window = 0;
    for (const PropertyLog::Entry& e : log.entries) {
      uint32_t value = 0;
      if (e.atom != pidAtom || e.data.size() < 4) continue;
      std::memcpy(&value, e.data.data(), 4);
      if (value == static_cast<uint32_t>(pid)) window = e.window;
    }
    if (window == 0) return {0, ""};
    for (const PropertyLog::Entry& e : log.entries) {
      if (e.window == window && (e.atom == XA_WM_NAME || e.atom == netName)) return {window, e.data};
    }
    return {0, ""};
  }

  ~Recorder() {
    if (context) {
      XRecordDisableContext(control, context);
      XSync(control, False);
      XRecordFreeContext(control, context);
    }
    if (data) XCloseDisplay(data);
    if (control) XCloseDisplay(control);
  }
};

int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }  // windows may vanish while looked at

TEST(StartTest, OpensTheLoadingWindowAndEndsCleanlyWhenItIsClosed) {
  Display* dpy = XOpenDisplay(nullptr);
  ASSERT_NE(dpy, nullptr) << "this test needs a display";
  XSetErrorHandler(IgnoreXErrors);
  Recorder recorder;
  ASSERT_TRUE(recorder.Start()) << "the X server has no RECORD extension";
  GameRun run = StartWithData("", nullptr);
  ASSERT_GT(run.pid, 0);

  // Polled with a generous limit for slow sanitizer builds on a busy machine.
  std::pair<Window, std::string> seen{0, ""};
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (seen.first == 0 && std::chrono::steady_clock::now() < until) {
    seen = recorder.FirstTitle(run.pid);
    if (seen.first == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  const Window w = seen.first;
  if (w == 0) {
    kill(run.pid, SIGKILL);
    waitpid(run.pid, nullptr, 0);
    FAIL() << "no window: " << ReadAll(run.dir + "/stderr.txt");
  }
  EXPECT_EQ(seen.second, "Loading...");
  XWindowAttributes attrs;
  ASSERT_TRUE(XGetWindowAttributes(dpy, w, &attrs));
  EXPECT_EQ(attrs.width, 800);
  EXPECT_EQ(attrs.height, 600);

  // Closed once it has its assets in (renamed), so the close lands in its title loop.
  char* name = nullptr;
  const auto renamed = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < renamed) {
    if (XFetchName(dpy, w, &name) && name) {
      const bool inTitle = std::string(name) == "Ghoulmarch";
      XFree(name);
      name = nullptr;
      if (inTitle) break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  AskToClose(dpy, w);
  EXPECT_EQ(WaitExit(run.pid, 60.0), 0) << ReadAll(run.dir + "/stderr.txt");
  XCloseDisplay(dpy);
  std::system(("rm -rf '" + run.dir + "'").c_str());
}

TEST(StartTest, AFileTheGameNeedsThatWillNotLoadIsNamedOnOneLineAndEndsItWithOne) {
  const std::string kNotAPng = "GIF89a, not a picture at all, but long enough to be one";
  std::string png = ReadAll(std::string(GM_SOURCE_DIR) + "/data/images/title.png");
  png[40] = static_cast<char>(png[40] ^ 0x55);  // inside the IHDR chunk: its CRC no longer holds
  const std::string kNotAFont = "this is no TrueType font\n";
  const struct {
    const char* file;
    const std::string* bytes;  // null: the file is missing
    const char* says;
  } cases[] = {
      {"images/title.png", &png, "\"data/images/title.png\": has a damaged chunk"},
      {"maps/tiles.png", &kNotAPng, "\"data/maps/tiles.png\": is not a PNG file"},
      {"images/title.png", nullptr, "\"data/images/title.png\": is missing"},
      {"fonts/BlackLetter.ttf", &kNotAFont,
       "\"data/fonts/BlackLetter.ttf\": is not a font FreeType can read"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    GameRun run = StartWithData(c.file, c.bytes);
    ASSERT_GT(run.pid, 0);
    EXPECT_EQ(WaitExit(run.pid, 60.0), 1);
    const std::string err = ReadAll(run.dir + "/stderr.txt");
    EXPECT_EQ(err.rfind(std::string("ghoulmarch: cannot load ") + c.says, 0), 0u) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    std::system(("rm -rf '" + run.dir + "'").c_str());
  }
}

TEST(StartTest, AHugeTinyPictureIsRefusedBeforeItTakesMemory) {
  const std::string bomb = OneBitPng(16384);
  ASSERT_LT(bomb.size(), 64u * 1024);
  GameRun run = StartWithData("images/title.png", &bomb);
  ASSERT_GT(run.pid, 0);
  long peakKiB = 0;
  EXPECT_EQ(WaitExit(run.pid, 60.0, &peakKiB), 1);
  const std::string err = ReadAll(run.dir + "/stderr.txt");
  EXPECT_EQ(err.rfind("ghoulmarch: cannot load \"data/images/title.png\": is 16384x16384 pixels", 0),
            0u)
      << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
#if !defined(__SANITIZE_ADDRESS__)
  EXPECT_LT(peakKiB, 300L * 1024) << "peak memory in KiB";  // the decoded picture alone is 1 GiB
#endif
  std::system(("rm -rf '" + run.dir + "'").c_str());
}

// Waits up to `seconds` for `text` to show in the game's standard error.
bool WaitForStderr(const GameRun& run, const std::string& text, double seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < until) {
    if (ReadAll(run.dir + "/stderr.txt").find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

TEST(StartTest, ADamagedSoundIsNamedOnceAndTheGameGoesOnUntilItIsEnded) {
  const std::string kNotOgg = "OggS? no, just some bytes that no decoder takes\n";
  const struct {
    const char* file;
    const char* line;
  } cases[] = {
      {"sounds/shotgun.ogg", "ghoulmarch: cannot load \"data/sounds/shotgun.ogg\": is not a sound "
                             "the game can play; the game goes on without it\n"},
      {"sounds/eerie.ogg", "ghoulmarch: cannot load \"data/sounds/eerie.ogg\": is not music the "
                           "game can play; the game goes on without it\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    GameRun run = StartWithData(c.file, &kNotOgg);
    ASSERT_GT(run.pid, 0);
    EXPECT_TRUE(WaitForStderr(run, c.line, 60.0)) << ReadAll(run.dir + "/stderr.txt");
    // Still running, and a plain kill ends it the way closing the window does: status 0.
    int status = 0;
    EXPECT_EQ(waitpid(run.pid, &status, WNOHANG), 0) << "the game ended by itself";
    kill(run.pid, SIGTERM);
    EXPECT_EQ(WaitExit(run.pid, 60.0), 0);
    EXPECT_EQ(ReadAll(run.dir + "/stderr.txt"), c.line);
    std::system(("rm -rf '" + run.dir + "'").c_str());
  }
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
      {"config_vars {\n\tres_bits = 32\n\tres_x = 100000\n\tres_y = 100000\n}\n", true,
       "the display cannot give a 100000x100000 window"},
      {"player {\n\tname = \"A\"\n}\n", true, "holds no \"config_vars\" group; delete it"},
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
