// SPDX-License-Identifier: GPL-3.0-or-later
// A player's maps made ready for a hunt: a layout made into its map with the maps its door leads
// to, in the cache; a built map's doors checked; what cannot be played told in one line; the
// list of a folder; and a recorded hunt on a layout replayed by the game.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "data/eff_class.h"
#include "maps/player_maps.h"
#include "run_program.h"

namespace {

// A room with the hunter's start and a door to the map `next`.
std::string Room(const std::string& title, const std::string& next) {
  return "title " + title + "\nnext " + next +
         "\ngrid\n@@@@@@@@@@@@\n@..........@\n@..........@\n@..........@\n@.P......J.@\n"
         "@@@@@@@@@@@@\nend\n";
}

class PreparedMapsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/gm_player_maps_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    const char* old = std::getenv("XDG_CACHE_HOME");
    hadCache_ = old != nullptr;
    if (old) oldCache_ = old;
    setenv("XDG_CACHE_HOME", (dir_ + "/cache").c_str(), 1);
  }
  void TearDown() override {
    if (hadCache_)
      setenv("XDG_CACHE_HOME", oldCache_.c_str(), 1);
    else
      unsetenv("XDG_CACHE_HOME");
    RunProgram("rm -rf '" + dir_ + "'");
  }
  std::string Write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ + "/" + name, std::ios::binary) << text;
    return dir_ + "/" + name;
  }
  static std::string JumpOf(const std::string& map) {
    eff_class doc;
    load(doc, map);
    return getString(doc, "mapJump:filename");
  }
  static ino_t Inode(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
  }

  std::string dir_, oldCache_;
  bool hadCache_ = false;
};

TEST_F(PreparedMapsTest, ALayoutIsMadeWithTheLayoutsItsDoorsLeadTo) {
  const std::string a = Write("a.txt", Room("A", "b"));
  Write("b.txt", Room("B", "a"));  // and back: a loop is made once
  std::string made, why;
  ASSERT_TRUE(PrepareMap(a, made, why)) << why;
  EXPECT_EQ(made.rfind(dir_ + "/cache/ghoulmarch/maps/", 0), 0u) << made;
  EXPECT_EQ(JumpOf(made), "b.eff") << "the next map beside it, in the cache too";
  made.erase(made.size() - 5);  // the folder, with its "/"
  EXPECT_EQ(JumpOf(made + "b.eff"), "a.eff");

  // Made again from an unchanged layout, the files stay as they are (a model already loaded
  // is not read again); an edited layout is made anew.
  std::string again;
  const ino_t before = Inode(made + "a_lines.obj");
  ASSERT_TRUE(PrepareMap(a, again, why)) << why;
  EXPECT_EQ(Inode(made + "a_lines.obj"), before);
  Write("b.txt", Room("B", "a").replace(0, 7, "title C"));
  ASSERT_TRUE(PrepareMap(a, again, why)) << why;
  eff_class doc;
  load(doc, made + "b.eff");
  EXPECT_EQ(getString(doc, "title"), "C");
}

TEST_F(PreparedMapsTest, ADoorToABuiltMapNamesThatMap) {
  const std::string a = Write("a.txt", Room("A", "b"));
  Write("b.eff", "title = \"B\"\n");
  std::string made, why;
  ASSERT_TRUE(PrepareMap(a, made, why)) << why;
  EXPECT_EQ(JumpOf(made), dir_ + "/b.eff");
}

TEST_F(PreparedMapsTest, WhatCannotBePlayedIsToldInOneLine) {
  const struct {
    const char* what;
    const char* file;
    std::string text;
    std::string says;  // after the folder and "/"
  } cases[] = {
      {"a mistake", "a.txt", Room("A", "b").replace(Room("A", "b").find("@.P"), 3, "@.."),
       "a.txt:3:1: no hunter's start: put one P in the grid"},
      {"two mistakes", "a.txt", Room("A", "b") + "title Twice\ntitle Thrice\n",
       "a.txt:11:1: a second \"title\" line (the first is line 1) (and 1 more; "
       "ghoulmarch-mapmaker names them all)"},
      {"a door to no map", "a.txt", Room("A", "nowhere"),
       "a.txt:2:1: the map jump leads to \"nowhere\", but its folder holds neither nowhere.txt "
       "nor nowhere.eff"},
      {"a built map whose door leads to no map", "a.eff",
       "lineMap = \"a_lines.obj\"\nmapJump {\nfilename = \"gone.eff\"\n}\n",
       "a.eff\": its map jump leads to \"DIR/gone.eff\", which is missing"},
      {"a file name that cannot name a map", "my map.txt", Room("A", "b"),
       "my map.txt\" cannot name a map"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = Write(c.file, c.text);
    std::string made, why;
    EXPECT_FALSE(PrepareMap(path, made, why));
    std::string says = c.says;
    for (size_t at; (at = says.find("DIR")) != std::string::npos;) says.replace(at, 3, dir_);
    EXPECT_NE(why.find(dir_ + "/" + says), std::string::npos) << why;
    EXPECT_EQ(why.find('\n'), std::string::npos) << why;
    std::remove(path.c_str());
  }
}

TEST_F(PreparedMapsTest, TheListHoldsEachMapOnceByTitle) {
  Write("a.txt", Room("Zulu", "b"));
  Write("a.eff", "title = \"Shadowed by its layout\"\n");
  Write("b.eff", "title = \"alpha\"\n");
  Write("c.eff", "lineMap = \"c_lines.obj\"\n");  // no title: its name
  Write("notes.md", "not a map");
  Write(".hidden.txt", Room("Hidden", "b"));
  ASSERT_EQ(mkdir((dir_ + "/folder.txt").c_str(), 0755), 0);
  const std::vector<PlayerMap> maps = ListPlayerMaps({dir_, dir_ + "/nowhere"});
  ASSERT_EQ(maps.size(), 3u);
  EXPECT_EQ(maps[0].title, "alpha");
  EXPECT_EQ(maps[0].path, dir_ + "/b.eff");
  EXPECT_EQ(maps[1].title, "c");
  EXPECT_EQ(maps[2].title, "Zulu");
  EXPECT_EQ(maps[2].path, dir_ + "/a.txt");
}

// A hunt recorded on a layout names the layout; the game replays it by making the map again.
TEST_F(PreparedMapsTest, AHuntRecordedOnALayoutReplaysHeadless) {
  for (const char* m : {"gate", "vault"}) {
    std::ifstream in(std::string(GM_SOURCE_DIR) + "/docs/maps/" + m + ".txt", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    Write(std::string(m) + ".txt", s.str());
  }
  const std::string demo = Write("walk.demo", "ghoulmarch demo 3\nseed 11\ndifficulty 1\nmap " +
                                                  dir_ + "/gate.txt\nsteps 400\n70 1 1\n150 2 1\n"
                                                  "160 2 0\n380 1 0\nend\n");
  const std::string command = "cd '" GM_SOURCE_DIR "' && XDG_CACHE_HOME='" + dir_ +
                              "/cache' '" GM_BINARY_DIR "/bin/ghoulmarch' --play '" + demo +
                              "' --headless";
  const ProgramRun first = RunProgram(command);
  EXPECT_EQ(first.status, 0);
  EXPECT_EQ(first.output.rfind("hunt: steps=400 map=gate.eff ", 0), 0u) << first.output;
  EXPECT_EQ(RunProgram(command).output, first.output);
}

}  // namespace
