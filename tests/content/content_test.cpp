// SPDX-License-Identifier: GPL-3.0-or-later
// The shipped content read through the game's own readers: the map chain, what each map places
// and where, the pictures and the atlas cells the game cuts, the sounds and the default settings.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/eff_class.h"
#include "engine/mesh.h"
#include "engine/png.h"
#include "engine/random.h"
#include "world/dialog_line.h"
#include "world/entities.h"
#include "world/game_state.h"
#include "world/level_loader.h"

namespace {

namespace fs = std::filesystem;

// The first map of the hunt: MapChain starts here, and each map's "mapJump:filename" names the one
// after it.
const char* const kFirstMap = "data/maps/untitled.eff";

// The game reads everything relative to the folder that holds "data/".
class ContentTest : public ::testing::Test {
 protected:
  // Moves into the source folder so the relative "data/..." paths resolve, rebuilds the mesh table
  // so meshes loaded by an earlier test do not carry over, and seeds the random source with a
  // fixed value so any draws made while loading repeat from run to run.
  void SetUp() override {
    saved_ = fs::current_path();
    fs::current_path(GM_SOURCE_DIR);
    CreateMeshTable();
    SeedRandom(7);
  }
  // The mesh table is rebuilt before the old folder is restored, so the next test starts without
  // this test's meshes and in the folder it was run from.
  void TearDown() override {
    CreateMeshTable();
    fs::current_path(saved_);
  }
  fs::path saved_;
};

// The maps in the order a hunt visits them, following "mapJump:filename" from the first.
std::vector<std::string> MapChain() {
  std::vector<std::string> chain;
  std::string next = kFirstMap;
  // The walk ends at an empty name, at a name already seen, or after 16 maps, so a map that jumps
  // back cannot make it endless: a jumping to b and b back to a gives {a, b}.
  while (!next.empty() && chain.size() < 16) {
    // A repeated name is not added again, so the last map of a looping chain still names a next
    // map, which the first test then reports.
    if (std::find(chain.begin(), chain.end(), next) != chain.end()) break;
    chain.push_back(next);
    eff_class doc;
    load(doc, next);
    next = getString(doc, "mapJump:filename");
  }
  return chain;
}

bool IsFile(const std::string& path) { return fs::is_regular_file(path); }

// n & (n - 1) clears the lowest set bit, so it is zero only when one bit is set: 256 & 255 is 0,
// but 384 & 383 is 256; zero is ruled out separately because 0 & anything is 0.
bool IsPowerOfTwo(uint32_t n) { return n != 0 && (n & (n - 1)) == 0; }

struct Spot {
  std::string what;
  Vec2 pos;
};

// How far above a floor a placed thing may start: power-ups and the hunter stand on it,
// zombies are dropped a few hundredths above it.
constexpr float kReach = 0.1f;

// The nearest floor (a horizontal line) straight below p within kReach, or -1 when none.
float FloorGapBelow(const GameState& gs, Vec2 p) {
  // Only horizontal segments count, and only those whose x range holds p.x and that do not lie
  // above p; the smallest gap within kReach wins. With floors at 1.0 and 0.95 under p.y = 1.03 the
  // gaps are 0.03 and 0.08, so 0.03 is returned; a point exactly on a floor gives 0, which still
  // passes the callers' >= 0 check.
  float best = -1.0f;
  for (int32_t i = 0; i < gs.segmentCount; ++i) {
    const LineSegment& s = gs.segments[i];
    if (s.y0 != s.y1 || p.x < s.x0 || p.x > s.x1 || p.y < s.y0) continue;
    const float gap = p.y - s.y0;
    if (gap <= kReach && (best < 0 || gap < best)) best = gap;
  }
  return best;
}

TEST_F(ContentTest, MapsChainFromTheFirstToALastOneWithoutAJump) {
  const std::vector<std::string> chain = MapChain();
  ASSERT_GE(chain.size(), 3u) << "the hunt needs at least three maps";
  for (const std::string& map : chain) EXPECT_TRUE(IsFile(map)) << map;
  eff_class last;
  load(last, chain.back());
  // A chain that loops stops at the repeat, so its last map still names a file and fails here.
  EXPECT_EQ(getString(last, "mapJump:filename"), "") << chain.back() << " jumps back into the chain";
}

TEST_F(ContentTest, EveryFileAMapNamesExistsAndItsModelsLoad) {
  for (const std::string& map : MapChain()) {
    SCOPED_TRACE(map);
    eff_class doc;
    load(doc, map);
    // Both names are used as paths relative to the folder SetUp moved into.
    const std::string lines = getString(doc, "lineMap");
    const std::string model = getString(doc, "background");
    ASSERT_TRUE(IsFile(lines)) << lines;
    ASSERT_TRUE(IsFile(model)) << model;

    const Mesh* lineMesh = GetMesh(LoadMesh(lines));
    ASSERT_NE(lineMesh, nullptr);
    EXPECT_GT(lineMesh->faceCount, 0);
    // The line map's face count must be positive and no more than LINE_MAP_MAX_FACES.
    EXPECT_LE(lineMesh->faceCount, LINE_MAP_MAX_FACES);

    const Mesh* mesh = GetMesh(LoadMesh(model));
    ASSERT_NE(mesh, nullptr);
    EXPECT_GT(mesh->faceCount, 0);
    EXPECT_GT(mesh->materialCount, 0) << "the model's material library did not load";
    for (const Face& f : mesh->faces)
      for (int k = 0; k < 3; ++k) {
        // Each of a face's three corners must index inside the mesh's vertex and normal arrays.
        ASSERT_GE(f.vertex[k], 0);
        ASSERT_LT(f.vertex[k], mesh->vertexCount);
        ASSERT_GE(f.normal[k], 0);
        ASSERT_LT(f.normal[k], mesh->normalCount) << "a corner without its own normal";
      }
    // Textured materials are drawn with the atlas, so texture coordinates stay inside it.
    for (const Face& f : mesh->faces) {
      // Faces of untextured materials are skipped; for textured ones every u and v must lie in [0,
      // 1], ends included.
      if (!mesh->materials[f.material].textured) continue;
      for (const TexCoord& t : f.texCoord) {
        ASSERT_GE(t.u, 0.0f);
        ASSERT_LE(t.u, 1.0f);
        ASSERT_GE(t.v, 0.0f);
        ASSERT_LE(t.v, 1.0f);
      }
    }
    // The model's library names the atlas picture next to the map.
    std::ifstream obj(model);
    std::string word, mtl;
    // Reads whitespace-separated words and stops at the first "mtllib" that has a name after it;
    // if none does, mtl stays empty and the next assertion fails.
    while (obj >> word)
      if (word == "mtllib" && (obj >> mtl)) break;
    ASSERT_FALSE(mtl.empty());
    // The material library, and each "map_Kd" picture it names, are looked up in the model's own
    // folder through PathDirectory.
    ASSERT_TRUE(IsFile(PathDirectory(model) + mtl)) << mtl;
    std::ifstream lib(PathDirectory(model) + mtl);
    while (lib >> word) {
      if (word != "map_Kd") continue;
      std::string picture;
      lib >> picture;
      EXPECT_TRUE(IsFile(PathDirectory(model) + picture)) << picture;
    }
  }
}

// Every thing the loader places must stand on a floor, or just above one, so nothing starts in
// a wall or falls out of the world; the camera must stay over the level.
TEST_F(ContentTest, EverythingAMapPlacesStandsOnAFloorAndTheCameraStaysInside) {
  for (const std::string& map : MapChain()) {
    SCOPED_TRACE(map);
    auto gs = std::make_unique<GameState>();
    LoadLevel(*gs, map);
    ASSERT_GT(gs->segmentCount, 0);

    eff_class doc;
    load(doc, map);
    std::vector<Spot> spots;
    // Each placed thing gets a label for the failure message: the start, characters, bosses,
    // power-ups, zombies, every zone centre, and the dialog trigger and map jump only when the map
    // has them.
    spots.push_back({"the hunter's start", gs->player.pos});
    for (NamedNode* n = first(gs->npcs); n != endNode(gs->npcs); n = n->next)
      spots.push_back({"a character", ActorAt(n)->pos});
    for (NamedNode* n = first(gs->bosses); n != endNode(gs->bosses); n = n->next)
      spots.push_back({"Vexil", ActorAt(n)->pos});
    for (NamedNode* n = first(gs->powerUps); n != endNode(gs->powerUps); n = n->next)
      spots.push_back({"power-up of kind " + std::to_string(PowerUpAt(n)->kind), PowerUpAt(n)->pos});
    for (NamedNode* n = first(gs->zombies); n != endNode(gs->zombies); n = n->next)
      spots.push_back({"a zombie", ActorAt(n)->pos});
    const int zones = getInteger(doc, "zombieZones:numZones");
    // Zone centres are read straight from the map file under "zombieZones:zone_<z>:position" for z
    // from 0 to numZones - 1.
    for (int z = 0; z < zones; ++z)
      spots.push_back({"zone " + std::to_string(z) + "'s centre",
                       ReadXY(doc, "zombieZones:zone_" + std::to_string(z) + ":position")});
    if (gs->dialog.lineCount > 0) spots.push_back({"the dialog trigger", gs->dialog.pos});
    if (!gs->mapJump.fileName.empty()) spots.push_back({"the map jump", gs->mapJump.pos});

    for (const Spot& s : spots)
      EXPECT_GE(FloorGapBelow(*gs, s.pos), 0.0f)
          << s.what << " at " << s.pos.x << "," << s.pos.y << " has no floor within " << kReach;

    // The map jump is taken by jumping within 0.05 of it while standing, so it must be that
    // close to its floor.
    if (!gs->mapJump.fileName.empty()) {
      // Stricter than kReach: the jump point must sit less than 0.05 above its floor.
      EXPECT_LT(FloorGapBelow(*gs, gs->mapJump.pos), 0.05f);
    }

    // Floors are segments with y0 == y1 and walls those with x0 == x1; each kind must appear at
    // least once.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    int floors = 0, walls = 0;
    for (int32_t i = 0; i < gs->segmentCount; ++i) {
      const LineSegment& s = gs->segments[i];
      minX = std::min(minX, s.x0);
      maxX = std::max(maxX, s.x1);
      minY = std::min(minY, s.y0);
      maxY = std::max(maxY, s.y1);
      floors += s.y0 == s.y1;
      walls += s.x0 == s.x1;
    }
    EXPECT_GT(floors, 0);
    EXPECT_GT(walls, 0);
    // The camera's horizontal range must be non-empty, while bottom may equal top, and all four
    // limits must lie inside the extent of the line map.
    const Camera& cam = gs->camera;
    EXPECT_LT(cam.limitLeft, cam.limitRight);
    EXPECT_LE(cam.limitBottom, cam.limitTop);
    EXPECT_GE(cam.limitLeft, minX);
    EXPECT_LE(cam.limitRight, maxX);
    EXPECT_GE(cam.limitBottom, minY);
    EXPECT_LE(cam.limitTop, maxY);
  }
}

TEST_F(ContentTest, MapsHoldWhatTheHuntNeeds) {
  const std::vector<std::string> chain = MapChain();
  ASSERT_GE(chain.size(), 3u);
  // powerUpKinds and zones add up over the whole chain, while kindsHere and npcKinds start empty
  // for each map.
  std::set<int> powerUpKinds;
  int zones = 0;
  for (size_t i = 0; i < chain.size(); ++i) {
    SCOPED_TRACE(chain[i]);
    auto gs = std::make_unique<GameState>();
    LoadLevel(*gs, chain[i]);
    std::set<int> npcKinds;
    for (NamedNode* n = first(gs->npcs); n != endNode(gs->npcs); n = n->next)
      npcKinds.insert(ActorAt(n)->kind);
    std::set<int> kindsHere;
    for (NamedNode* n = first(gs->powerUps); n != endNode(gs->powerUps); n = n->next)
      kindsHere.insert(PowerUpAt(n)->kind);
    powerUpKinds.insert(kindsHere.begin(), kindsHere.end());
    eff_class doc;
    load(doc, chain[i]);
    zones += getInteger(doc, "zombieZones:numZones");
    EXPECT_GT(count(gs->zombies), 0u) << "a map without zombies";
    // Kinds 1 and 3 are both counted as ammunition; each map needs at least one of them.
    EXPECT_GT(kindsHere.count(1) + kindsHere.count(3), 0u) << "a map without ammunition";

    // Every dialog line is "sprite,speaker,text" with a portrait the game has and a text that
    // fits the box.
    for (int k = 0; k < gs->dialog.lineCount; ++k) {
      // Each line must split into a known portrait, a non-empty speaker and a comma-free text of
      // at most three wrapped lines of no more than 52 characters.
      const DialogLine line = SplitDialogLine(gs->dialog.lines[k]);
      EXPECT_TRUE(line.sprite == "SI_PLAYER" || line.sprite == "SI_HOTCHICK" || line.sprite == "SI_TRV")
          << gs->dialog.lines[k];
      EXPECT_FALSE(line.speaker.empty()) << gs->dialog.lines[k];
      EXPECT_EQ(line.text.find(','), std::string::npos) << gs->dialog.lines[k];
      EXPECT_LE(line.textLines.size(), 3u) << gs->dialog.lines[k];
      for (const std::string& t : line.textLines) EXPECT_LE(t.size(), 52u) << t;
    }

    // With at least three maps the first and last maps differ, so these two sets of checks never
    // meet on one map.
    if (i == 0) {
      EXPECT_EQ(kindsHere, (std::set<int>{1, 2, 3, 4})) << "the first map shows every power-up";
      EXPECT_EQ(npcKinds.count(KIND_HOTCHICK), 1u);
      EXPECT_GT(gs->dialog.lineCount, 0);
      EXPECT_FALSE(gs->mapJump.fileName.empty());
    }
    if (i + 1 == chain.size()) {
      EXPECT_EQ(gs->pitIsDeadly, 1);
      EXPECT_EQ(gs->skyEnabled, 1);
      EXPECT_EQ(npcKinds.count(KIND_TRV), 1u);
      EXPECT_GT(gs->dialog.lineCount, 0) << "the Reverend's dialog starts the fight";
      EXPECT_EQ(count(gs->bosses), 1u);
    }
  }
  // Across the chain every kind 1 to 4 must appear, and the maps' zones must add up to at least
  // six.
  EXPECT_EQ(powerUpKinds, (std::set<int>{1, 2, 3, 4}));
  EXPECT_GE(zones, 6);
}

std::string FileBytes(const fs::path& path) {
  // A file that cannot be opened gives an empty string, since the failed stream yields an empty
  // iterator range.
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The build makes the game's maps from their layouts with the map maker players use
// (build/maps); the shipped ones are exactly those, and every file of a shipped map was made.
TEST_F(ContentTest, ShippedMapsAreWhatTheMapMakerMakesOfTheirLayouts) {
  const fs::path made = fs::path(GM_BINARY_DIR) / "maps";
  ASSERT_TRUE(fs::is_directory(made)) << "the build made no maps";
  std::set<std::string> madeNames, shippedNames;
  // Names holding ".tmp-" in the build's folder are skipped, as is "tiles.png" among the shipped
  // maps, so the two name sets compare only maps; each map is then compared byte for byte.
  for (const auto& e : fs::directory_iterator(made))
    if (e.path().filename().string().find(".tmp-") == std::string::npos)
      madeNames.insert(e.path().filename().string());
  for (const auto& e : fs::directory_iterator("data/maps"))
    if (e.path().filename() != "tiles.png") shippedNames.insert(e.path().filename().string());
  EXPECT_EQ(madeNames, shippedNames);
  for (const std::string& name : madeNames) {
    EXPECT_TRUE(FileBytes(made / name) == FileBytes(fs::path("data/maps") / name))
        << "data/maps/" << name << " differs from what ghoulmarch-mapmaker makes of "
        << "tools/content/levels/; tools/content/generate.py --only maps makes it again";
  }
}

// ---------------------------------------------------------------------------------------------
// Pictures.

struct Picture {
  uint32_t width = 0, height = 0;
  uint8_t* pixels = nullptr;  // LoadPng format 3: bottom row first, R G B A
  ~Picture() { FreePng(pixels); }
  // Rows count from the bottom, four bytes a pixel with alpha at offset 3: in a 256-wide picture,
  // pixel (1, 2) has its alpha at (2 * 256 + 1) * 4 + 3 = 2055. There is no bounds check; callers
  // keep x below width and y below height.
  uint8_t Alpha(uint32_t x, uint32_t yFromBottom) const {
    return pixels[(static_cast<size_t>(yFromBottom) * width + x) * 4 + 3];
  }
};

std::unique_ptr<Picture> LoadPicture(const std::string& path) {
  // Gives null when the size cannot be read or decoding fails; otherwise the Picture owns the
  // pixels and its destructor passes them to FreePng.
  auto p = std::make_unique<Picture>();
  if (PngGetSize(path, p->width, p->height) == 0) return nullptr;
  p->pixels = LoadPng(path, 3);
  if (p->pixels == nullptr) return nullptr;
  return p;
}

TEST_F(ContentTest, PicturesDecodeAtPowerOfTwoSizes) {
  for (const char* path : {"data/maps/tiles.png", "data/images/title.png", "data/images/sky.png"}) {
    SCOPED_TRACE(path);
    const auto p = LoadPicture(path);
    ASSERT_NE(p, nullptr) << "the game's decoder refused it";
    EXPECT_TRUE(IsPowerOfTwo(p->width)) << p->width;
    EXPECT_TRUE(IsPowerOfTwo(p->height)) << p->height;
  }
}

// A rectangle of the atlas in texture units: (s, t) its bottom-left corner, t = 0 at the bottom.
struct Cell {
  // s, t, w and h are fractions of the atlas's width and height.
  const char* what;
  double s, t, w, h;
};

// A tile drawn with DrawTile / DrawMenuTile: (u, v) is its upper-left corner.
Cell Tile(const char* what, double u, double v, double side) { return {what, u, v - side, side, side}; }
Cell Sprite(const char* what, double s, double t, double side, double h = -1) {
  // A sprite is already given by its bottom-left corner; a negative or omitted h makes it square.
  return {what, s, t, side, h < 0 ? side : h};
}

std::vector<Cell> AddressedCells() {
  std::vector<Cell> cells = {
      Sprite("grenade", 0.5, 0.24609375, 0.0625),
      Sprite("smoke, splat and flash 0", 0.25, 0.75, 0.25),
      Sprite("smoke, splat and flash 1", 0.5, 0.75, 0.25),
      Sprite("smoke, splat and flash 2", 0.75, 0.75, 0.25),
      Sprite("Mara", 0.5, 0.625, 0.125),
      Sprite("the Reverend", 0.875, 0.625, 0.125),
      Sprite("Vexil", 0.640625, 0, 0.34375, 0.375),
      Sprite("Vexil, second frame", 0.636775, 0, 0.34375, 0.375),
      Sprite("missile 13", 0, 0.875, 0.0625),
      Sprite("missile 14", 0.0625, 0.875, 0.0625),
      {"Mara's portrait", 0.5, 0.6875, 0.125, 0.0625},
      {"the hunter's portrait", 0.5, 0.0625, 0.125, 0.0625},
      {"the Reverend's portrait", 0.875, 0.6875, 0.125, 0.0625},
      Tile("health", 0, 1.0, 0.0625),
      Tile("needle", 0.0625, 1.0, 0.0625),
      Tile("shells and pause marker", 0.125, 1.0, 0.0625),
      Tile("grenades and HUD ornament", 0.5, 0.3125, 0.0625),
      Tile("HUD decoration", 0, 0.75, 0.25),
      Tile("HUD fringe", 0.25, 0.25, 0.125),
      Tile("lives", 0.5, 0.125, 0.125),
      Tile("health frame start", 0.5625, 0.375, 0.03125),
      Tile("infection frame start", 0.5625, 0.34375, 0.03125),
      Tile("bar frame", 0.5625, 0.28125, 0.03125),
      Tile("bar frame end", 0.59375, 0.28125, 0.03125),
      Tile("health start cap", 0.375, 0.375, 0.03125),
      Tile("health body", 0.40625, 0.375, 0.03125),
      Tile("health end cap", 0.5625, 0.3125, 0.03125),
      Tile("infection start cap", 0.375, 0.34375, 0.03125),
      Tile("infection body", 0.40625, 0.34375, 0.03125),
      Tile("infection end cap", 0.59375, 0.3125, 0.03125),
      Tile("HUD row filler", 0.5, 0.1875, 0.0625),
      Tile("HUD row emblem 1", 0.1875, 0.125, 0.0625),
      Tile("HUD row emblem 2", 0.1875, 0.0625, 0.0625),
      Tile("HUD row emblem 3", 0.5625, 0.25, 0.0625),
      Tile("HUD row emblem 4", 0.5625, 0.1875, 0.0625),
  };
  for (int f = 0; f < 6; ++f)
    cells.push_back(Sprite("gib", (f % 3) * 0.0625, f > 2 ? 0.0625 : 0, 0.0625));
  for (int f = 0; f < 2; ++f) {
    // Two frames of each zombie kind and three hunter cells per frame; zombie 4's frames step down
    // by 0.125, zombies 5 and 6 step left.
    cells.push_back(Sprite("zombie 4", 0.87109375, 0.49609375 - f * 0.125, 0.125));
    cells.push_back(Sprite("zombie 5", 0.75 - f * 0.125, 0.625, 0.125));
    cells.push_back(Sprite("zombie 6", 0.375 - f * 0.125, 0, 0.125));
    for (int k = 0; k < 3; ++k)
      cells.push_back({"the hunter", 0.5 + k * 0.125, 0.5 - f * 0.125, 0.125, 0.12109375});
  }
  return cells;
}

TEST_F(ContentTest, EveryAtlasCellTheGameCutsHoldsArt) {
  const auto atlas = LoadPicture("data/maps/tiles.png");
  ASSERT_NE(atlas, nullptr);
  size_t clear = 0;
  for (uint32_t y = 0; y < atlas->height; ++y)
    for (uint32_t x = 0; x < atlas->width; ++x) clear += atlas->Alpha(x, y) == 0;
  // More than a tenth of all pixels must be fully clear: a 512 by 512 atlas needs more than 26214
  // with alpha 0.
  EXPECT_GT(clear, static_cast<size_t>(atlas->width) * atlas->height / 10)
      << "the atlas needs a transparent background";

  for (const Cell& c : AddressedCells()) {
    // Texture units are scaled to pixels and rounded: s = 0.5 on a 512-wide atlas gives x0 = 256,
    // and w = 0.0625 gives x1 = 288. The loops also stop at the picture's edge, while area below
    // keeps the unclipped size.
    const uint32_t x0 = static_cast<uint32_t>(std::lround(c.s * atlas->width));
    const uint32_t x1 = static_cast<uint32_t>(std::lround((c.s + c.w) * atlas->width));
    const uint32_t y0 = static_cast<uint32_t>(std::lround(c.t * atlas->height));
    const uint32_t y1 = static_cast<uint32_t>(std::lround((c.t + c.h) * atlas->height));
    size_t shown = 0;
    for (uint32_t y = y0; y < y1 && y < atlas->height; ++y)
      for (uint32_t x = x0; x < x1 && x < atlas->width; ++x)
        shown += atlas->Alpha(x, y) > 26;  // what survives the game's alpha test (> 0.1)
    // At least a twentieth of the cell must show, by integer division: a 32 by 32 cell needs 51 of
    // its 1024 pixels.
    const size_t area = static_cast<size_t>(x1 - x0) * (y1 - y0);
    EXPECT_GE(shown, area / 20) << c.what << " at (" << c.s << ", " << c.t << ") is (nearly) empty";
  }
}

// ---------------------------------------------------------------------------------------------
// Sounds and settings.

int RunCommand(const std::string& command) {
  // system() returns a wait status; the exit code is used only when the shell exited normally,
  // otherwise -1, so a killed command never counts as success.
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(ContentTest, SoundsAreValidOggVorbisAndSmall) {
  const char* names[] = {"bounce", "grenade_launcher", "shotgun", "grenade", "zombie_snarl",
                         "zombie_snarl_2", "cock", "zombie_eating", "zombie_kids", "eerie", "song0"};
  for (const char* name : names) {
    const std::string path = std::string("data/sounds/") + name + ".ogg";
    SCOPED_TRACE(path);
    ASSERT_TRUE(IsFile(path));
    // The path is put in single quotes for the shell; only the exit code is checked, as all output
    // is discarded.
    EXPECT_EQ(RunCommand("ogginfo '" + path + "' >/dev/null 2>&1"), 0) << "ogginfo rejects it";
  }
  // "A few MiB" for the whole data folder; the fonts are links to the system's.
  uintmax_t total = 0;
  // Links are skipped so the linked fonts do not count; the limit 4u << 20 is 4194304 bytes.
  for (const auto& e : fs::recursive_directory_iterator("data"))
    if (!e.is_symlink() && e.is_regular_file()) total += e.file_size();
  EXPECT_LT(total, 4u << 20);
}

// The four streams that play in a loop must join end to start without a jump: the step from the
// last sample to the first is no bigger than the biggest step inside the sound.
TEST_F(ContentTest, LoopingSoundsJoinWithoutAClick) {
  // The process id in the name keeps two test processes running at once from writing the same
  // file.
  const fs::path raw = fs::path(::testing::TempDir()) / ("gm_loop_" + std::to_string(getpid()) + ".raw");
  for (const char* name : {"zombie_eating", "zombie_kids", "eerie", "song0"}) {
    const std::string path = std::string("data/sounds/") + name + ".ogg";
    SCOPED_TRACE(path);
    // Each sound is decoded to raw signed 16-bit mono samples, read back two bytes at a time; a
    // trailing odd byte ends the read and is dropped.
    ASSERT_EQ(RunCommand("sox '" + path + "' -t raw -e signed -b 16 -c 1 '" + raw.string() + "' 2>/dev/null"), 0);
    std::ifstream in(raw, std::ios::binary);
    std::vector<int16_t> s;
    int16_t v;
    while (in.read(reinterpret_cast<char*>(&v), sizeof v)) s.push_back(v);
    ASSERT_GT(s.size(), 22050u) << "a loop shorter than a second";
    int biggest = 0;
    // The difference of two int16_t values is computed as int, so steps up to 65535 fit without
    // overflow.
    for (size_t i = 1; i < s.size(); ++i) biggest = std::max(biggest, std::abs(s[i] - s[i - 1]));
    // The wrap from the last sample back to the first must be no larger than the largest step
    // inside the sound.
    EXPECT_LE(std::abs(s.front() - s.back()), biggest);
  }
  std::error_code ec;
  // The error_code form keeps a missing file from throwing.
  fs::remove(raw, ec);
}

TEST_F(ContentTest, DefaultConfigurationOpensAWindowedGame) {
  eff_class doc;
  load(doc, "data/config.default.eff");
  EXPECT_EQ(getInteger(doc, "config_vars:res_bits"), 32);
  EXPECT_EQ(getInteger(doc, "config_vars:res_x"), 800);
  EXPECT_EQ(getInteger(doc, "config_vars:res_y"), 600);
  EXPECT_EQ(getString(doc, "config_vars:fullscreen"), "NO");
  EXPECT_EQ(getInteger(doc, "config_vars:frame_cap"), 0) << "drawn at the display's rate";
  EXPECT_EQ(getString(doc, "config_vars:difficulty"), "med");
  EXPECT_EQ(getInteger(doc, "config_vars:musicvol"), 255);
  EXPECT_EQ(getInteger(doc, "config_vars:soundfxvol"), 255);
  // Written in the layout the game itself writes, so saving it back changes nothing.
  std::ifstream in("data/config.default.eff", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Saving the parsed document must reproduce the file byte for byte.
  EXPECT_EQ(saveText(doc), bytes);
}

// The committed files are exactly what the generator makes from the sources in tools/content.
TEST_F(ContentTest, GeneratorRemakesTheCommittedFiles) {
  const fs::path out =
      fs::path(::testing::TempDir()) / ("gm_content_regen_" + std::to_string(getpid()));
  std::error_code ec;
  // Leftovers from an earlier run are removed first so they cannot be compared; the error_code
  // keeps a missing folder from throwing.
  fs::remove_all(out, ec);
  // The map maker's path is joined by string-literal concatenation, so GM_BINARY_DIR must expand
  // to a string literal.
  ASSERT_EQ(RunCommand("/usr/bin/python3 tools/content/generate.py --out '" + out.string() +
                       "' --mapmaker '" GM_BINARY_DIR "/bin/ghoulmarch-mapmaker'"),
            0);
  size_t compared = 0;
  // Checks only one way: every generated file must be committed and match, while files present
  // only in data are not looked at.
  for (const auto& e : fs::recursive_directory_iterator(out)) {
    if (!e.is_regular_file()) continue;
    const fs::path rel = fs::relative(e.path(), out);
    ASSERT_TRUE(fs::is_regular_file(fs::path("data") / rel)) << "data/" << rel.string() << " is not committed";
    EXPECT_TRUE(FileBytes(e.path()) == FileBytes(fs::path("data") / rel)) << "data/" << rel.string() << " differs from what the generator makes";
    ++compared;
  }
  // Guards against a generator that exits with 0 but writes nothing, which would pass the loop
  // trivially.
  EXPECT_GT(compared, 0u);
  fs::remove_all(out, ec);
}

}  // namespace
