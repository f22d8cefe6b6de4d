// SPDX-License-Identifier: GPL-3.0-or-later
// The game as a packager and a player get it: `cmake --install` into a prefix and the .deb that
// scripts/deb.sh makes (Debian's games layout) hold the same files, the desktop entry, the
// AppStream metadata and the manual page pass their checkers, lintian passes the .deb, and the
// installed game starts from another folder with an empty home, finding its data where its
// layout put it and making its settings under the XDG config folder.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "engine/png.h"
#include "game_binary.h"
#include "private_display.h"

namespace {

using gm_test::ReadAll;
using Clock = std::chrono::steady_clock;

// Runs a shell command; its exit status, with what it printed in `out`.
int Shell(const std::string& command, std::string* out = nullptr) {
  std::string text;
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  if (!p) return -1;
  char buf[512];
  while (size_t n = fread(buf, 1, sizeof buf, p)) text.append(buf, n);
  const int status = pclose(p);
  if (out) *out = text;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string TempFolder(const char* name) {
  std::string tmpl = std::string("/tmp/") + name + "_XXXXXX";
  return mkdtemp(&tmpl[0]) ? tmpl : "";
}

void Remove(const std::string& dir) {
  if (!dir.empty() && !std::getenv("GM_E2E_KEEP")) std::system(("rm -rf '" + dir + "'").c_str());
}

bool IsFile(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);  // follows links
}

// Where a layout puts the program and the folder holding data/, under the prefix.
struct Layout {
  const char* bin;
  const char* data;
};
const Layout kPlainLayout{"bin", "share/ghoulmarch"};
const Layout kDebianLayout{"games", "share/games/ghoulmarch"};

// Where a link installed at `link` leads on the installed system: a relative target is taken
// from the link's folder, with `root` (where the tree was unpacked) taken off.
std::string LinkLeadsTo(const std::string& link, const std::string& root) {
  char target[512] = {};
  if (readlink(link.c_str(), target, sizeof target - 1) <= 0) return "";
  if (target[0] == '/') return target;
  std::string folder = link.substr(0, link.rfind('/'));
  std::string rest = target;
  while (rest.compare(0, 3, "../") == 0) {
    folder = folder.substr(0, folder.rfind('/'));
    rest = rest.substr(3);
  }
  const std::string full = folder + "/" + rest;
  return full.compare(0, root.size(), root) == 0 ? full.substr(root.size()) : full;
}

// Everything a prefix (or the package's /usr, unpacked under `root`) must hold, each file
// checked the way its reader would: the validators for the desktop entry, the metadata and the
// manual page, the game's decoder for the icons, the font packages' files for the font links.
void CheckTree(const std::string& usr, const Layout& layout, const std::string& root = "") {
  SCOPED_TRACE(usr);
  const std::string share = usr + "/share";
  const std::string program = usr + "/" + layout.bin + "/ghoulmarch";
  const std::string data = usr + "/" + layout.data + "/data";
  const std::string files[] = {
      program,
      usr + "/" + layout.bin + "/ghoulmarch-mapmaker",
      data + "/config.default.eff",
      data + "/maps/untitled.eff",
      data + "/maps/tiles.png",
      data + "/images/title.png",
      data + "/sounds/eerie.ogg",
      share + "/applications/ghoulmarch.desktop",
      share + "/metainfo/org.ghoulmarch.ghoulmarch.metainfo.xml",
      share + "/man/man6/ghoulmarch.6.gz",
      share + "/man/man6/ghoulmarch-mapmaker.6.gz",
      share + "/doc/ghoulmarch/copyright",
      share + "/doc/ghoulmarch/changelog.gz",
  };
  for (const std::string& f : files) EXPECT_TRUE(IsFile(f)) << f << " is missing";
  EXPECT_EQ(access(program.c_str(), X_OK), 0);
  EXPECT_FALSE(IsFile(data + "/icons/ghoulmarch-16.png"))
      << "the icons go to the icon theme, not among the game's data";
  EXPECT_EQ(ReadAll(data + "/config.default.eff"),
            ReadAll(std::string(GM_SOURCE_DIR) + "/data/config.default.eff"));
  EXPECT_EQ(ReadAll(share + "/doc/ghoulmarch/copyright"),
            ReadAll(std::string(GM_SOURCE_DIR) + "/debian/copyright"));
  // The fonts are links into the font packages, where the game's users have them.
  for (const char* font : {"Vera.ttf", "BlackLetter.ttf"}) {
    const std::string to = LinkLeadsTo(data + "/fonts/" + font, root);
    EXPECT_EQ(to.rfind("/usr/share/fonts/", 0), 0u) << font << " leads to " << to;
    EXPECT_TRUE(IsFile(to)) << font << " leads to " << to;
  }

  for (uint32_t size : {16u, 22u, 24u, 32u, 48u, 64u, 128u, 256u}) {
    const std::string icon = share + "/icons/hicolor/" + std::to_string(size) + "x" +
                             std::to_string(size) + "/apps/ghoulmarch.png";
    uint32_t w = 0, h = 0;
    EXPECT_EQ(PngGetSize(icon, w, h), -1) << icon;
    EXPECT_EQ(w, size) << icon;
    EXPECT_EQ(h, size) << icon;
  }

  std::string said;
  EXPECT_EQ(Shell("desktop-file-validate '" + share + "/applications/ghoulmarch.desktop'", &said), 0)
      << said;
  EXPECT_EQ(said, "") << "no hints either";
  EXPECT_EQ(Shell("appstreamcli validate --pedantic --no-net '" + share +
                    "/metainfo/org.ghoulmarch.ghoulmarch.metainfo.xml'",
                &said),
            0)
      << said;
  EXPECT_EQ(("\n" + said).find("\nI: "), std::string::npos) << "no remarks either: " << said;
  EXPECT_EQ(("\n" + said).find("\nP: "), std::string::npos) << "no remarks either: " << said;
  for (const char* page : {"ghoulmarch.6.gz", "ghoulmarch-mapmaker.6.gz"}) {
    const std::string man = share + "/man/man6/" + page;
    EXPECT_EQ(Shell("man --warnings -l '" + man + "' >/dev/null", &said), 0);
    EXPECT_EQ(said, "") << page << " formats without a warning";
    EXPECT_EQ(Shell("mandoc -Tlint -W warning '" + man + "'", &said), 0) << said;
    EXPECT_EQ(said, "") << "mandoc finds nothing to warn of in " << page;
  }
}

// `cmake --install` of a build (this one by default) under `prefix`; its exit status, and what
// it said in `said`.
int InstallInto(const std::string& prefix, std::string& said,
                const std::string& build = GM_BINARY_DIR) {
  return Shell(std::string("'") + GM_CMAKE + "' --install '" + build + "' --prefix '" + prefix +
                   "'",
               &said);
}

// The build scripts/deb.sh makes the .deb in: deb/ in this build, kept, so that a second run
// only packs again. Tests that want it at once take turns.
const std::string kDebBuild = std::string(GM_BINARY_DIR) + "/deb";

// The package is made and checked by the plain build; the sanitizers' build has nothing to add.
#ifdef GM_SANITIZED
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// A word for the shell, quoted so that nothing in it is taken apart.
std::string Quote(const std::string& word) {
  std::string q = "'";
  for (char c : word) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// scripts/deb.sh run into kDebBuild (with this build's compiler launcher, ccache say), then
// `then`, a shell command that may name the package as "$deb", both under one lock: another
// test may make the package again at any moment, so whatever reads the package or its build
// does it before letting go. False with what went wrong in `said`.
bool WithDeb(const std::string& then, std::string& said) {
  const std::string launcher = GM_COMPILER_LAUNCHER;
  std::string env;
  if (!launcher.empty()) {
    env = "CMAKE_CXX_COMPILER_LAUNCHER=" + Quote(launcher) + " CMAKE_C_COMPILER_LAUNCHER=" +
          Quote(launcher) + " ";
  }
  // The script's last line is the package's path.
  const std::string script =
      "out=$(\"$0\" \"$1\") || { printf '%s\\n' \"$out\"; exit 1; }; printf '%s\\n' \"$out\"; "
      "deb=$(printf '%s\\n' \"$out\" | tail -n 1); [ -f \"$deb\" ] || exit 1; eval \"$2\"";
  return Shell(env + "flock " + Quote(kDebBuild + ".lock") + " sh -c " + Quote(script) + " " +
                   Quote(std::string(GM_SOURCE_DIR) + "/scripts/deb.sh") + " " + Quote(kDebBuild) +
                   " " + Quote(then),
               &said) == 0;
}

TEST(InstallTest, PutsEveryFileInPlaceAndTheyValidate) {
  const std::string prefix = TempFolder("gm_install");
  ASSERT_FALSE(prefix.empty());
  std::string said;
  ASSERT_EQ(InstallInto(prefix, said), 0) << said;
  CheckTree(prefix, kPlainLayout);
  Remove(prefix);
}

// The screenshots the metadata names are the ones in dist/screenshots, at the sizes it gives.
TEST(InstallTest, TheMetadataNamesTheShippedScreenshots) {
  const std::string xml =
      ReadAll(std::string(GM_SOURCE_DIR) + "/dist/org.ghoulmarch.ghoulmarch.metainfo.xml");
  const std::regex image(
      "<image type=\"source\" width=\"([0-9]+)\" height=\"([0-9]+)\">"
      "https://ghoulmarch.org/screenshots/([a-z]+\\.png)</image>");
  int named = 0;
  for (std::sregex_iterator m(xml.begin(), xml.end(), image), end; m != end; ++m, ++named) {
    const std::string file = std::string(GM_SOURCE_DIR) + "/dist/screenshots/" + (*m)[3].str();
    uint32_t w = 0, h = 0;
    EXPECT_EQ(PngGetSize(file, w, h), -1) << file;
    EXPECT_EQ(std::to_string(w), (*m)[1].str()) << file;
    EXPECT_EQ(std::to_string(h), (*m)[2].str()) << file;
  }
  int images = 0;
  for (size_t at = xml.find("<image"); at != std::string::npos; at = xml.find("<image", at + 1))
    ++images;
  EXPECT_EQ(named, images) << "every image is a shipped screenshot";
  EXPECT_GT(named, 0);
}

TEST(PackageTest, TheDebHoldsTheSameFilesInDebiansLayoutAndLintianPassesIt) {
  if (kSanitized) GTEST_SKIP() << "the plain build makes and checks the package";
  std::string said;
  const std::string out = TempFolder("gm_deb");
  ASSERT_FALSE(out.empty());
  const std::string deb = out + "/ghoulmarch.deb";  // a copy of its own to read at leisure
  ASSERT_TRUE(WithDeb("cp \"$deb\" " + Quote(deb), said)) << said;
  ASSERT_EQ(Shell("dpkg-deb -x '" + deb + "' '" + out + "/root'", &said), 0) << said;
  CheckTree(out + "/root/usr", kDebianLayout, out + "/root");

  std::string info;
  ASSERT_EQ(Shell("dpkg-deb -I '" + deb + "'", &info), 0) << info;
  const size_t at = info.find("Depends:");
  ASSERT_NE(at, std::string::npos) << info;
  const std::string depends = info.substr(at, info.find('\n', at) - at);
  for (const char* package : {"ttf-bitstream-vera", "fonts-blankenburg", "libglfw3", "libglu1",
                              "libfreetype6", "libsdl2-mixer-2.0-0", "libpng16-16", "libdeflate0",
                              "libstdc++6"}) {
    EXPECT_NE(depends.find(package), std::string::npos) << package << " in " << depends;
  }
  EXPECT_NE(info.find("Package: ghoulmarch"), std::string::npos) << info;
  EXPECT_NE(info.find("Section: games"), std::string::npos) << info;

  if (Shell("command -v lintian") != 0) {
    Remove(out);
    GTEST_SKIP() << "lintian is not installed (scripts/setup.sh installs it)";
  }
  std::string lint;
  Shell("lintian --pedantic '" + deb + "' 2>/dev/null", &lint);
  EXPECT_EQ(("\n" + lint).find("\nE: "), std::string::npos) << lint;
  EXPECT_EQ(("\n" + lint).find("\nW: "), std::string::npos) << lint;
  Remove(out);
}

TEST(PackageTest, ABuildInAnotherLayoutIsNotPackaged) {
  const std::string out = TempFolder("gm_no_deb");
  ASSERT_FALSE(out.empty());
  std::string said;
  EXPECT_NE(Shell(std::string("cd '") + GM_BINARY_DIR + "' && '" + GM_CPACK + "' -G DEB -B '" +
                      out + "' --config CPackConfig.cmake",
                  &said),
            0);
  EXPECT_NE(said.find("scripts/deb.sh"), std::string::npos) << said;
  EXPECT_NE(Shell("ls '" + out + "'/*.deb"), 0) << "no package made";
  Remove(out);
}

// Polls `done` every 50 ms for up to `seconds`.
template <class Done>
bool WaitFor(double seconds, Done done) {
  const auto until = Clock::now() + std::chrono::duration<double>(seconds);
  while (Clock::now() < until) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return done();
}

// Pixels of the window that are not black: the title picture once the data is found.
long LitPixels(Display* dpy, Window w, int width, int height) {
  XImage* x = XGetImage(dpy, w, 0, 0, width, height, AllPlanes, ZPixmap);
  if (!x) return 0;
  long n = 0;
  for (int y = 0; y < height; ++y)
    for (int c = 0; c < width; ++c) n += (XGetPixel(x, c, y) & 0xffffff) != 0;
  XDestroyImage(x);
  return n;
}

// How the installed game is started from an empty folder with an empty home.
struct StartCase {
  const char* what;
  std::string program, dataEnv;
  bool xdgConfig;         // XDG_CONFIG_HOME set (else the default under HOME)
  const char* ownConfig;  // the player's settings already there
  int width, height;
};

// Starts `c.program` from an empty folder: its window must show the title picture at the size
// of the settings, close when asked, exit 0 and write nothing but the player's settings, made
// from `shipped` unless the player's own are there.
void ExpectStartsWithAnEmptyHome(const StartCase& c, const std::string& shipped) {
  SCOPED_TRACE(c.what);
  const std::string base = TempFolder("gm_player");
  const std::string home = base + "/home", work = base + "/elsewhere";
  ASSERT_EQ(mkdir(home.c_str(), 0700), 0);
  ASSERT_EQ(mkdir(work.c_str(), 0700), 0);
  const std::string configDir = c.xdgConfig ? base + "/xdg-config" : home + "/.config";
  const std::string config = configDir + "/ghoulmarch/config.eff";
  if (c.ownConfig) {
    ASSERT_EQ(Shell("mkdir -p '" + configDir + "/ghoulmarch'"), 0);
    std::FILE* f = std::fopen(config.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs(c.ownConfig, f);
    std::fclose(f);
  }

  gm_test::PrivateDisplay display;
  ASSERT_TRUE(gm_test::StartPrivateDisplay(display, "1024x768")) << "needs Xvfb";
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(work.c_str()) != 0) _exit(99);
    const int err = open((base + "/stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(err, 2);
    dup2(open("/dev/null", O_WRONLY), 1);
    setenv("HOME", home.c_str(), 1);
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("GHOULMARCH_DATA");
    if (c.xdgConfig) setenv("XDG_CONFIG_HOME", configDir.c_str(), 1);
    if (!c.dataEnv.empty()) setenv("GHOULMARCH_DATA", c.dataEnv.c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const char* asan = std::getenv("ASAN_OPTIONS");
    setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":detect_leaks=0").c_str(), 1);
    execl(c.program.c_str(), c.program.c_str(), static_cast<char*>(nullptr));
    _exit(98);
  }
  ASSERT_GT(pid, 0);

  Window w = 0;
  WaitFor(30.0, [&] {
    std::string id;
    Shell("xdotool search --name '^Ghoulmarch$'", &id);
    w = std::strtoul(id.c_str(), nullptr, 10);
    return w != 0;
  });
  bool titleShown = false;
  XWindowAttributes a{};
  if (w) {
    XGetWindowAttributes(display.dpy, w, &a);
    titleShown = WaitFor(30.0, [&] {
      return LitPixels(display.dpy, w, a.width, a.height) > long{a.width} * a.height / 2;
    });
    gm_test::AskToClose(display.dpy, w);
  }
  int status = -1;
  const bool ended = WaitFor(30.0, [&] { return waitpid(pid, &status, WNOHANG) == pid; });
  if (!ended) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  gm_test::StopPrivateDisplay(display);

  const std::string err = ReadAll(base + "/stderr.txt");
  EXPECT_NE(w, 0u) << "no window: " << err;
  EXPECT_TRUE(titleShown) << "the title picture, from the data beside the program: " << err;
  EXPECT_EQ(a.width, c.width);
  EXPECT_EQ(a.height, c.height);
  EXPECT_TRUE(ended && WIFEXITED(status) && WEXITSTATUS(status) == 0) << err;
  EXPECT_EQ(ReadAll(config), c.ownConfig ? std::string(c.ownConfig) : shipped)
      << "settings made from the shipped ones, a player's own never replaced";
  std::string left;
  Shell("ls -A '" + work + "'", &left);
  EXPECT_EQ(left, "") << "nothing written in the folder it was started from";
  Remove(base);
}

TEST(InstallTest, TheInstalledGameStartsFromAnotherFolderWithAnEmptyHome) {
  const std::string prefix = TempFolder("gm_installed");
  ASSERT_FALSE(prefix.empty());
  std::string said;
  ASSERT_EQ(InstallInto(prefix, said), 0) << said;
  const std::string shipped = ReadAll(prefix + "/share/ghoulmarch/data/config.default.eff");
  ASSERT_FALSE(shipped.empty());
  const std::string mine = "config_vars {\r\n\tres_bits = 32\r\n\tres_x = 640\r\n"
                           "\tres_y = 480\r\n\tfullscreen = \"NO\"\r\n}\r\n";
  const StartCase cases[] = {
      {"installed, first start", prefix + "/bin/ghoulmarch", "", false, nullptr, 800, 600},
      {"GHOULMARCH_DATA and XDG_CONFIG_HOME", std::string(GM_BINARY_DIR) + "/bin/ghoulmarch",
       prefix + "/share/ghoulmarch", true, nullptr, 800, 600},
      {"the player's own settings", prefix + "/bin/ghoulmarch", "", false, mine.c_str(), 640, 480},
  };
  for (const StartCase& c : cases) ExpectStartsWithAnEmptyHome(c, shipped);
  Remove(prefix);
}

// The package's build, installed under a prefix: its program in games/ finds its data in
// share/games/ghoulmarch, as it will in /usr.
TEST(PackageTest, TheGameInDebiansLayoutStartsFromAnotherFolderWithAnEmptyHome) {
  if (kSanitized) GTEST_SKIP() << "the plain build makes and checks the package";
  std::string said;
  const std::string prefix = TempFolder("gm_installed_deb");
  ASSERT_FALSE(prefix.empty());
  ASSERT_TRUE(WithDeb(Quote(GM_CMAKE) + " --install " + Quote(kDebBuild) + " --prefix " +
                          Quote(prefix),
                      said))
      << said;
  const std::string shipped = ReadAll(prefix + "/share/games/ghoulmarch/data/config.default.eff");
  ASSERT_FALSE(shipped.empty());
  ExpectStartsWithAnEmptyHome(
      {"Debian's layout", prefix + "/games/ghoulmarch", "", false, nullptr, 800, 600}, shipped);
  Remove(prefix);
}

TEST(InstallTest, AGhoulmarchDataWithoutTheDataSaysSoAndExitsOne) {
  const std::string base = TempFolder("gm_nodata");
  ASSERT_FALSE(base.empty());
  std::string said;
  const int status = Shell("cd '" + base + "' && GHOULMARCH_DATA='" + base + "/nothing' '" +
                             GM_BINARY_DIR + "/bin/ghoulmarch'",
                         &said);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(said, "ghoulmarch: cannot start: GHOULMARCH_DATA is \"" + base +
                      "/nothing\", which holds no data folder\n");
  Remove(base);
}

}  // namespace
