// SPDX-License-Identifier: GPL-3.0-or-later
// The game as a player meets it: the real binary on a virtual display of its own, in a folder
// holding a "config.eff" and the game's data; keys from xdotool, screenshots from ImageMagick's
// import, and the window closed the way a window manager's close button does it.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game_binary.h"
#include "private_display.h"

namespace {

constexpr int kW = 800, kH = 600;
using gm_test::AskToClose;
using gm_test::kConfig;
using gm_test::ReadAll;

using Clock = std::chrono::steady_clock;

void Sleep(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

std::string Output(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[256];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    pclose(p);
  }
  return out;
}

struct Image {
  std::vector<unsigned char> rgb;  // kW x kH, rows from the top
  bool ok() const { return rgb.size() == static_cast<size_t>(kW) * kH * 3; }
  const unsigned char* at(int x, int y) const { return &rgb[(static_cast<size_t>(y) * kW + x) * 3]; }
};

// Pixels of the rectangle that differ between two images.
int Differ(const Image& a, const Image& b, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += std::memcmp(a.at(x, y), b.at(x, y), 3) != 0;
  return n;
}
int Differ(const Image& a, const Image& b) { return Differ(a, b, 0, 0, kW, kH); }

// Nearly white pixels of the rectangle: the menu's text.
int White(const Image& a, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const unsigned char* p = a.at(x, y);
      n += p[0] > 220 && p[1] > 220 && p[2] > 220;
    }
  return n;
}

// White pixels where a seventh title item stands at 800x600: "Run Home to Mommy" below
// "Records" when "Continue" leads the list.
int SeventhItem(const Image& title) { return White(title, 150, 528, 650, 572); }

// What is on screen, told apart from the first title screenshot. The title picture fills the top
// of every menu screen; the items stand in the middle, rows 285 to 450 at 800x600, and
// "Loading..." takes the place of the first of them.
enum class Screen { Title, MenuChanged, Loading, Level };

Screen Classify(const Image& shot, const Image& title) {
  if (Differ(shot, title, 0, 0, kW, 200) > kW * 200 / 100) return Screen::Level;
  if (Differ(shot, title) == 0) return Screen::Title;
  const int itemsNow = White(shot, 150, 328, 650, 450);
  const int itemsOnTitle = White(title, 150, 328, 650, 450);
  if (itemsNow * 4 < itemsOnTitle && White(shot, 150, 280, 650, 322) > 20) return Screen::Loading;
  return Screen::MenuChanged;
}

const char* Name(Screen s) {
  switch (s) {
    case Screen::Title: return "title";
    case Screen::MenuChanged: return "changed menu";
    case Screen::Loading: return "loading";
    default: return "level";
  }
}

// A screenshot as a player would take it: `import` of the whole screen, kept as a PNG.
Image Screenshot(const std::string& dir, const std::string& name) {
  const std::string png = dir + "/" + name + ".png", raw = dir + "/" + name + ".rgb";
  Image image;
  if (std::system(("import -window root '" + png + "' 2>/dev/null").c_str()) != 0) return image;
  if (std::system(("convert '" + png + "' -depth 8 'rgb:" + raw + "'").c_str()) != 0) return image;
  const std::string bytes = ReadAll(raw);
  image.rgb.assign(bytes.begin(), bytes.end());
  return image;
}

// The same, straight from the X server and fast enough to follow single frames.
Image Grab(Display* dpy) {
  Image image;
  XImage* x = XGetImage(dpy, DefaultRootWindow(dpy), 0, 0, kW, kH, AllPlanes, ZPixmap);
  if (!x) return image;
  image.rgb.resize(static_cast<size_t>(kW) * kH * 3);
  for (int y = 0; y < kH; ++y)
    for (int c = 0; c < kW; ++c) {
      const unsigned long p = XGetPixel(x, c, y);
      unsigned char* o = &image.rgb[(static_cast<size_t>(y) * kW + c) * 3];
      o[0] = static_cast<unsigned char>((p & x->red_mask) >> 16);
      o[1] = static_cast<unsigned char>((p & x->green_mask) >> 8);
      o[2] = static_cast<unsigned char>(p & x->blue_mask);
    }
  XDestroyImage(x);
  return image;
}

// Waits until two grabs 0.1 s apart agree (the screen has settled) and `ready` holds for the
// picture, up to `seconds`.
template <class Ready>
Image Settled(Display* dpy, double seconds, Ready ready) {
  Image last = Grab(dpy);
  const auto until = Clock::now() + std::chrono::duration<double>(seconds);
  while (Clock::now() < until) {
    Sleep(0.1);
    Image now = Grab(dpy);
    if (now.ok() && last.ok() && Differ(now, last) == 0 && ready(now)) return now;
    last = std::move(now);
  }
  return last;
}
Image Settled(Display* dpy, double seconds) {
  return Settled(dpy, seconds, [](const Image&) { return true; });
}

// The raw bytes of the menu's rows as the X server holds them: cheap enough to poll every few
// milliseconds, for telling that the game has acted on a key.
std::string MenuBytes(Display* dpy) {
  XImage* x = XGetImage(dpy, DefaultRootWindow(dpy), 0, 270, kW, 190, AllPlanes, ZPixmap);
  if (!x) return std::string();
  std::string bytes(x->data, static_cast<size_t>(x->bytes_per_line) * x->height);
  XDestroyImage(x);
  return bytes;
}

// One press of a key as the menu needs it: down and up 0.1 s apart, both from one xdotool run so
// that a slow start of the tool cannot stretch the press past 0.2 s (the cursor would move
// twice). A press can still be lost when the game, slowed down by a busy machine, takes the key
// going down and up in one poll of its events; then nothing changes for eight seconds (long
// enough that a press only taken late by a crawling game is not made twice), and it is made
// again.
bool PressUntilSeen(Display* dpy, const char* key) {
  const std::string before = MenuBytes(dpy);
  const std::string press = std::string("xdotool keydown ") + key + " sleep 0.1 keyup " + key;
  for (int attempt = 0; attempt < 3; ++attempt) {
    std::system(press.c_str());
    const auto until = Clock::now() + std::chrono::seconds(8);
    while (Clock::now() < until) {
      if (MenuBytes(dpy) != before) {
        Sleep(0.4);  // past the debounce
        return true;
      }
      Sleep(0.01);
    }
  }
  return false;
}

// Everything the test starts, ended in reverse order whatever happens.
struct Session {
  pid_t xvfb = -1, game = -1;
  std::string display, dir;
  Display* dpy = nullptr;
  bool keepDir = false;

  ~Session() {
    if (dpy) XCloseDisplay(dpy);
    if (game > 0) {
      kill(game, SIGCONT);
      kill(game, SIGKILL);
      waitpid(game, nullptr, 0);
    }
    if (xvfb > 0) {
      kill(xvfb, SIGTERM);
      waitpid(xvfb, nullptr, 0);
    }
    if (std::getenv("GM_E2E_KEEP")) keepDir = true;
    if (!dir.empty() && !keepDir) std::system(("rm -rf '" + dir + "'").c_str());
  }

  // A display of our own, so no other test's window covers the screenshots or takes the keys.
  bool StartDisplay(const std::string& screen = "800x600") {
    gm_test::PrivateDisplay d;
    const bool ok = gm_test::StartPrivateDisplay(d, screen);
    xvfb = d.xvfb;
    display = d.name;
    dpy = d.dpy;
    return ok;
  }

  bool MakeFolder() {
    dir = gm_test::MakeGameFolder("gm_e2e");
    return !dir.empty();
  }

  // The same with one file of the data replaced by `bytes`, or missing when null.
  bool MakeFolderWith(const std::string& replaced, const std::string* bytes) {
    char tmpl[] = "/tmp/gm_e2e_XXXXXX";
    if (!mkdtemp(tmpl)) return false;
    dir = tmpl;
    std::ofstream(dir + "/config.eff", std::ios::binary) << kConfig;
    return gm_test::LayOutData(dir, replaced, bytes);
  }

  // The game's window once it carries the game's name (its assets are in), or 0.
  Window WaitForWindow() {
    Window w = 0;
    for (int i = 0; i < 600 && !w && GameRunning(); ++i) {
      w = std::strtoul(Output("xdotool search --name '^Ghoulmarch$' 2>/dev/null").c_str(), nullptr,
                       10);
      if (!w) Sleep(0.1);
    }
    if (w) {
      std::system(("xdotool windowfocus --sync " + std::to_string(w) + " mousemove --window " +
                   std::to_string(w) + " 400 300").c_str());
      Settled(dpy, 20.0, [](const Image& i) { return White(i, 150, 280, 650, 450) > 100; });
    }
    return w;
  }

  // The game in the folder, with options; its standard output to `out` in the folder (or none).
  void StartGame(const std::vector<std::string>& args = {}, const std::string& out = "") {
    game = fork();
    if (game == 0) {
      dup2(out.empty() ? open("/dev/null", O_WRONLY)
                       : open((dir + "/" + out).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644),
           1);
      gm_test::ExecGame(dir, args);
    }
  }

  bool GameRunning() {
    int status = 0;
    return game > 0 && waitpid(game, &status, WNOHANG) == 0;
  }

  // The game's exit status once it ends, within `seconds`; -1 if it does not.
  int WaitExit(double seconds) {
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < until) {
      int status = 0;
      if (waitpid(game, &status, WNOHANG) == game) {
        game = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      Sleep(0.02);
    }
    return -1;
  }

  std::string Stderr() const { return ReadAll(dir + "/stderr.txt"); }
};

TEST(EndToEndTest, TitleMenuKeysBeginHuntingAndTheCloseButton) {
  Session s;
  ASSERT_TRUE(s.StartDisplay()) << "needs Xvfb";
  ASSERT_TRUE(s.MakeFolder());
  s.StartGame();
  ASSERT_GT(s.game, 0);

  // The window takes the game's name once the shared assets start loading.
  Window w = 0;
  for (int i = 0; i < 300 && !w && s.GameRunning(); ++i) {
    w = std::strtoul(Output("xdotool search --name '^Ghoulmarch$' 2>/dev/null").c_str(), nullptr, 10);
    if (!w) Sleep(0.1);
  }
  ASSERT_NE(w, 0u) << s.Stderr();
  std::system(("xdotool windowfocus --sync " + std::to_string(w) + " mousemove --window " +
               std::to_string(w) + " 400 300").c_str());
  // The title menu is up once its items show and the picture stands still.
  Settled(s.dpy, 20.0, [](const Image& i) { return White(i, 150, 280, 650, 450) > 100; });

  const Image title = Screenshot(s.dir, "title");
  ASSERT_TRUE(title.ok());
  ASSERT_GT(White(title, 150, 280, 650, 450), 100) << "the four menu items";
  ASSERT_GT(Differ(title, Image{std::vector<unsigned char>(title.rgb.size(), 0)}), kW * kH / 2)
      << "the title picture";

  ASSERT_TRUE(PressUntilSeen(s.dpy, "Down"));
  Settled(s.dpy, 2.0);
  const Image down = Screenshot(s.dir, "down");
  ASSERT_TRUE(down.ok());
  EXPECT_EQ(Classify(down, title), Screen::MenuChanged) << "the markers move to \"Player Maps\"";

  ASSERT_TRUE(PressUntilSeen(s.dpy, "Up"));
  Settled(s.dpy, 2.0);
  const Image up = Screenshot(s.dir, "up");
  ASSERT_TRUE(up.ok());
  EXPECT_EQ(Differ(up, title), 0) << "back on \"Begin Hunting\"";

  // "Begin Hunting" shows "Loading..." for five frames only; the game is run in slices of a
  // millisecond or two, stopped in between, so the screen can be read between its frames.
  std::system("xdotool keydown Return");
  bool released = false;
  Screen seen = Screen::Title, afterLoading = Screen::Title;
  const auto until = Clock::now() + std::chrono::seconds(15);
  while (Clock::now() < until) {
    kill(s.game, SIGCONT);
    Sleep(0.0015);
    kill(s.game, SIGSTOP);
    int status = 0;
    if (waitpid(s.game, &status, WUNTRACED) != s.game || !WIFSTOPPED(status)) {
      s.game = -1;
      break;
    }
    const Image now = Grab(s.dpy);
    if (!now.ok()) continue;
    const Screen c = Classify(now, title);
    if (seen != Screen::Loading) {
      if (c == Screen::Loading) {
        seen = c;
        const Image loading = Screenshot(s.dir, "loading");  // the game stands still meanwhile
        ASSERT_TRUE(loading.ok());
        EXPECT_EQ(Classify(loading, title), Screen::Loading);
        std::system("xdotool keyup Return");
        released = true;
      } else if (c != Screen::Title) {
        seen = c;
        break;  // anything but the title or the loading notice is wrong here
      }
    } else if (c != Screen::Loading) {
      afterLoading = c;
      break;
    }
  }
  if (!released) std::system("xdotool keyup Return");
  ASSERT_GT(s.game, 0) << "the game ended during loading: " << s.Stderr();
  kill(s.game, SIGCONT);
  EXPECT_EQ(seen, Screen::Loading) << "saw the " << Name(seen);
  Sleep(1.0);
  const Image after = Screenshot(s.dir, "after");
  ASSERT_TRUE(after.ok());
  EXPECT_EQ(afterLoading, Screen::Level) << Name(afterLoading);
  EXPECT_EQ(Classify(after, title), Screen::Level) << Name(Classify(after, title));

  AskToClose(s.dpy, w);
  EXPECT_EQ(s.WaitExit(20.0), 0) << s.Stderr();
  EXPECT_EQ(ReadAll(s.dir + "/config.eff"), kConfig) << "no setting changed, nothing written";
  if (HasFailure()) {
    s.keepDir = true;
    std::fprintf(stderr, "screenshots kept in %s\n", s.dir.c_str());
  }
}

TEST(EndToEndTest, AFirstMapOrModelThatWillNotLoadEndsTheHuntWithOneLine) {
  const std::string kNoFaces = "# a model with nothing in it\nv 0 0 0\n";
  const struct {
    const char* file;
    const std::string* bytes;
    const char* says;
  } cases[] = {
      {"maps/untitled.eff", nullptr, "ghoulmarch: cannot load \"data/maps/untitled.eff\": is missing"},
      {"maps/untitled_lines.obj", nullptr,
       "ghoulmarch: cannot load \"data/maps/untitled_lines.obj\" (the line map of "
       "\"data/maps/untitled.eff\"): is missing"},
      {"maps/untitled.obj", &kNoFaces,
       "ghoulmarch: cannot load \"data/maps/untitled.obj\" (the background of "
       "\"data/maps/untitled.eff\"): holds no faces"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    Session s;
    ASSERT_TRUE(s.StartDisplay()) << "needs Xvfb";
    ASSERT_TRUE(s.MakeFolderWith(c.file, c.bytes));
    s.StartGame();
    ASSERT_GT(s.game, 0);
    ASSERT_NE(s.WaitForWindow(), 0u) << s.Stderr();
    // "Begin Hunting"; a press the busy game missed is made again.
    int status = -1;
    for (int attempt = 0; attempt < 3 && status < 0; ++attempt) {
      std::system("xdotool keydown Return sleep 0.1 keyup Return");
      status = s.WaitExit(attempt < 2 ? 15.0 : 60.0);
    }
    EXPECT_EQ(status, 1);
    const std::string err = s.Stderr();
    EXPECT_EQ(err.rfind(c.says, 0), 0u) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  }
}

TEST(EndToEndTest, SettingsTheGameMayNotWriteStayForTheRunAndTheFileIsUnchanged) {
  const struct {
    const char* name;
    bool lockFile;
    const char* says;
  } cases[] = {
      {"read-only file", true, "ghoulmarch: \"config.eff\" is read-only; the settings of this run "
                               "are kept but not saved\n"},
      {"read-only folder", false, "ghoulmarch: the folder of \"config.eff\" is read-only; the "
                                  "settings of this run are kept but not saved\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Session s;
    ASSERT_TRUE(s.StartDisplay()) << "needs Xvfb";
    ASSERT_TRUE(s.MakeFolder());
    // Standard error goes to a file in the folder, so the locked folder holds it already.
    std::ofstream(s.dir + "/stderr.txt").close();
    const std::string config = s.dir + "/config.eff";
    if (c.lockFile) chmod(config.c_str(), 0444);
    else chmod(s.dir.c_str(), 0555);
    s.StartGame();
    ASSERT_GT(s.game, 0);
    const Window w = s.WaitForWindow();
    ASSERT_NE(w, 0u) << s.Stderr();
    // Options, then its first row twice: the difficulty goes "med" and "hard", a save each time.
    ASSERT_TRUE(PressUntilSeen(s.dpy, "Down"));
    ASSERT_TRUE(PressUntilSeen(s.dpy, "Down"));
    ASSERT_TRUE(PressUntilSeen(s.dpy, "Down"));
    ASSERT_TRUE(PressUntilSeen(s.dpy, "Return"));
    ASSERT_TRUE(PressUntilSeen(s.dpy, "Return"));
    ASSERT_TRUE(PressUntilSeen(s.dpy, "Return"));
    AskToClose(s.dpy, w);
    EXPECT_EQ(s.WaitExit(60.0), 0) << s.Stderr();
    chmod(s.dir.c_str(), 0755);
    EXPECT_EQ(ReadAll(config), kConfig);
    struct stat st;
    ASSERT_EQ(stat(config.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, c.lockFile ? 0444u : 0644u);
    EXPECT_EQ(s.Stderr(), c.says);
  }
}

}  // namespace

namespace {

// The game's window once it has the game's name, or 0 when none comes while the game runs.
Window GameWindow(Session& s) {
  Window w = 0;
  for (int i = 0; i < 300 && !w && s.GameRunning(); ++i) {
    w = std::strtoul(Output("xdotool search --name '^Ghoulmarch$' 2>/dev/null").c_str(), nullptr, 10);
    if (!w) Sleep(0.1);
  }
  return w;
}

// The title screen of the game the session started, once its window is focused and the picture
// stands still with its items; `w` is the window (0, and a failed image, when none came).
Image TitleUp(Session& s, Window& w) {
  w = GameWindow(s);
  if (!w) return Image();
  std::system(("xdotool windowfocus --sync " + std::to_string(w)).c_str());
  return Settled(s.dpy, 20.0, [](const Image& i) { return White(i, 150, 280, 650, 450) > 100; });
}

// "Begin Hunting" from the title; true once the level shows. A press the menu did not take (it
// ignores keys for a moment after a hunt, and a busy game may miss a short one) is made again
// when no level came.
bool BeginHunting(Session& s, const Image& title) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    std::system("xdotool keydown Return sleep 0.15 keyup Return");
    const auto until = Clock::now() + std::chrono::seconds(attempt < 2 ? 10 : 30);
    while (Clock::now() < until) {
      const Image now = Grab(s.dpy);
      if (now.ok() && Classify(now, title) == Screen::Level) return true;
      Sleep(0.05);
    }
  }
  return false;
}

// What a headless replay of the folder's demo prints.
std::string HeadlessLine(const Session& s, const std::string& demo) {
  return Output("cd '" + s.dir + "' && '" + gm_test::kGame + "' --play '" + demo +
                "' --headless 2>/dev/null");
}

// A short hunt written by hand: walk right, jump, fire, walk on.
const char kWalkDemo[] =
    "ghoulmarch demo 3\nseed 11\ndifficulty 1\nmap data/maps/untitled.eff\n"
    "steps 400\n70 1 1\n150 2 1\n160 2 0\n200 3 1\n205 3 0\n380 1 0\nend\n";

TEST(EndToEndTest, AReplayInAWindowEndsOnItsHeadlessLineAtAnyFrameRate) {
  Session s;
  ASSERT_TRUE(s.StartDisplay()) << "needs Xvfb";
  ASSERT_TRUE(s.MakeFolder());
  std::ofstream(s.dir + "/walk.demo", std::ios::binary) << kWalkDemo;
  const std::string headless = HeadlessLine(s, "walk.demo");
  ASSERT_EQ(headless.rfind("hunt: steps=400 map=untitled.eff ", 0), 0u) << headless;
  for (const char* fps : {"30", "144"}) {
    SCOPED_TRACE(fps);
    s.StartGame({"--play", "walk.demo", "--max-fps", fps}, "replay.txt");
    ASSERT_EQ(s.WaitExit(120.0), 0) << s.Stderr();
    EXPECT_EQ(ReadAll(s.dir + "/replay.txt"), headless);
  }
  EXPECT_EQ(ReadAll(s.dir + "/config.eff"), kConfig) << "a replay changes no setting";
}

// Whether a map was made from the layout `name` in the game's cache of made maps.
bool MadeInCache(const std::string& cache, const std::string& name) {
  const std::string maps = cache + "/ghoulmarch/maps";
  DIR* dir = opendir(maps.c_str());
  bool found = false;
  while (dirent* e = dir ? readdir(dir) : nullptr)
    found |= e->d_name[0] != '.' && access((maps + "/" + e->d_name + "/" + name + ".eff").c_str(), F_OK) == 0;
  if (dir) closedir(dir);
  return found;
}

// A layout put in the maps folder beside config.eff shows on the Player Maps screen and starts;
// named with --map it starts at once, and one that cannot be played is said in one line before
// any window opens.
TEST(EndToEndTest, APlayerMapInTheMapsFolderShowsOnThePlayerMapsScreenAndStarts) {
  Session s;
  ASSERT_TRUE(s.StartDisplay()) << "needs Xvfb";
  ASSERT_TRUE(s.MakeFolder());
  // The player's folders inside the test's, so no map of the machine's own shows.
  setenv("XDG_DATA_HOME", (s.dir + "/xdg").c_str(), 1);
  setenv("XDG_CACHE_HOME", (s.dir + "/cache").c_str(), 1);
  ASSERT_EQ(mkdir((s.dir + "/maps").c_str(), 0755), 0);
  for (const std::string m : {"gate", "vault"})
    std::ofstream(s.dir + "/maps/" + m + ".txt", std::ios::binary)
        << ReadAll(std::string(GM_SOURCE_DIR) + "/docs/maps/" + m + ".txt");

  s.StartGame();
  Window w = 0;
  const Image title = TitleUp(s, w);
  ASSERT_NE(w, 0u) << s.Stderr();
  ASSERT_TRUE(title.ok());
  ASSERT_TRUE(PressUntilSeen(s.dpy, "Down"));
  ASSERT_TRUE(PressUntilSeen(s.dpy, "Return"));
  const Image list = Settled(s.dpy, 5.0);
  ASSERT_TRUE(list.ok());
  EXPECT_EQ(Classify(list, title), Screen::MenuChanged) << "the Player Maps screen";
  // "The Cemetery Gate" comes first by title: confirm starts a hunt on it (with no maps the
  // cursor would stand on the way back to the title instead).
  std::system("xdotool keydown Return sleep 0.15 keyup Return");
  bool level = false;
  for (const auto until = Clock::now() + std::chrono::seconds(30); !level && Clock::now() < until;) {
    const Image now = Grab(s.dpy);
    level = now.ok() && Classify(now, title) == Screen::Level;
    if (!level) Sleep(0.05);
  }
  EXPECT_TRUE(level) << s.Stderr();
  EXPECT_TRUE(MadeInCache(s.dir + "/cache", "gate")) << "the layout was made into its map";
  AskToClose(s.dpy, w);
  EXPECT_EQ(s.WaitExit(20.0), 0) << s.Stderr();
  EXPECT_EQ(s.Stderr(), "");

  s.StartGame({"--map", "maps/vault.txt"});
  const Window hunt = GameWindow(s);
  ASSERT_NE(hunt, 0u) << s.Stderr();
  const Image vault = Settled(s.dpy, 30.0, [&](const Image& i) { return Classify(i, title) == Screen::Level; });
  EXPECT_EQ(Classify(vault, title), Screen::Level) << "straight into the hunt";
  AskToClose(s.dpy, hunt);
  EXPECT_EQ(s.WaitExit(20.0), 0) << s.Stderr();

  std::ofstream(s.dir + "/maps/broken.txt") << "title Nowhere\ngrid\n@@@\n@P@\n@@@\nend\n";
  s.StartGame({"--map", "maps/broken.txt"});
  EXPECT_EQ(s.WaitExit(20.0), 1);
  EXPECT_EQ(s.Stderr(), "ghoulmarch: " + s.dir + "/maps/broken.txt:2:1: the map has no end: put a "
                        "map jump J (with \"next\") or Vexil V in the grid\n");
  unsetenv("XDG_DATA_HOME");
  unsetenv("XDG_CACHE_HOME");
}

TEST(EndToEndTest, CtrlCDuringAHuntEndsTheGameCleanlyAndKeepsItsRecording) {
  Session s;
  ASSERT_TRUE(s.StartDisplay()) << "needs Xvfb";
  ASSERT_TRUE(s.MakeFolder());
  s.StartGame({"--record", "hunt.demo"}, "game.txt");
  Window w = 0;
  const Image title = TitleUp(s, w);
  ASSERT_NE(w, 0u) << s.Stderr();
  ASSERT_TRUE(title.ok());
  // Begin hunting, and wait for the level to show.
  ASSERT_TRUE(BeginHunting(s, title)) << s.Stderr();
  std::system("xdotool keydown Right sleep 0.5 keyup Right");

  kill(s.game, SIGINT);
  EXPECT_EQ(s.WaitExit(20.0), 0) << s.Stderr();
  EXPECT_EQ(ReadAll(s.dir + "/config.eff"), kConfig) << "the settings are left as they were";
  const std::string printed = ReadAll(s.dir + "/game.txt");
  ASSERT_EQ(printed.rfind("hunt: steps=", 0), 0u) << printed << s.Stderr();
  EXPECT_EQ(HeadlessLine(s, "hunt.demo"), printed) << "the recording replays to the same end";
}

}  // namespace

namespace {

// The action changes of one action in a recording: how often it went down.
int TimesDown(const std::string& demo, int action) {
  std::istringstream in(demo);
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    unsigned long long step = 0;
    int a = -1, down = -1;
    if (std::sscanf(line.c_str(), "%llu %d %d", &step, &a, &down) == 3 && a == action && down == 1)
      ++n;
  }
  return n;
}

TEST(EndToEndTest, JumpReboundOnTheControlsScreenJumpsAfterARestartAndTheOldKeyNoLonger) {
  Session s;
  ASSERT_TRUE(s.StartDisplay()) << "needs Xvfb";
  ASSERT_TRUE(s.MakeFolder());
  s.StartGame();
  Window w = 0;
  TitleUp(s, w);
  ASSERT_NE(w, 0u) << s.Stderr();
  // Title: down to "Controls", in; down twice to "jump", confirm, then W.
  ASSERT_TRUE(PressUntilSeen(s.dpy, "Down"));
  ASSERT_TRUE(PressUntilSeen(s.dpy, "Down"));
  ASSERT_TRUE(PressUntilSeen(s.dpy, "Return"));
  ASSERT_TRUE(PressUntilSeen(s.dpy, "Down"));
  ASSERT_TRUE(PressUntilSeen(s.dpy, "Down"));
  ASSERT_TRUE(PressUntilSeen(s.dpy, "Return"));  // "press a key"
  ASSERT_TRUE(PressUntilSeen(s.dpy, "w"));
  for (int i = 0; i < 100 && ReadAll(s.dir + "/config.eff").find("jump = \"W\"") == std::string::npos; ++i)
    Sleep(0.1);
  EXPECT_NE(ReadAll(s.dir + "/config.eff").find("jump = \"W\""), std::string::npos);
  // The window names the game for a desktop's task bar by its X class.
  XClassHint hint = {};
  ASSERT_NE(XGetClassHint(s.dpy, w, &hint), 0);
  EXPECT_STREQ(hint.res_class, "ghoulmarch");
  EXPECT_STREQ(hint.res_name, "ghoulmarch");
  XFree(hint.res_name);
  XFree(hint.res_class);
  AskToClose(s.dpy, w);
  ASSERT_EQ(s.WaitExit(20.0), 0) << s.Stderr();

  // Again, recording a hunt: W jumps, the up arrow only aims.
  s.StartGame({"--record", "hunt.demo"}, "game.txt");
  const Image title = TitleUp(s, w);
  ASSERT_NE(w, 0u) << s.Stderr();
  ASSERT_TRUE(BeginHunting(s, title)) << s.Stderr();
  Sleep(1.0);  // past the clock's first half second
  std::system("xdotool keydown w sleep 0.3 keyup w sleep 1.5 keydown Up sleep 0.3 keyup Up sleep 0.5");
  AskToClose(s.dpy, w);
  ASSERT_EQ(s.WaitExit(20.0), 0) << s.Stderr();
  const std::string demo = ReadAll(s.dir + "/hunt.demo");
  EXPECT_EQ(TimesDown(demo, 2), 1) << "one jump, from W\n" << demo;  // ACTION_JUMP
  EXPECT_EQ(TimesDown(demo, 5), 1) << "the up arrow still aims\n" << demo;  // ACTION_AIM_UP
}

}  // namespace

namespace {

// A game folder of the session's own: "config.eff", the game's data linked in, and of its maps
// only the files `maps` names (a shell pattern under data/maps), so a test can add its own.
bool MakeFolderWithMaps(Session& s, const std::string& maps) {
  char tmpl[] = "/tmp/gm_e2e_XXXXXX";
  if (!mkdtemp(tmpl)) return false;
  s.dir = tmpl;
  std::ofstream(s.dir + "/config.eff", std::ios::binary) << kConfig;
  const std::string data = std::string(GM_SOURCE_DIR) + "/data";
  return std::system(("mkdir -p '" + s.dir + "/data/maps' && for d in '" + data + "'/*; do " +
                      "[ \"$(basename \"$d\")\" = maps ] || ln -s \"$d\" '" + s.dir + "/data/'; done && " +
                      "ln -s '" + data + "'/maps/" + maps + " '" + s.dir + "/data/maps/'")
                         .c_str()) == 0;
}

// A folder whose first map has no floor under the hunter: he falls to his death three times and
// the hunt ends in "Game Over" within seconds.
bool MakeDeadlyFolder(Session& s) {
  if (!MakeFolderWithMaps(s, "tiles.png")) return false;
  std::ofstream(s.dir + "/data/maps/far.obj") << "v 50 0 0\nv 51 0 0\nv 51 0 1\nf 1 2 3\n";
  std::ofstream(s.dir + "/data/maps/untitled.eff")
      << "lineMap = \"data/maps/far.obj\"\nbackground = \"data/maps/far.obj\"\n"
      << "player {\nposition = \"0,0.5\"\n}\ncamera {\nlimit_left = -10\nlimit_right = 10\n"
      << "limit_top = 10\nlimit_bottom = -10\n}\n";
  return true;
}

TEST(EndToEndTest, FireAndJumpHeldThroughGameOverLeaveTheGameOnTheTitle) {
  Session s;
  ASSERT_TRUE(s.StartDisplay()) << "needs Xvfb";
  ASSERT_TRUE(MakeDeadlyFolder(s));
  s.StartGame();
  Window w = 0;
  const Image title = TitleUp(s, w);
  ASSERT_NE(w, 0u) << s.Stderr();
  ASSERT_TRUE(title.ok());
  ASSERT_TRUE(BeginHunting(s, title)) << s.Stderr();

  // Fire and jump held from here on: through three deaths, "Game Over" and its way out.
  std::system("xdotool keydown space keydown Up");
  bool back = false;
  for (const auto until = Clock::now() + std::chrono::seconds(60); !back && Clock::now() < until;) {
    const Image now = Grab(s.dpy);
    back = now.ok() && Differ(now, title) == 0;
    if (!back) Sleep(0.05);
  }
  EXPECT_TRUE(back) << "the title came back";
  // Still held: the title neither starts a hunt, nor moves its cursor, nor quits.
  Sleep(1.5);
  const Image after = Grab(s.dpy);
  std::system("xdotool keyup space keyup Up");
  EXPECT_TRUE(s.GameRunning());
  ASSERT_TRUE(after.ok());
  EXPECT_EQ(Differ(after, title), 0) << "the title, unchanged";
  AskToClose(s.dpy, w);
  EXPECT_EQ(s.WaitExit(20.0), 0) << s.Stderr();
}

}  // namespace

namespace {

// A folder whose first map is the shipped one with its dialog moved to where the hunter starts:
// the dialog opens in the hunt's first step.
bool MakeDialogAtStartFolder(Session& s) {
  char tmpl[] = "/tmp/gm_e2e_XXXXXX";
  if (!mkdtemp(tmpl)) return false;
  s.dir = tmpl;
  std::ofstream(s.dir + "/config.eff", std::ios::binary) << kConfig;
  const std::string data = std::string(GM_SOURCE_DIR) + "/data";
  if (std::system(("mkdir -p '" + s.dir + "/data/maps' && for d in '" + data + "'/*; do " +
                   "[ \"$(basename \"$d\")\" = maps ] || ln -s \"$d\" '" + s.dir + "/data/'; done && " +
                   "for m in '" + data + "'/maps/*; do [ \"$(basename \"$m\")\" = untitled.eff ] || " +
                   "ln -s \"$m\" '" + s.dir + "/data/maps/'; done")
                      .c_str()) != 0)
    return false;
  std::string map = ReadAll(data + "/maps/untitled.eff");
  const std::string from = "position = \"5.85,0.5\"";
  const size_t dialog = map.find("dialog {");
  const size_t at = map.find(from, dialog);
  if (dialog == std::string::npos || at == std::string::npos) return false;
  map.replace(at, from.size(), "position = \"0.6,0.5\"");
  std::ofstream(s.dir + "/data/maps/untitled.eff", std::ios::binary) << map;
  return true;
}

// The lines the game printed so far, one per finished hunt.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line + "\n");
  return lines;
}

// Two hunts in one run of the game: the first left by "Run Away" confirmed with space while its
// dialog is open (space also pages a dialog), the second walked and ended by closing the window.
// Each one's recording, replayed headless in a fresh process, ends on the line it printed: nothing
// of the first hunt reaches into the second.
TEST(EndToEndTest, TwoHuntsInOneRunEachReplayToTheirOwnLine) {
  Session s;
  ASSERT_TRUE(s.StartDisplay()) << "needs Xvfb";
  ASSERT_TRUE(MakeDialogAtStartFolder(s));
  s.StartGame({"--record", "hunt.demo"}, "game.txt");
  Window w = 0;
  const Image title = TitleUp(s, w);
  ASSERT_NE(w, 0u) << s.Stderr();
  ASSERT_TRUE(title.ok());

  // Hunt 1: the dialog is open from the start; pause, down to "Run Away", confirm with space.
  ASSERT_TRUE(BeginHunting(s, title)) << s.Stderr();
  Settled(s.dpy, 20.0);  // the world stands still while the dialog is open
  ASSERT_TRUE(PressUntilSeen(s.dpy, "Escape")) << "the pause menu";
  ASSERT_TRUE(PressUntilSeen(s.dpy, "Down")) << "\"Run Away\"";
  std::system("xdotool keydown space sleep 0.15 keyup space");
  bool back = false;
  for (const auto until = Clock::now() + std::chrono::seconds(60); !back && Clock::now() < until;) {
    back = Lines(ReadAll(s.dir + "/game.txt")).size() == 1;
    if (!back) Sleep(0.05);
  }
  ASSERT_TRUE(back) << "the first hunt ended and printed its line\n" << s.Stderr();
  const std::string first = Lines(ReadAll(s.dir + "/game.txt"))[0];
  // Its recording is written before its line is printed.
  std::ofstream(s.dir + "/first.demo", std::ios::binary) << ReadAll(s.dir + "/hunt.demo");

  // Hunt 2: walked to the right for a while, then the window is closed. The title it starts
  // from leads with "Continue" now (a hunt run away from keeps its checkpoint), its cursor still
  // on "Begin Hunting".
  auto picture = [&](const Image& i) { return Differ(i, title, 0, 0, kW, 270); };
  const Image again = Settled(s.dpy, 20.0, [&](const Image& i) { return picture(i) == 0; });
  ASSERT_EQ(picture(again), 0) << "back on the title";
  EXPECT_GT(SeventhItem(again), 50) << "with Continue";
  ASSERT_TRUE(BeginHunting(s, title)) << s.Stderr();
  std::system("xdotool keydown Right sleep 1 keyup Right");
  AskToClose(s.dpy, w);
  ASSERT_EQ(s.WaitExit(30.0), 0) << s.Stderr();
  const std::vector<std::string> printed = Lines(ReadAll(s.dir + "/game.txt"));
  ASSERT_EQ(printed.size(), 2u) << ReadAll(s.dir + "/game.txt");
  EXPECT_EQ(printed[0], first);

  EXPECT_EQ(HeadlessLine(s, "first.demo"), printed[0]);
  EXPECT_EQ(HeadlessLine(s, "hunt.demo"), printed[1]);
  EXPECT_NE(printed[0], printed[1]);
}

// Started from a terminal, the game leaves its text alone: no cursor moves, no numbers drawn
// over it, even when the debug keys are pressed. Only --debug shows the debug vector there.
TEST(EndToEndTest, TheTerminalTheGameStartsFromKeepsItsTextUnlessDebugging) {
  const struct {
    std::vector<std::string> args;
    bool escapes;
  } cases[] = {{{}, false}, {{"--debug"}, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.escapes ? "--debug" : "plain");
    Session s;
    ASSERT_TRUE(s.StartDisplay()) << "needs Xvfb";
    ASSERT_TRUE(s.MakeFolder());
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const std::string slaveName = ptsname(master);
    fcntl(master, F_SETFL, O_NONBLOCK);
    s.game = fork();
    if (s.game == 0) {
      // Both standard output and error on the terminal, as from a player's shell.
      const int slave = open(slaveName.c_str(), O_RDWR);
      dup2(slave, 1);
      dup2(slave, 2);
      if (chdir(s.dir.c_str()) != 0) _exit(99);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      std::vector<char*> argv = {const_cast<char*>(gm_test::kGame.c_str())};
      for (const std::string& a : c.args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(gm_test::kGame.c_str(), argv.data());
      _exit(98);
    }
    std::string shown;
    auto drain = [&] {
      char buf[512];
      ssize_t n;
      while ((n = read(master, buf, sizeof buf)) > 0) shown.append(buf, static_cast<size_t>(n));
    };
    Window w = 0;
    for (int i = 0; i < 600 && !w && s.GameRunning(); ++i) {
      drain();
      w = std::strtoul(Output("xdotool search --name '^Ghoulmarch$' 2>/dev/null").c_str(),
                       nullptr, 10);
      if (!w) Sleep(0.1);
    }
    ASSERT_NE(w, 0u) << shown;
    std::system(("xdotool windowfocus --sync " + std::to_string(w)).c_str());
    Settled(s.dpy, 20.0, [](const Image& i) { return White(i, 150, 280, 650, 450) > 100; });
    // The six debug keys, each held long enough to move the vector on any machine.
    for (const char* key : {"s", "f", "e", "d", "w", "r"}) {
      std::system((std::string("xdotool keydown ") + key + " sleep 0.3 keyup " + key).c_str());
      drain();
    }
    if (c.escapes) {
      const auto until = Clock::now() + std::chrono::seconds(20);
      while (shown.find("\x1b[1;1H") == std::string::npos && Clock::now() < until) {
        drain();
        Sleep(0.05);
      }
    }
    AskToClose(s.dpy, w);
    EXPECT_EQ(s.WaitExit(20.0), 0) << shown;
    drain();
    close(master);
    EXPECT_EQ(shown.find('\x1b') != std::string::npos, c.escapes) << shown;
  }
}

// --record names a file the hunt could never be written to: said at start, in one line, before
// any window, instead of losing the hunt when it ends.
TEST(EndToEndTest, ARecordingThatCannotBeWrittenIsRefusedAtStart) {
  Session s;
  ASSERT_TRUE(s.MakeFolder());
  mkdir((s.dir + "/folder.demo").c_str(), 0755);
  const struct {
    const char* file;
    const char* says;  // after "ghoulmarch: cannot record to "
  } cases[] = {
      {"/no/such/dir/x.demo", "/no/such/dir/x.demo: its folder takes no new file: "},
      {"folder.demo", "/folder.demo: it is a folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string err = Output("cd '" + s.dir + "' && DISPLAY= '" + gm_test::kGame +
                                   "' --record '" + c.file + "' 2>&1; echo \"status $?\"");
    EXPECT_EQ(err.rfind("ghoulmarch: cannot record to ", 0), 0u) << err;
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
    EXPECT_NE(err.find("\nstatus 1\n"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
  }
}

}  // namespace

namespace {

// A game folder whose crypt has its door where the hunter starts: jump, and he is in the
// catacombs.
bool MakeDoorFolder(Session& s) {
  // The shipped crypt's link goes, or writing the new one would write through it.
  if (!MakeFolderWithMaps(s, "*") || unlink((s.dir + "/data/maps/untitled.eff").c_str()) != 0)
    return false;
  std::string crypt = ReadAll(std::string(GM_SOURCE_DIR) + "/data/maps/untitled.eff");
  const size_t door = crypt.find("position", crypt.find("mapJump {"));
  if (door == std::string::npos) return false;
  crypt.replace(door, crypt.find('\n', door) - door, "position = \"0.55,0.405\"");
  std::ofstream(s.dir + "/data/maps/untitled.eff") << crypt;
  return true;
}

TEST(EndToEndTest, AfterAMapJumpAndAClosedWindowContinueStartsOnTheSecondMap) {
  Session s;
  ASSERT_TRUE(s.StartDisplay()) << "needs Xvfb";
  ASSERT_TRUE(MakeDoorFolder(s));
  s.StartGame();
  Window w = 0;
  const Image title = TitleUp(s, w);
  ASSERT_NE(w, 0u) << s.Stderr();
  ASSERT_TRUE(title.ok());
  EXPECT_EQ(SeventhItem(title), 0) << "no checkpoint yet: six items";
  ASSERT_TRUE(BeginHunting(s, title)) << s.Stderr();

  // Jump at the door until the checkpoint names the catacombs (a press a busy game missed is
  // made again).
  const std::string checkpoint = s.dir + "/checkpoint.sav";
  auto arrived = [&] {
    return ReadAll(checkpoint).find("map data/maps/catacombs.eff\n") != std::string::npos;
  };
  for (int attempt = 0; attempt < 5 && !arrived(); ++attempt) {
    std::system("xdotool keydown Up sleep 0.2 keyup Up");
    for (const auto until = Clock::now() + std::chrono::seconds(10); !arrived() && Clock::now() < until;)
      Sleep(0.05);
  }
  ASSERT_TRUE(arrived()) << ReadAll(checkpoint) << s.Stderr();
  AskToClose(s.dpy, w);
  ASSERT_EQ(s.WaitExit(20.0), 0) << s.Stderr();
  EXPECT_TRUE(arrived()) << "closing the window keeps the checkpoint";

  // The next start shows "Continue" first; choosing it starts the hunt in the catacombs.
  s.StartGame({"--record", "continued.demo"}, "game.txt");
  const Image again = TitleUp(s, w);
  ASSERT_NE(w, 0u) << s.Stderr();
  ASSERT_TRUE(again.ok());
  EXPECT_GT(SeventhItem(again), 50) << "seven items with Continue";
  ASSERT_TRUE(BeginHunting(s, again)) << s.Stderr();
  AskToClose(s.dpy, w);
  ASSERT_EQ(s.WaitExit(20.0), 0) << s.Stderr();
  const std::string printed = ReadAll(s.dir + "/game.txt");
  EXPECT_NE(printed.find(" map=catacombs.eff "), std::string::npos) << printed;
  const std::string demo = ReadAll(s.dir + "/continued.demo");
  EXPECT_EQ(demo.rfind("ghoulmarch demo 4\n", 0), 0u) << demo;
  EXPECT_NE(demo.find("\nmap data/maps/catacombs.eff\n"), std::string::npos);
  EXPECT_EQ(HeadlessLine(s, "continued.demo"), printed) << "the continued hunt replays";
  EXPECT_EQ(s.Stderr().find(".sav"), std::string::npos) << s.Stderr();
  if (HasFailure()) s.keepDir = true;
}

TEST(EndToEndTest, DamagedCheckpointAndRecordsFilesEachGiveOneLineAndTheGameStarts) {
  Session s;
  ASSERT_TRUE(s.StartDisplay()) << "needs Xvfb";
  ASSERT_TRUE(s.MakeFolder());
  std::ofstream(s.dir + "/checkpoint.sav", std::ios::binary) << "ghoulmarch checkpoint 1\nseed 4";
  std::ofstream(s.dir + "/records.sav", std::ios::binary) << "\x89PNG\r\n\x1a\n";
  s.StartGame();
  Window w = 0;
  const Image title = TitleUp(s, w);
  ASSERT_NE(w, 0u) << s.Stderr();
  ASSERT_TRUE(title.ok());
  EXPECT_EQ(SeventhItem(title), 0) << "nothing to continue";
  AskToClose(s.dpy, w);
  EXPECT_EQ(s.WaitExit(20.0), 0) << s.Stderr();
  // Each file in one line of its own, whatever else the game has to say.
  const std::string err = s.Stderr();
  auto lines = [&err](const std::string& part) {
    int n = 0;
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);) n += line.find(part) != std::string::npos;
    return n;
  };
  EXPECT_EQ(lines("checkpoint.sav"), 1) << err;
  EXPECT_EQ(lines("records.sav"), 1) << err;
  EXPECT_NE(err.find("ghoulmarch: the checkpoint \"checkpoint.sav\" is truncated; it is ignored "
                     "and kept as \"checkpoint.sav.damaged\"\n"),
            std::string::npos);
  EXPECT_NE(err.find("ghoulmarch: the records file \"records.sav\" is not a records file; it is "
                     "ignored and kept as \"records.sav.damaged\"\n"),
            std::string::npos);
  EXPECT_EQ(ReadAll(s.dir + "/checkpoint.sav.damaged"), "ghoulmarch checkpoint 1\nseed 4");
}

}  // namespace
