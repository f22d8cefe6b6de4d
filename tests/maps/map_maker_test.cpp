// SPDX-License-Identifier: GPL-3.0-or-later
// ghoulmarch-mapmaker as a player meets it: every mistake of a layout told in one line with its
// place, maps that cannot be finished refused, and what it makes played by the game's loader
// from wherever the maps lie.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "data/eff_class.h"
#include "engine/mesh.h"
#include "engine/random.h"
#include "run_program.h"
#include "world/entities.h"
#include "world/game_state.h"
#include "world/level_loader.h"

namespace {

// A small map the maker takes: a room, the hunter at P, one zone, a door at J. Each case of the
// table below changes it in one place.
const char kGood[] =
    "title A Test\n"                  // 1
    "next other\n"                    // 2
    "zone a 1 0.1 0.03\n"             // 3
    "grid\n"                          // 4
    "@@@@@@@@@@@@@@@@@@@@\n"          // 5
    "@..................@\n"          // 6
    "@..................@\n"          // 7
    "@..................@\n"          // 8
    "@.P.....a......J...@\n"          // 9
    "@@@@@@@@@@@@@@@@@@@@\n"          // 10
    "end\n";

class MapMakerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp fills in the XXXXXX in place, so the template must be a writable array rather than a
    // literal. On failure it returns null, and the assert stops the test before dir_ is set.
    char tmpl[] = "/tmp/gm_mapmaker_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  // Removes the folder with everything the maker wrote into it. The path is single-quoted so the
  // shell takes it as one word.
  void TearDown() override { RunProgram("rm -rf '" + dir_ + "'"); }

  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = dir_ + "/" + name;
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before the maker runs. Binary mode keeps each "\n" as written, and a failure to
    // open goes unreported.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  // F_OK asks only whether the name exists, not whether it can be read.
  bool Exists(const std::string& name) const { return access((dir_ + "/" + name).c_str(), F_OK) == 0; }

  // Runs the maker in the folder; standard error in `output` when `errors`.
  ProgramRun Make(const std::string& args, bool errors = true) {
    // With errors set, "2>&1 >/dev/null" first points standard error at the captured output and
    // then sends standard output away, so `output` holds only the error text. Otherwise only
    // standard error is discarded.
    return RunProgram("cd '" + dir_ + "' && " + ToolPath("ghoulmarch-mapmaker") + " " + args +
                      (errors ? " 2>&1 >/dev/null" : " 2>/dev/null"));
  }

  std::string dir_;
};

// Only the first occurrence is replaced. When `from` is absent, the maker gets a marker text
// instead of kGood unchanged. A case whose search text no longer matches is then refused with a
// different message rather than quietly testing the good layout.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  if (at == std::string::npos) return "(\"" + from + "\" is not in the layout)";
  return text.replace(at, from.size(), to);
}

// The good layout with Mara at C and a dialog of one good line, then `more` (line 7).
std::string WithDialog(const std::string& more) {
  return Replaced(Replaced(kGood, "grid\n",
                           "npc C SI_HOTCHICK\ndialog C\nline SI_HOTCHICK,Mara,Hello\n" + more +
                               "grid\n"),
                  "..a..", "C.a..");
}

// Each row is ended with "\n". Rows(200, "@") gives 200 one-cell rows.
std::string Rows(int count, const std::string& row) {
  std::string rows;
  for (int i = 0; i < count; ++i) rows += row + "\n";
  return rows;
}

// Beside the layout by default, or in a folder -o names (made when missing).
TEST_F(MapMakerTest, TheGoodLayoutMakesItsFourFilesWhereAsked) {
  Write("test.txt", kGood);
  // The empty string writes beside the layout. "made/here/" ends in "/" so that out + f forms a
  // path, and neither of its folders exists beforehand.
  for (const std::string out : {"", "made/here/"}) {
    SCOPED_TRACE(out);
    const ProgramRun run = Make("test.txt" + (out.empty() ? "" : " -o " + out));
    EXPECT_EQ(run.status, 0) << run.output;
    // Errors are captured by default, so a successful make must print nothing on standard error.
    EXPECT_EQ(run.output, "");
    for (const char* f : {"test.eff", "test_lines.obj", "test.obj", "test.mtl"})
      EXPECT_TRUE(Exists(out + f)) << f;
  }
}

// The example of docs/maps.md: both maps pass the maker's checks, and the game loads them from
// the folder they were made in, whatever its working folder: the map names its models and the
// next map without a folder, and the loader finds them beside it.
TEST_F(MapMakerTest, TheDocumentedExampleLoadsFromItsOwnFolder) {
  // Errors are discarded here, so only the exit status of each map is checked.
  for (const char* map : {"gate", "vault"}) {
    const ProgramRun run =
        Make(std::string("'" GM_SOURCE_DIR "/docs/maps/") + map + ".txt' -o maps", false);
    ASSERT_EQ(run.status, 0) << map;
  }
  CreateMeshTable();
  // A fixed seed keeps the load repeatable from run to run.
  SeedRandom(3);
  auto gs = std::make_unique<GameState>();
  // LoadLevel gives 1 on success. The path is absolute, and the test's working folder is not dir_,
  // so whatever gate.eff names must be found beside it.
  ASSERT_EQ(LoadLevel(*gs, dir_ + "/maps/gate.eff"), 1);
  EXPECT_GT(gs->segmentCount, 0);
  EXPECT_EQ(count(gs->npcs), 1u);
  EXPECT_GT(gs->dialog.lineCount, 0);
  // The map names vault without a folder; the loader gives back the full path beside gate.eff. It
  // is copied before FreeLevel so the next load does not depend on what freeing leaves in gs.
  ASSERT_EQ(gs->mapJump.fileName, dir_ + "/maps/vault.eff");
  const std::string next = gs->mapJump.fileName;
  FreeLevel(*gs);
  ASSERT_EQ(LoadLevel(*gs, next), 1);
  EXPECT_EQ(gs->pitIsDeadly, 1);
  EXPECT_EQ(count(gs->bosses), 1u);
  // vault has no map jump, so its file name stays empty.
  EXPECT_EQ(gs->mapJump.fileName, "");
  FreeLevel(*gs);
  CreateMeshTable();
}

TEST_F(MapMakerTest, EveryMistakeIsOneLineWithItsPlaceAndExitStatus1) {
  std::string board;  // open cells each boxed in by rock: four collision lines apiece
  for (int r = 0; r < 12; ++r)
    for (int c = 0; c < 1000; ++c)
      board += (r + c) % 2 || c == 0 || c == 999 ? '@' : '.', board += c == 999 ? "\n" : "";
  // A closing row of rock so the last row's open cells are boxed in from below too.
  board += std::string(1000, '@') + "\n";
  // Each case carries its own name for SCOPED_TRACE, a layout, and the start of the expected
  // message. Because only the start must match, long messages such as the collision-line count
  // need only their first words.
  const struct {
    const char* what;
    std::string layout;
    const char* says;  // after "test.txt:"
  } cases[] = {
      {"an unknown character", Replaced(kGood, ".P...", ".P.!."), "9:5: unknown grid character '!'"},
      {"a blank in the grid", Replaced(kGood, ".P...", ".P. ."), "9:5: unknown grid character a blank"},
      {"a tab in the grid", Replaced(kGood, ".P...", ".P.\t."), "9:5: unknown grid character the byte 9"},
      {"an unknown header line", Replaced(kGood, "title A Test\n", "colour red\n"),
       "1:1: unknown line \"colour\""},
      {"a second title", Replaced(kGood, "next other\n", "title Again\n"),
       "2:1: a second \"title\" line (the first is line 1)"},
      {"sky neither yes nor no", Replaced(kGood, "next other\n", "sky maybe\n"),
       "2:5: \"sky\" takes yes or no"},
      {"a bottom past its limit", Replaced(kGood, "next other\n", "bottom 1000\n"),
       "2:8: \"bottom\" takes one number from -100 to 100"},
      {"a zone's count past its limit", Replaced(kGood, "zone a 1 ", "zone a 5000 "),
       "3:8: a zone's count of zombies is a whole number from 0 to 1000"},
      {"a zone's letter that is a prop", Replaced(kGood, "zone a", "zone t"),
       "3:6: a zone's letter is a lower-case letter other than c, i, o, t and w"},
      {"a next naming a folder", Replaced(kGood, "next other", "next ../other"),
       "2:6: \"next\" takes the name of a map in the same folder"},
      {"a marker not standing on solid ground",
       Replaced(Replaced(kGood, "@..................@\n@.P", "@..............J...@\n@.P"), "a......J",
                "a......."),
       "8:16: J (the map jump) does not stand on solid ground: the cell below it must be solid"},
      {"no hunter's start", Replaced(kGood, ".P.", "..."), "4:1: no hunter's start: put one P in the grid"},
      {"a second hunter's start", Replaced(kGood, "a......J", "a..P...J"),
       "9:12: a second hunter's start P (the first is at 9:3)"},
      {"a zone letter without a zone line", Replaced(kGood, "zone a 1 0.1 0.03\n", ""),
       "8:9: the zone letter a has no \"zone a\" line"},
      {"a zone line without its letter", Replaced(kGood, "....a....", "........."),
       "3:1: no zone letter a in the grid"},
      {"a zone reaching past its floor", Replaced(kGood, "zone a 1 0.1", "zone a 1 0.8"),
       "9:1: zone a reaches past its floor here"},
      {"a map jump with no next", Replaced(kGood, "next other\n", ""),
       "8:16: the map jump J has no \"next\" line naming the map it leads to"},
      {"a map with no end", Replaced(Replaced(kGood, "next other\n", ""), "......J", "......."),
       "3:1: the map has no end: put a map jump J (with \"next\") or Vexil V in the grid"},
      {"a character without its npc line", Replaced(kGood, "..a..", "C.a.."),
       "9:7: the character marker C has no \"npc C\" line"},
      {"Vexil with no one to wake him", Replaced(kGood, "J...", "J.V."),
       "9:18: Vexil never wakes: his fight begins when the Reverend"},
      {"a window at floor height, where it looks like a door", Replaced(kGood, ".P...", ".P.w."),
       "9:5: w (a window) stands at floor height, where it looks like a door"},
      {"a second spawn point", Replaced(kGood, "a......J", "a.R.R..J"),
       "9:13: a second spawn point R (the first is at 9:11)"},
      {"the dialog that wakes Vexil starting at him",
       Replaced(Replaced(kGood, "grid\n", "npc T SI_TRV\ndialog V\nline SI_TRV,Rev,Rise\ngrid\n"),
                "a......J...", "a...T..J.V."),
       "12:18: the dialog's start V is too near Vexil: the hunter would stand inside him"},
      {"a spawn point inside Vexil's reach",
       Replaced(Replaced(kGood, "grid\n", "npc T SI_TRV\ndialog T\nline SI_TRV,Rev,Rise\ngrid\n"),
                ".P.....a......J...", ".PT....a......JRV."),
       "12:17: the spawn point R is too near Vexil"},
      {"a gap in Vexil's floor",
       Replaced(Replaced(Replaced(kGood, "grid\n",
                                  "pit yes\nnpc T SI_TRV\ndialog T\nline SI_TRV,Rev,Rise\ngrid\n"),
                         ".P.....a......J...", ".PT....a......J.V."),
                "@@@@@@@@@@@@@@@@@@@@\nend", "@@@@@@@@@@@@@@.@@@@@\nend"),
       "13:15: Vexil's floor ends here: his hops carry him 0.5 units either side of V"},
      {"a dialog line with an unknown portrait", WithDialog("line SI_CAT,Tom,Meow\n"),
       "7:6: a dialog line's portrait is SI_PLAYER, SI_HOTCHICK or SI_TRV"},
      {"a dialog line too long for the box",
       WithDialog("line SI_HOTCHICK,Mara," + std::string(53, 'x') + "\n"),
       "7:23: the dialog box shows 3 lines of at most 52 characters"},
      {"a dialog line with more commas", WithDialog("line SI_HOTCHICK,Mara,Yes, hunter\n"),
       "7:6: a dialog line is portrait,speaker,text with no other commas"},
      {"a dialog with no lines",
       Replaced(Replaced(kGood, "grid\n", "npc C SI_HOTCHICK\ndialog C\ngrid\n"), "..a..", "C.a.."),
       "5:1: a dialog with no \"line\""},
      {"an open side", Replaced(kGood, "@..................@\n@.P", "@...................\n@.P"),
       "8:20: the grid's right edge is open here: the hunter could walk out of the map"},
      {"an open bottom without a pit", Replaced(kGood, "@@@@@@@@@@@@@@@@@@@@\nend", "@@@@@.@@@@@@@@@@@@@@\nend"),
       "10:6: the grid's bottom row is open here: the hunter could fall out of the map"},
      {"no grid", "title Nothing\n", "1:1: no grid: the map's rows follow a line \"grid\""},
      {"a row past the widest a map may be",
       Replaced(kGood, "@@@@@@@@@@@@@@@@@@@@\nend", std::string(1001, '@') + "\nend"),
       "10:1001: a grid row has at most 1000 cells"},
      {"more rows than a map may have",
       Replaced(kGood, "@@@@@@@@@@@@@@@@@@@@\nend", Rows(200, "@") + "end"),
       "205:1: a grid has at most 200 rows"},
      {"more collision lines than a map may hold",
       Replaced(kGood, "@@@@@@@@@@@@@@@@@@@@\nend", "@@@@@@@@@@@@@@@@@@@@\n" + board + "end"),
       "4:1: the grid's outline makes"},
      {"a map whose door the hunter cannot reach",
       Replaced(kGood, "@..................@\n@..................@\n@.P.....a......J...@",
                "@..............J...@\n@..............@...@\n@.P.....a......@...@"),
       "7:16: the map cannot be finished: the route planner finds no way from the hunter's "
       "start (9:3) to the map jump J"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Removing any earlier test.eff makes the Exists check below speak for this case alone.
    std::remove((dir_ + "/test.eff").c_str());
    Write("test.txt", c.layout);
    const ProgramRun run = Make("test.txt");
    EXPECT_EQ(run.status, 1);
    // rfind from position 0 returning 0 is a starts-with test on the whole output.
    EXPECT_EQ(run.output.rfind(std::string("test.txt:") + c.says, 0), 0u) << run.output;
    // Exactly one newline means the maker printed one line, with no second message after the first
    // mistake.
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
    // A refused layout must leave no partly written map for the game to pick up.
    EXPECT_FALSE(Exists("test.eff")) << "a refused layout leaves no map behind";
  }
}

}  // namespace
