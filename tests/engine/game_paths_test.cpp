// SPDX-License-Identifier: GPL-3.0-or-later
// Where the game looks for its data and puts the player's settings and files.
#include "engine/game_paths.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// Folders laid out like a source tree, an installed prefix and an empty folder.
class GamePathsTest : public ::testing::Test {
 protected:
  // Each test gets its own folder from mkdtemp, so cases never share files. If the folder cannot
  // be made, the ASSERT stops the test.
  void SetUp() override {
    char tmpl[] = "/tmp/gm_paths_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root = tmpl;
    Make("/tree/data/maps");
    // Only the tree's data folder holds a file. The prefix's data/maps folders stay empty, and
    // /junk/data has no maps folder at all.
    std::ofstream(root + "/tree/data/maps/untitled.eff") << "lineMap = \"x\"\n";
    Make("/prefix/bin");
    Make("/prefix/share/ghoulmarch/data/maps");
    Make("/prefix/share/games/ghoulmarch/data/maps");  // Debian's games layout
    Make("/home");
    Make("/empty");
    Make("/junk/data");  // a player's own data/ folder, not the game's
  }
  // Every path is wrapped in single quotes for the shell. The whole scratch folder goes with rm
  // -rf.
  void TearDown() override { std::system(("rm -rf '" + root + "'").c_str()); }
  // mkdir -p creates any missing parent folders along the way.
  void Make(const std::string& rel) { std::system(("mkdir -p '" + root + rel + "'").c_str()); }

  std::string root;
};

// Each case varies the working folder, GHOULMARCH_DATA and the two XDG folders. A source tree
// keeps config.eff relative to it. Any installed case puts config under the XDG config folder when
// it is absolute, or else under home/.config. Player files follow the XDG data folder the same
// way.
TEST_F(GamePathsTest, DataRootConfigAndPlayerFilesFollowWhereTheGameRuns) {
  const std::string home = root + "/home", exe = root + "/prefix/bin/ghoulmarch";
  const std::string shared = root + "/prefix/share/ghoulmarch";
  const struct {
    const char* what;
    std::string work, dataEnv, configHome, dataHome;
    std::string wantRoot;
    bool installed;
    std::string wantConfig, wantFiles;
  } cases[] = {
      {"source tree", root + "/tree", "", "", "", root + "/tree", false, "config.eff",
       home + "/.local/share/ghoulmarch"},
      {"installed, started elsewhere", root + "/empty", "", "", "", shared, true,
       home + "/.config/ghoulmarch/config.eff", home + "/.local/share/ghoulmarch"},
      {"installed, a folder with some other data/", root + "/junk", "", "", "", shared, true,
       home + "/.config/ghoulmarch/config.eff", home + "/.local/share/ghoulmarch"},
      {"XDG folders given", root + "/empty", "", "/xdg/c", "/xdg/d", shared, true,
       "/xdg/c/ghoulmarch/config.eff", "/xdg/d/ghoulmarch"},
      {"relative XDG folders are ignored", root + "/empty", "", "c", "d", shared, true,
       home + "/.config/ghoulmarch/config.eff", home + "/.local/share/ghoulmarch"},
      {"GHOULMARCH_DATA wins over the source tree", root + "/tree", shared, "", "", shared, true,
       home + "/.config/ghoulmarch/config.eff", home + "/.local/share/ghoulmarch"},
      {"GHOULMARCH_DATA relative to the working folder", root + "/prefix", "share/ghoulmarch",
       "", "", root + "/prefix/share/ghoulmarch", true, home + "/.config/ghoulmarch/config.eff",
       home + "/.local/share/ghoulmarch"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Empty strings become nullptr, so "not set" stays distinct from "set". The pointers refer to
    // strings in the case, which outlive the call.
    FolderPlace place{c.work,
                      c.dataEnv.empty() ? nullptr : c.dataEnv.c_str(),
                      exe,
                      c.configHome.empty() ? nullptr : c.configHome.c_str(),
                      c.dataHome.empty() ? nullptr : c.dataHome.c_str(),
                      home.c_str()};
    GameFolders f;
    std::string why;
    // On failure, why carries the reason, and it is printed with the assertion.
    ASSERT_TRUE(ResolveGameFolders(f, place, why)) << why;
    EXPECT_EQ(f.dataRoot, c.wantRoot);
    EXPECT_EQ(f.installed, c.installed);
    EXPECT_EQ(f.configPath, c.wantConfig);
    EXPECT_EQ(f.playerFiles, c.wantFiles);
  }
}

// dataFromProgram is followed from the executable's folder, dotted segments included. An absolute
// value is taken as it stands. When the folder it leads to is absent, the data root falls back to
// the working folder and the game is not marked installed.
TEST_F(GamePathsTest, TheInstalledDataIsFoundWhereTheInstallLayoutPutIt) {
  const std::string prefix = root + "/prefix";
  const struct {
    const char* what;
    std::string executable, dataFromProgram, wantRoot;
  } cases[] = {
      {"bin and share/ghoulmarch", prefix + "/bin/ghoulmarch", "../share/ghoulmarch",
       prefix + "/share/ghoulmarch"},
      {"Debian's games layout", prefix + "/games/ghoulmarch", "../share/games/ghoulmarch",
       prefix + "/share/games/ghoulmarch"},
      {"deeper program, dotted way", prefix + "/lib/ghoulmarch/bin/ghoulmarch",
       "./../.././../share/ghoulmarch/", prefix + "/share/ghoulmarch/"},
      {"a fixed folder", "/opt/elsewhere/ghoulmarch", prefix + "/share/games/ghoulmarch",
       prefix + "/share/games/ghoulmarch"},
      {"the layout's folder is not there", root + "/moved/games/ghoulmarch",
       "../share/games/ghoulmarch", root + "/empty"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FolderPlace place{root + "/empty", nullptr, c.executable, nullptr, nullptr, "/home/someone"};
    place.dataFromProgram = c.dataFromProgram;
    GameFolders f;
    std::string why;
    ASSERT_TRUE(ResolveGameFolders(f, place, why)) << why;
    EXPECT_EQ(f.dataRoot, c.wantRoot);
    EXPECT_EQ(f.installed, c.wantRoot != root + "/empty");
  }
}

// With the executable in a folder that does not exist and no data in the working folder, resolving
// still succeeds. It keeps the working folder and a relative config.
TEST_F(GamePathsTest, WithNoDataAnywhereItRunsInTheWorkingFolderAsEver) {
  FolderPlace place{root + "/empty", nullptr, "/usr/local/games/nowhere/ghoulmarch", nullptr,
                    nullptr, "/home/someone"};
  GameFolders f;
  std::string why;
  ASSERT_TRUE(ResolveGameFolders(f, place, why));
  EXPECT_EQ(f.dataRoot, root + "/empty");
  EXPECT_FALSE(f.installed);
  EXPECT_EQ(f.configPath, "config.eff");
}

// The working folder is the source tree, which has data, yet a GHOULMARCH_DATA without data is
// refused rather than falling back. The refusal covers an empty folder, a missing folder or a
// relative name, and the message quotes the value given.
TEST_F(GamePathsTest, AGhoulmarchDataWithoutDataIsRefusedWithItsName) {
  for (const std::string& env : {root + "/empty", root + "/missing", std::string("nowhere")}) {
    SCOPED_TRACE(env);
    FolderPlace place{root + "/tree", env.c_str(), "", nullptr, nullptr, "/home/someone"};
    GameFolders f;
    std::string why;
    EXPECT_FALSE(ResolveGameFolders(f, place, why));
    EXPECT_NE(why.find("GHOULMARCH_DATA is \"" + env + "\""), std::string::npos) << why;
  }
}

}  // namespace
