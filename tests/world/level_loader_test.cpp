// SPDX-License-Identifier: GPL-3.0-or-later
// The level loader: its steps and their order, the random draws, counts and edge cases.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "data/eff_class.h"
#include "engine/mesh.h"
#include "world/dialog_line.h"
#include "world/entities.h"
#include "world/level_loader.h"
#include "world_fixture.h"

namespace world_test {
namespace {

// A floor from x -1 to 1 at y 0 and a wall at x 1 (the file's third coordinate is the level's y).
const char* kLineObj =
    "v -1 0 0\n"
    "v 1 0 0\n"
    "v 1 0 1\n"
    "f 1/1/1 2/1/1 3/1/1\n";
// A one-triangle model for the background; loading a map is expected to add it to the mesh table
// next to the line map.
const char* kBackgroundObj =
    "v 0 0 0\n"
    "v 1 0 0\n"
    "v 0 1 0\n"
    "f 1/1/1 2/1/1 3/1/1\n";

// Writes both models into the scratch directory before each test and keeps their paths so map
// texts can name them.
class LevelLoaderTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    lineObj = WriteFile("line.obj", kLineObj);
    bgObj = WriteFile("bg.obj", kBackgroundObj);
  }

  // Loads a map whose text follows the "lineMap" and "background" keys.
  void Load(const std::string& body, bool withLineMap = true) {
    // With withLineMap false the body must name its own models, as the tests of an empty line map
    // do.
    std::string text;
    if (withLineMap) text += "lineMap = \"" + lineObj + "\"\nbackground = \"" + bgObj + "\"\n";
    text += body;
    LoadLevel(*gs, WriteFile("map.eff", text));
  }

  // Collects the list's actors from first to the end sentinel in list order, which the tests index
  // by position.
  static std::vector<Actor*> Actors(NamedList& list) {
    std::vector<Actor*> out;
    for (NamedNode* n = first(list); n != endNode(list); n = n->next) out.push_back(ActorAt(n));
    return out;
  }

  std::string lineObj, bgObj;
};

TEST_F(LevelLoaderTest, LoadsEveryPartOfAMap) {
  // Movement and the boss flags are set beforehand so the checks below show that a load resets
  // them.
  gs->player.vel = Vec2(3, 3);
  gs->player.accel = Vec2(1, 1);
  gs->bossFightActive = 1;
  gs->bossDead = 1;
  Load(
      "mapParam {\n sky = \"yes\"\n pit = \"Y\"\n}\n"
      "player {\n position = \"1.5,-2\"\n}\n"
      "camera {\n limit_left = -1\n limit_right = 9.5\n limit_top = 3\n limit_bottom = -2\n"
      " center = 20\n}\n"
      "npcs {\n numNpcs = 3\n"
      " npc_0 {\n position = \"1,2\"\n spriteIndex = \"SI_TRV\"\n }\n"
      " npc_1 {\n position = \"3,4\"\n spriteIndex = \"SI_UNKNOWN\"\n }\n"
      " npc_2 {\n position = \"5,6\"\n spriteIndex = \"SI_HOTCHICK\"\n }\n}\n"
      "vexil {\n position = \"7,0.5\"\n}\n"
      "dialog {\n numLines = 2\n position = \"4,1\"\n"
      " line_0 = \"SI_PLAYER,You,Hello\"\n line_1 = \"SI_TRV,Trv,Bye\"\n}\n"
      "mapJump {\n filename = \"data/maps/next.eff\"\n position = \"8,0.25\"\n}\n"
      "powerUps {\n numShells = 1\n shell_0 = \"1,0\"\n numNeedles = 1\n needle_0 = \"2,0\"\n"
      " numGrenades = 1\n grenade_0 = \"3,0\"\n numHealth = 2\n health_0 = \"4,0\"\n"
      " health_1 = \"5,0\"\n}\n");

  // The triangle's three edges give three segments.
  EXPECT_EQ(gs->segmentCount, 3);
  EXPECT_EQ(gs->backgroundFile, bgObj) << "the background is kept by name for drawing";
  EXPECT_EQ(MeshCount(), 2) << "both models are in the mesh table";
  // "yes" turns the sky on while "Y" leaves the pit harmless; with "yEs" counting in the
  // missing-values test, only yes in any letter case is read as yes.
  EXPECT_EQ(gs->skyEnabled, 1);
  EXPECT_EQ(gs->pitIsDeadly, 0);
  EXPECT_EQ(gs->player.pos.x, 1.5f);
  EXPECT_EQ(gs->player.pos.y, -2.0f);
  EXPECT_EQ(gs->player.vel.x, 0.0f);
  EXPECT_EQ(gs->player.accel.y, 0.0f);
  EXPECT_EQ(gs->camera.limitLeft, -1.0f);
  EXPECT_EQ(gs->camera.limitRight, 9.5f);
  EXPECT_EQ(gs->camera.limitTop, 3.0f);
  EXPECT_EQ(gs->camera.limitBottom, -2.0f);
  EXPECT_EQ(gs->camera.center, 20.0f);

  std::vector<Actor*> npcs = Actors(gs->npcs);
  ASSERT_EQ(npcs.size(), 3u);
  const std::uint8_t kinds[] = {KIND_TRV, KIND_TRV, KIND_HOTCHICK};  // unknown keeps the last
  // Characters come out in file order, each at depth -0.07 with life 0.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(npcs[i]->kind, kinds[i]) << i;
    EXPECT_EQ(npcs[i]->pos.x, 1.0f + 2 * i);
    EXPECT_EQ(npcs[i]->pos.y, 2.0f + 2 * i);
    EXPECT_EQ(npcs[i]->depth, -0.07f);
    EXPECT_EQ(npcs[i]->life, 0.0f);
  }
  // The vexil group becomes the single boss at full life and boss health, and the fight and death
  // flags are cleared.
  std::vector<Actor*> bosses = Actors(gs->bosses);
  ASSERT_EQ(bosses.size(), 1u);
  EXPECT_EQ(bosses[0]->kind, KIND_BOSS);
  EXPECT_EQ(bosses[0]->pos.x, 7.0f);
  EXPECT_EQ(bosses[0]->life, 1.0f);
  EXPECT_EQ(bosses[0]->depth, -0.07f);
  EXPECT_EQ(gs->bossHealth, 1.0f);
  EXPECT_EQ(gs->bossFightActive, 0);
  EXPECT_EQ(gs->bossDead, 0);

  // Dialog lines are stored whole, commas included.
  EXPECT_EQ(gs->dialog.lineCount, 2);
  ASSERT_GE(gs->dialog.lines.size(), 2u);
  EXPECT_EQ(gs->dialog.lines[0], "SI_PLAYER,You,Hello");
  EXPECT_EQ(gs->dialog.lines[1], "SI_TRV,Trv,Bye");
  EXPECT_EQ(gs->dialog.pos.x, 4.0f);
  EXPECT_EQ(gs->dialog.pos.y, 1.0f);

  EXPECT_EQ(gs->mapJump.fileName, "data/maps/next.eff");
  EXPECT_EQ(gs->mapJump.pos.x, 8.0f);
  EXPECT_EQ(gs->mapJump.pos.y, 0.25f);

  // Needles, health, grenades, shells: in that order whatever the file's order.
  std::vector<std::pair<int, float>> powerUps;
  // Every power-up starts with fade 1 and not taken.
  for (NamedNode* n = first(gs->powerUps); n != endNode(gs->powerUps); n = n->next) {
    EXPECT_EQ(PowerUpAt(n)->fade, 1.0f);
    EXPECT_EQ(PowerUpAt(n)->taken, 0);
    powerUps.push_back({PowerUpAt(n)->kind, PowerUpAt(n)->pos.x});
  }
  const std::vector<std::pair<int, float>> want = {
      {POWERUP_NEEDLE, 2.0f}, {POWERUP_HEALTH, 4.0f}, {POWERUP_HEALTH, 5.0f},
      {POWERUP_GRENADES, 3.0f}, {POWERUP_SHELLS, 1.0f}};
  EXPECT_EQ(powerUps, want);
}

TEST_F(LevelLoaderTest, ZonesDrawYThenXThenKindThenSpeed) {
  // Two seconds in, so activeFrom equal to the load time can be told apart from a zero clock.
  Advance(2.0);
  const double now = WorldTime(*gs);
  // A known seed and 21 draws from a copy predict every draw the loader will make.
  gs->random = SeededRandom(77);
  RandomState copy = gs->random;
  std::vector<double> draws;
  for (int i = 0; i < 5 * 4 + 1; ++i) draws.push_back(Rnd(copy));
  Load("zombieZones {\n numZones = 2\n"
       " zone_0 {\n numZombies = 3\n position = \"1,2\"\n radius = \"0.5,0.25\"\n }\n"
       " zone_1 {\n numZombies = 2\n position = \"-4,0\"\n radius = \"1,1\"\n }\n}\n");
  std::vector<Actor*> zombies = Actors(gs->zombies);
  ASSERT_EQ(zombies.size(), 5u);
  for (size_t i = 0; i < zombies.size(); ++i) {
    SCOPED_TRACE(i);
    const Actor& z = *zombies[i];
    // Each zombie uses four draws in turn: y, x, kind, speed. In zone 0 with r[0] 0.5, y is 0.5 ×
    // 0.25 × 2 + 2 - 0.25 = 2.0; kind comes out 4 to 6 and speed 0.5 to just under 1.
    const double* r = &draws[i * 4];
    const double cx = i < 3 ? 1 : -4, cy = i < 3 ? 2 : 0, rx = i < 3 ? 0.5 : 1,
                 ry = i < 3 ? 0.25 : 1;
    EXPECT_FLOAT_EQ(z.pos.y, static_cast<float>(r[0] * ry * 2 + cy - ry));
    EXPECT_FLOAT_EQ(z.pos.x, static_cast<float>(r[1] * rx * 2 + cx - rx));
    EXPECT_EQ(z.kind, 4 + static_cast<int>(std::floor(r[2] * 3)));
    EXPECT_FLOAT_EQ(z.speed, static_cast<float>(r[3] * 0.5 + 0.5));
    // homeY copies the starting y, facing and the turn timer start at 0, and the zombie is active
    // from the load time.
    EXPECT_EQ(z.homeY, z.pos.y);
    EXPECT_EQ(z.life, 1.0f);
    EXPECT_EQ(z.activeFrom, static_cast<float>(now));
    EXPECT_EQ(z.facing, 0);
    EXPECT_EQ(z.nextTurnAt, 0.0f);
    if (i < 3) {
      EXPECT_GE(z.pos.x, 0.5f);
      EXPECT_LT(z.pos.x, 1.5f);
      EXPECT_GE(z.pos.y, 1.75f);
      EXPECT_LE(z.pos.y, 2.25f);
    }
  }
  // The 21st draw matching the state's next draw shows the load consumed exactly 20.
  EXPECT_EQ(Rnd(gs->random), draws[20]) << "four draws per zombie, no more";
}

// Power-up and dialog counts are read as signed bytes: 200 is -56 and loads nothing, 257 is 1, 300
// is 44 and 255 is -1. Zones, zombies per zone and characters stop at 1000 and zombies in all at
// 4000; a count over a limit prints one line with "limit" and loads nothing for that count, while
// zones before it keep their zombies.
TEST_F(LevelLoaderTest, CountsAreBytesOrLimited) {
  struct Case {
    const char* what;
    std::string body;
    size_t zombies, npcs, powerUps;
    int dialogLines;
    bool warns;
  };
  const Case cases[] = {
      {"shells 200 read as negative", "powerUps {\n numShells = 200\n}\n", 0, 0, 0, 0, false},
      {"shells 257 wrap to 1", "powerUps {\n numShells = 257\n}\n", 0, 0, 1, 0, false},
      {"negative health", "powerUps {\n numHealth = -3\n}\n", 0, 0, 0, 0, false},
      {"dialog lines 300 wrap to 44", "dialog {\n numLines = 300\n}\n", 0, 0, 0, 44, false},
      {"dialog lines 255 read as -1", "dialog {\n numLines = 255\n}\n", 0, 0, 0, -1, false},
      {"negative zone count", "zombieZones {\n numZones = -5\n}\n", 0, 0, 0, 0, false},
      {"negative zombies in a zone",
       "zombieZones {\n numZones = 1\n zone_0 {\n numZombies = -2\n }\n}\n", 0, 0, 0, 0, false},
      {"negative characters", "npcs {\n numNpcs = -1\n}\n", 0, 0, 0, 0, false},
      {"too many zones", "zombieZones {\n numZones = 1001\n}\n", 0, 0, 0, 0, true},
      {"zones at the limit", "zombieZones {\n numZones = 1000\n}\n", 0, 0, 0, 0, false},
      {"too many zombies in a zone",
       "zombieZones {\n numZones = 2\n zone_0 {\n numZombies = 5000\n }\n"
       " zone_1 {\n numZombies = 2\n }\n}\n", 2, 0, 0, 0, true},
      {"too many zombies in all",
       "zombieZones {\n numZones = 5\n zone_0 {\n numZombies = 1000\n }\n"
       " zone_1 {\n numZombies = 1000\n }\n zone_2 {\n numZombies = 1000\n }\n"
       " zone_3 {\n numZombies = 1000\n }\n zone_4 {\n numZombies = 1\n }\n}\n",
       4000, 0, 0, 0, true},
      {"too many characters", "npcs {\n numNpcs = 2000000000\n}\n", 0, 0, 0, 0, true},
      {"characters at the limit", "npcs {\n numNpcs = 1000\n}\n", 0, 1000, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from an empty level so the counts are this load's alone.
    FreeLevel(*gs);
    ::testing::internal::CaptureStderr();
    // Player and camera groups are appended so that any message can only come from the counts.
    Load(c.body + "player {\n position = \"0,0\"\n}\ncamera {\n center = 0\n}\n");
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(count(gs->zombies), c.zombies);
    EXPECT_EQ(count(gs->npcs), c.npcs);
    EXPECT_EQ(count(gs->powerUps), c.powerUps);
    EXPECT_EQ(gs->dialog.lineCount, c.dialogLines);
    // Lines the count names but the file lacks are empty strings.
    if (c.dialogLines > 0) {
      ASSERT_EQ(gs->dialog.lines.size(), static_cast<size_t>(c.dialogLines));
      EXPECT_EQ(gs->dialog.lines[0], "");
    }
    if (c.warns) {
      EXPECT_NE(err.find("limit"), std::string::npos) << err;
      EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    } else {
      EXPECT_EQ(err, "");
    }
  }
}

TEST_F(LevelLoaderTest, WhatFailsOrIsMissingIsSaidInOneLineNamingTheFile) {
  // Player, camera and vexil groups; the vexil makes the boss count show whether the groups were
  // read.
  const std::string kGroups =
      "player {\n position = \"1,1\"\n}\ncamera {\n center = 0\n}\nvexil {\n position = \"2,1\"\n}\n";
  const struct {
    const char* what;
    std::string text;  // the whole map; "" for no file at all
    int loaded;
    const char* says;  // nullptr: nothing said
    size_t bosses;
  } cases[] = {
      {"a whole map", "lineMap = \"LINE\"\nbackground = \"BG\"\n" + kGroups, 1, nullptr, 1},
      {"a byte-order mark", "\xEF\xBB\xBFlineMap = \"LINE\"\nbackground = \"BG\"\n" + kGroups, 1,
       nullptr, 1},
      {"no such file", "", 0, "map.eff\": is missing", 0},
      {"no line map", "background = \"BG\"\n" + kGroups, 0, "names no \"lineMap\"", 0},
      {"a missing line map model", "lineMap = \"nothing.obj\"\nbackground = \"BG\"\n" + kGroups, 0,
       "nothing.obj\" (the line map of", 1},
      {"a model with no faces", "lineMap = \"LINE\"\nbackground = \"map.eff\"\n" + kGroups, 0,
       "map.eff\" (the background of", 1},
      {"a group left open",
       "lineMap = \"LINE\"\nbackground = \"BG\"\nmapParam {\n sky = \"NO\"\n" + kGroups, 1,
       "\"mapParam\" is never closed", 0},
      {"no player or camera", "lineMap = \"LINE\"\nbackground = \"BG\"\n", 1,
       "no \"player\", \"camera\" group", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FreeLevel(*gs);
    CreateMeshTable();
    // Removing the map first keeps the "no such file" row from finding the previous row's file.
    const std::string path = ScratchDir() + "/map.eff";
    std::remove(path.c_str());
    std::string text = c.text;
    // Replaces the first LINE and the first BG in the text with the paths of the written models.
    for (auto [from, to] : {std::pair<std::string, std::string>{"LINE", lineObj}, {"BG", bgObj}}) {
      const size_t at = text.find(from);
      if (at != std::string::npos) text.replace(at, from.size(), to);
    }
    // An empty text writes no file at all, as the "no such file" row needs.
    if (!text.empty()) WriteFile("map.eff", text);
    ::testing::internal::CaptureStderr();
    const int loaded = LoadLevel(*gs, path);
    const std::string err = ::testing::internal::GetCapturedStderr();
    // A missing file or lineMap key returns 0 with no boss; a model that is missing or has no
    // faces returns 0 but leaves the boss loaded; an unclosed group and missing player or camera
    // groups still return 1. Each message is one line naming map.eff.
    EXPECT_EQ(loaded, c.loaded);
    EXPECT_EQ(count(gs->bosses), c.bosses);
    if (!c.says) {
      EXPECT_EQ(err, "");
      continue;
    }
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
    EXPECT_NE(err.find("map.eff"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  }
}

TEST_F(LevelLoaderTest, AMapWithoutLineMapChangesNothing) {
  // State set beforehand must survive both an empty lineMap and a map file that does not exist.
  gs->player.pos = Vec2(3, 4);
  gs->player.vel = Vec2(1, 1);
  gs->bossFightActive = 1;
  gs->skyEnabled = 1;
  const std::string rest =
      "player {\n position = \"9,9\"\n}\nmapParam {\n sky = \"NO\"\n}\n"
      "npcs {\n numNpcs = 1\n}\nvexil {\n position = \"1,1\"\n}\n"
      "powerUps {\n numShells = 1\n}\n";
  // withLineMap is false, so the empty lineMap is the only one in the text.
  Load("lineMap = \"\"\n" + rest, false);
  LoadLevel(*gs, ScratchDir() + "/no-such-map.eff");
  EXPECT_EQ(gs->player.pos.x, 3.0f);
  EXPECT_EQ(gs->player.vel.x, 1.0f);
  EXPECT_EQ(gs->bossFightActive, 1);
  EXPECT_EQ(gs->skyEnabled, 1);
  EXPECT_EQ(gs->segmentCount, 0);
  EXPECT_EQ(count(gs->npcs) + count(gs->bosses) + count(gs->powerUps), 0u);
  EXPECT_EQ(MeshCount(), 0);
}

TEST_F(LevelLoaderTest, MissingValuesKeepOrZeroAsTheGameExpects) {
  // Preset values show which missing ones are kept and which are reset.
  gs->bossHealth = 0.3f;
  gs->mapJump.pos = Vec2(5, 6);
  gs->bossFightActive = 1;
  Load("mapParam {\n sky = \"Y\"\n pit = \"yEs\"\n}\n"
       "player {\n position = \"2.5\"\n}\n"
       "npcs {\n numNpcs = 1\n npc_0 {\n spriteIndex = \"SOMEONE\"\n }\n}\n"
       "dialog {\n numLines = 1\n}\n");
  // "Y" is not read as yes, while "yEs" is.
  EXPECT_EQ(gs->skyEnabled, 0);
  EXPECT_EQ(gs->pitIsDeadly, 1);
  EXPECT_EQ(gs->player.pos.x, 2.5f);
  EXPECT_EQ(gs->player.pos.y, 0.0f) << "a missing second part reads 0";
  ASSERT_EQ(count(gs->npcs), 1u);
  EXPECT_EQ(ActorAt(first(gs->npcs))->kind, KIND_PLAYER) << "unknown first sprite gives kind 0";
  // With no vexil group there is no boss; bossHealth keeps 0.3 but the fight flag is still
  // cleared.
  EXPECT_EQ(count(gs->bosses), 0u);
  EXPECT_EQ(gs->bossHealth, 0.3f);
  EXPECT_EQ(gs->bossFightActive, 0);
  // Without a mapJump group the file name is emptied and the position kept.
  EXPECT_EQ(gs->mapJump.fileName, "");
  EXPECT_EQ(gs->mapJump.pos.x, 5.0f);
  ASSERT_EQ(gs->dialog.lines.size(), 1u);
  EXPECT_EQ(gs->dialog.lines[0], "");
  EXPECT_EQ(CurrentDialogLine(*gs), "");
}

TEST_F(LevelLoaderTest, ReadXYTakesTwoNumbers) {
  eff_class doc;
  loadText(doc, "a = \"1.5,-2\"\nb = \"&H10, 3\"\nc = \"x,y\"\nd = \"4,5,6\"\ne = \",7\"\n",
           "inline");
  struct Case {
    const char* key;
    float x, y;
  };
  // "&H10" reads as hex 16, text reads as 0, a third value is ignored, an empty first part gives 0
  // and a missing key gives (0, 0).
  const Case cases[] = {{"a", 1.5f, -2}, {"b", 16, 3}, {"c", 0, 0}, {"d", 4, 5}, {"e", 0, 7},
                        {"missing", 0, 0}};
  for (const Case& c : cases) {
    const Vec2 v = ReadXY(doc, c.key);
    EXPECT_EQ(v.x, c.x) << c.key;
    EXPECT_EQ(v.y, c.y) << c.key;
  }
}

TEST_F(LevelLoaderTest, FreeLevelEmptiesTheLevelOnce) {
  Load("npcs {\n numNpcs = 1\n}\nvexil {\n position = \"1,1\"\n}\n"
       "zombieZones {\n numZones = 1\n zone_0 {\n numZombies = 4\n }\n}\n"
       "powerUps {\n numHealth = 2\n}\n"
       "dialog {\n numLines = 2\n line_0 = \"a,b,c\"\n}\n");
  // A projectile and an effect added by hand show that FreeLevel also empties lists the loader
  // does not fill.
  AddActor(gs->projectiles);
  AddActor(gs->effects);
  EXPECT_GT(gs->segmentCount, 0);
  FreeLevel(*gs);
  // The segment array is released and its count and capacity zeroed.
  EXPECT_EQ(gs->segments, nullptr);
  EXPECT_EQ(gs->segmentCount, 0);
  EXPECT_EQ(gs->segmentCapacity, 0);
  for (NamedList* l : {&gs->npcs, &gs->bosses, &gs->zombies, &gs->projectiles, &gs->powerUps,
                       &gs->effects})
    EXPECT_EQ(count(*l), 0u);
  EXPECT_EQ(gs->dialog.lineCount, 0);
  EXPECT_TRUE(gs->dialog.lines.empty());
  // A second call on the emptied level leaves it empty.
  FreeLevel(*gs);
  EXPECT_EQ(gs->dialog.lineCount, 0);
}

TEST(DialogLineTest, SplitsIntoThreePartsWhateverTheLineHolds) {
  struct Case {
    std::string line, sprite, speaker, text;
    std::vector<std::string> textLines;
  };
  // Only the first two commas split a line, so the text keeps its own commas; a backslash breaks
  // the text into lines, and missing parts come back empty with one empty text line.
  const Case cases[] = {
      {"SI_TRV,Trv,Hello\\there", "SI_TRV", "Trv", "Hello\\there", {"Hello", "there"}},
      {"SI_TRV,Trv,Wait, stranger", "SI_TRV", "Trv", "Wait, stranger", {"Wait, stranger"}},
      {"SI_TRV,Trv", "SI_TRV", "Trv", "", {""}},
      {"SI_TRV", "SI_TRV", "", "", {""}},
      {"", "", "", "", {""}},
      {",,", "", "", "", {""}},
  };
  for (const Case& c : cases) {
    const DialogLine d = SplitDialogLine(c.line);
    EXPECT_EQ(d.sprite, c.sprite) << c.line;
    EXPECT_EQ(d.speaker, c.speaker) << c.line;
    EXPECT_EQ(d.text, c.text) << c.line;
    EXPECT_EQ(d.textLines, c.textLines) << c.line;
  }
}

}  // namespace
}  // namespace world_test
