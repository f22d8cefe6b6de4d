// SPDX-License-Identifier: GPL-3.0-or-later
// The window keys and a resized window, on the real game under a display of its own: Alt+Enter
// and F11 go full screen and back with the setting saved, a resized window shows the whole
// picture at its shape between black bars, and F12 saves what the window shows as a PNG.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "engine/png.h"
#include "game_binary.h"
#include "private_display.h"

namespace {

using Clock = std::chrono::steady_clock;
using gm_test::ReadAll;

void Sleep(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

// Polls `done` every 50 ms for up to `seconds`; whether it came true.
template <class Done>
bool WaitFor(double seconds, Done done) {
  const auto until = Clock::now() + std::chrono::duration<double>(seconds);
  while (Clock::now() < until) {
    if (done()) return true;
    Sleep(0.05);
  }
  return done();
}

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;  // rows from the top
  const unsigned char* at(int x, int y) const {
    return &rgb[(static_cast<size_t>(y) * width + x) * 3];
  }
};

// Pixels of `a` that differ from `b` placed at (x0, y0). Drawn at another place in the
// framebuffer, blended text may round a level differently, and no eye sees that.
int Differ(const Picture& a, const Picture& b, int x0, int y0) {
  int n = 0;
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x) {
      const unsigned char* p = a.at(x0 + x, y0 + y);
      const unsigned char* q = b.at(x, y);
      n += std::abs(p[0] - q[0]) > 2 || std::abs(p[1] - q[1]) > 2 || std::abs(p[2] - q[2]) > 2;
    }
  return n;
}

// Pixels of the rectangle that are not black.
int Lit(const Picture& a, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const unsigned char* p = a.at(x, y);
      n += (p[0] | p[1] | p[2]) != 0;
    }
  return n;
}

struct Game {
  gm_test::PrivateDisplay display;
  std::string dir;
  pid_t pid = -1;
  Window window = 0;

  ~Game() {
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    gm_test::StopPrivateDisplay(display);
    if (!dir.empty() && !std::getenv("GM_E2E_KEEP")) std::system(("rm -rf '" + dir + "'").c_str());
  }

  // The game on a screen of `screen` size, started in a checkout-like folder; its screenshots go
  // to <folder>/shots.
  bool Start(const std::string& screen) {
    if (!gm_test::StartPrivateDisplay(display, screen)) return false;
    dir = gm_test::MakeGameFolder("gm_keys");
    if (dir.empty()) return false;
    pid = fork();
    if (pid == 0) {
      setenv("XDG_DATA_HOME", (dir + "/shots").c_str(), 1);
      dup2(open("/dev/null", O_WRONLY), 1);
      gm_test::ExecGame(dir);
    }
    if (pid < 0) return false;
    WaitFor(30.0, [&] {
      FILE* p = popen("xdotool search --name '^Ghoulmarch$' 2>/dev/null", "r");
      char line[64] = {};
      if (p) {
        if (!std::fgets(line, sizeof line, p)) line[0] = 0;
        pclose(p);
      }
      window = std::strtoul(line, nullptr, 10);
      return window != 0;
    });
    if (!window) return false;
    std::system(("xdotool windowfocus --sync " + std::to_string(window)).c_str());
    return true;
  }

  void Size(int& w, int& h) {
    XWindowAttributes a;
    w = h = 0;
    if (XGetWindowAttributes(display.dpy, window, &a)) w = a.width, h = a.height;
  }

  // What the window shows, as the X server holds it.
  Picture Grab() {
    Picture p;
    int w, h;
    Size(w, h);
    XImage* x = w > 0 ? XGetImage(display.dpy, window, 0, 0, w, h, AllPlanes, ZPixmap) : nullptr;
    if (!x) return p;
    p.width = w;
    p.height = h;
    p.rgb.resize(static_cast<size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y)
      for (int c = 0; c < w; ++c) {
        const unsigned long v = XGetPixel(x, c, y);
        unsigned char* o = &p.rgb[(static_cast<size_t>(y) * w + c) * 3];
        o[0] = static_cast<unsigned char>((v & x->red_mask) >> 16);
        o[1] = static_cast<unsigned char>((v & x->green_mask) >> 8);
        o[2] = static_cast<unsigned char>(v & x->blue_mask);
      }
    XDestroyImage(x);
    return p;
  }

  // The window once it is `w` x `h` and two grabs 0.2 s apart agree.
  Picture Settled(int w, int h, double seconds = 30.0) {
    Picture last;
    WaitFor(seconds, [&] {
      int cw, ch;
      Size(cw, ch);
      if (cw != w || ch != h) return false;
      Picture now = Grab();
      const bool same = !last.rgb.empty() && now.rgb == last.rgb;
      last = std::move(now);
      if (!same) Sleep(0.15);
      return same;
    });
    return last;
  }

  // The title menu, settled, at the window's start size.
  Picture Title() {
    Picture p;
    WaitFor(30.0, [&] {
      p = Settled(800, 600, 2.0);
      return p.width == 800 && Lit(p, 0, 0, 800, 600) > 800 * 600 / 2;
    });
    return p;
  }

  std::string Stderr() const { return ReadAll(dir + "/stderr.txt"); }
  std::string Config() const { return ReadAll(dir + "/config.eff"); }
};

void Key(const char* key) { std::system((std::string("xdotool key ") + key).c_str()); }

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(WindowKeysTest, AltEnterAndF11GoFullScreenAndBackWithTheSettingSaved) {
  Game g;
  ASSERT_TRUE(g.Start("1280x1024")) << "needs Xvfb and xdotool";
  const Picture title = g.Title();
  ASSERT_EQ(title.width, 800) << g.Stderr();

  for (const char* key : {"alt+Return", "F11"}) {
    SCOPED_TRACE(key);
    Key(key);
    const bool full = WaitFor(30.0, [&] {
      int w, h;
      g.Size(w, h);
      return w == 1280 && h == 1024 && g.Config().find("fullscreen = \"YES\"") != std::string::npos;
    });
    ASSERT_TRUE(full) << g.Config() << g.Stderr();
    // 4:3 on a 5:4 screen: 1280x960, with 32 black rows above and below.
    Picture shot;
    ASSERT_TRUE(WaitFor(30.0, [&] {
      shot = g.Settled(1280, 1024, 2.0);
      return shot.width == 1280 && Lit(shot, 0, 32, 1280, 992) > 1280 * 960 / 2;
    }));
    EXPECT_EQ(Lit(shot, 0, 0, 1280, 32), 0) << "black bar above";
    EXPECT_EQ(Lit(shot, 0, 992, 1280, 1024), 0) << "black bar below";

    Key(key);
    const bool back = WaitFor(30.0, [&] {
      int w, h;
      g.Size(w, h);
      return w == 800 && h == 600 && g.Config().find("fullscreen = \"NO\"") != std::string::npos;
    });
    ASSERT_TRUE(back) << g.Config();
    EXPECT_NE(g.Config().find("res_x = 800"), std::string::npos) << g.Config();
    EXPECT_NE(g.Config().find("res_y = 600"), std::string::npos) << g.Config();
    // The same title menu as before: Enter with Alt held confirmed nothing.
    Picture again;
    WaitFor(30.0, [&] {
      again = g.Settled(800, 600, 2.0);
      return again.width == 800 && Differ(again, title, 0, 0) == 0;
    });
    ASSERT_EQ(again.width, 800);
    EXPECT_EQ(Differ(again, title, 0, 0), 0);
  }
}

TEST(WindowKeysTest, AResizedWindowKeepsThePictureShapeAndF12SavesWhatItShows) {
  Game g;
  ASSERT_TRUE(g.Start("1280x1024")) << "needs Xvfb and xdotool";
  const Picture title = g.Title();
  ASSERT_EQ(title.width, 800) << g.Stderr();

  const struct {
    int w, h;  // the window
    int x, y;  // where the 800x600 picture sits in it
  } cases[] = {{1000, 600, 100, 0}, {800, 900, 0, 150}};
  size_t shots = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    std::system(("xdotool windowsize " + std::to_string(g.window) + " " + std::to_string(c.w) +
                 " " + std::to_string(c.h)).c_str());
    Picture shown;
    WaitFor(30.0, [&] {
      shown = g.Settled(c.w, c.h, 2.0);
      return shown.width == c.w && Differ(shown, title, c.x, c.y) == 0;
    });
    ASSERT_EQ(shown.width, c.w);
    EXPECT_EQ(Differ(shown, title, c.x, c.y), 0) << "the whole picture, unstretched";
    EXPECT_EQ(Lit(shown, 0, 0, c.w, c.h) - Lit(shown, c.x, c.y, c.x + 800, c.y + 600), 0)
        << "black bars around it";

    Key("F12");
    std::string err;
    ASSERT_TRUE(WaitFor(30.0, [&] {
      err = g.Stderr();
      return Count(err, "screenshot saved to ") == shots + 1;
    })) << err;
    ++shots;
    const size_t at = err.rfind("screenshot saved to ") + std::strlen("screenshot saved to ");
    const std::string path = err.substr(at, err.find('\n', at) - at);
    EXPECT_EQ(path.rfind(g.dir + "/shots/ghoulmarch/ghoulmarch-", 0), 0u) << path;
    uint8_t* pixels = LoadPng(path, 3);  // bottom row first, R, G, B, A
    ASSERT_NE(pixels, nullptr) << path;
    uint32_t pw = 0, ph = 0;
    ASSERT_EQ(PngGetSize(path, pw, ph), -1);
    EXPECT_EQ(static_cast<int>(pw), c.w);
    EXPECT_EQ(static_cast<int>(ph), c.h);
    int differ = 0;
    const uint8_t* bytes = pixels;
    for (int y = 0; y < c.h && static_cast<int>(pw) == c.w && static_cast<int>(ph) == c.h; ++y)
      for (int x = 0; x < c.w; ++x)
        differ += std::memcmp(&bytes[(static_cast<size_t>(c.h - 1 - y) * c.w + x) * 4],
                              shown.at(x, y), 3) != 0;
    FreePng(pixels);
    EXPECT_EQ(differ, 0) << "the file holds what the window shows";
  }
  Sleep(0.5);
  EXPECT_EQ(Count(g.Stderr(), "screenshot saved to "), shots) << "one line for each shot";
}

}  // namespace
