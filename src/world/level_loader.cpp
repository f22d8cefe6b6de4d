// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a map file into the world, step by step in the game's fixed order.
#include "world/level_loader.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <vector>

#include "data/eff_class.h"
#include "data/file_read.h"
#include "data/text_number.h"
#include "data/text_split.h"
#include "engine/mesh.h"
#include "engine/random.h"
#include "world/actor.h"
#include "world/entities.h"
#include "world/game_state.h"
#include "world/line_map.h"

namespace {

// Case-insensitive: "yes", "Yes" and "YES" all match. Each char goes through unsigned char, so
// high bytes are defined for toupper.
bool IsYes(const std::string& text) {
  std::string upper = text;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper == "YES";
}

// Counts of dialog lines and power-ups are kept in 8 bits, signed: 128 to 255 read negative.
std::int8_t ByteCount(std::int32_t value) {
  // The low byte is kept and read as signed: 127 stays 127, 200 becomes -56, 300 becomes 44.
  return static_cast<std::int8_t>(static_cast<std::uint8_t>(value & 0xFF));
}

// Refuses a count above `limit` with one line on standard error; negative counts make nothing.
std::int32_t Checked(const std::string& fileName, const char* what, std::int32_t count,
                     std::int32_t limit) {
  // A zero or negative count gives 0 without any message; only a count above the limit is
  // reported.
  if (count <= 0) return 0;
  if (count > limit) {
    std::fprintf(stderr, "map %s: %ld %s is past the limit of %ld; none are made\n",
                 fileName.c_str(), static_cast<long>(count), what, static_cast<long>(limit));
    return 0;
  }
  return count;
}

// Key("npcs:npc_", 3, ":position") gives "npcs:npc_3:position".
std::string Key(const char* prefix, std::int32_t n, const char* suffix = "") {
  return prefix + std::to_string(n) + suffix;
}

void FillZones(GameState& gs, eff_class& doc, const std::string& fileName,
               std::int32_t zoneCount) {
  std::int32_t made = 0;
  for (std::int32_t z = 0; z < zoneCount; ++z) {
    std::int32_t n = Checked(fileName, "zombies in a zone",
                             getInteger(doc, Key("zombieZones:zone_", z, ":numZombies")),
                             LEVEL_MAX_ZONE_ZOMBIES);
    const Vec2 centre = ReadXY(doc, Key("zombieZones:zone_", z, ":position"));
    const Vec2 radius = ReadXY(doc, Key("zombieZones:zone_", z, ":radius"));
    // This is written as n > limit - made, not made + n > limit; made never passes the limit, so
    // the subtraction stays non-negative. With 3,500 made, a zone of 600 is refused whole, while a
    // later zone of 400 still fits.
    if (n > LEVEL_MAX_ZOMBIES - made) {
      std::fprintf(stderr,
                   "map %s: zone %ld goes past the limit of %ld zombies in all; none are made\n",
                   fileName.c_str(), static_cast<long>(z), static_cast<long>(LEVEL_MAX_ZOMBIES));
      n = 0;
    }
    for (std::int32_t i = 0; i < n; ++i) {
      // The y coordinate takes the first draw.
      const double r1 = Rnd(gs.random);
      const double y = r1 * radius.y * 2.0 + centre.y - radius.y;
      const double r2 = Rnd(gs.random);
      const double x = r2 * radius.x * 2.0 + centre.x - radius.x;
      AddZombie(gs, static_cast<float>(x), static_cast<float>(y));
    }
    // Only zombies actually made count toward the total.
    made += n;
  }
}

void LoadDialog(GameState& gs, eff_class& doc) {
  // Because of the signed byte, 128 to 255 lines read negative and make no lines. AdvanceDialog
  // and CurrentDialogLine treat that as no dialog.
  gs.dialog.lineCount = ByteCount(getInteger(doc, "dialog:numLines"));
  if (gs.dialog.lineCount > 0) {
    // The vector is sized to the count first, so every index the loop writes exists.
    gs.dialog.lines.assign(static_cast<size_t>(gs.dialog.lineCount), std::string());
    gs.dialog.pos = ReadXY(doc, "dialog:position");
    for (std::int32_t n = 0; n < gs.dialog.lineCount; ++n)
      gs.dialog.lines[static_cast<size_t>(n)] = getString(doc, Key("dialog:line_", n));
  }
  // These are reset on every load, even for a map without a dialog, so an earlier level's finished
  // dialog cannot keep the new one closed.
  gs.dialog.currentLine = 0;
  gs.dialog.active = 0;
  gs.dialog.finished = 0;
}

void LoadPowerUps(GameState& gs, eff_class& doc, const char* countKey, const char* itemKey,
                  std::uint8_t kind) {
  // The count is a signed byte, so each kind makes at most 127 power-ups, and a negative count
  // makes none.
  const std::int8_t count = ByteCount(getInteger(doc, countKey));
  for (std::int32_t n = 0; n < count; ++n) {
    const Vec2 p = ReadXY(doc, Key(itemKey, n));
    AddPowerUp(gs, p.x, p.y, kind);
  }
}

// One line for a model the map names that gave nothing to stand on or to draw.
int ModelLoaded(std::int32_t mesh, const std::string& path, const char* role,
                const std::string& fileName) {
  // An empty problem text means the mesh loaded. Otherwise one line names the path, its role and
  // the map, and the 0 returned is ANDed into LoadLevel's result.
  const std::string& problem = MeshProblem(mesh);
  if (problem.empty()) return 1;
  std::fprintf(stderr, "ghoulmarch: cannot load \"%s\" (the %s of \"%s\"): %s\n", path.c_str(),
               role, fileName.c_str(), problem.c_str());
  return 0;
}

// A group left open swallows every group after it (the boss, the dialog, the power-ups), and a
// map without its player or camera group starts the player at 0,0 with no camera limits. The
// load goes on as it always has; this only says so, in one line.
void SayWhatTheMapLacks(eff_class& doc, const std::string& fileName) {
  std::string lacks;
  // A non-empty groupPath after the load means a group is still open. Its last character is
  // dropped before it is quoted.
  if (!doc.groupPath.empty()) {
    std::string open = doc.groupPath.substr(0, doc.groupPath.size() - 1);
    lacks = "the group \"" + open + "\" is never closed (a \"}\" is missing)";
  }
  std::string missing;
  for (const char* group : {"player", "camera"}) {
    // A group counts as present when doc.entries holds the name with "{" after it, such as
    // "camera{".
    if (find(doc.entries, std::string(group) + "{")) continue;
    // If both groups are missing, the text reads "player", "camera".
    missing += missing.empty() ? "" : ", ";
    missing += std::string("\"") + group + "\"";
  }
  if (!missing.empty()) {
    if (!lacks.empty()) lacks += "; ";
    lacks += "it has no " + missing + " group";
  }
  if (lacks.empty()) return;
  std::fprintf(stderr, "ghoulmarch: map \"%s\": %s\n", fileName.c_str(), lacks.c_str());
}

}  // namespace

// "1.5,2" gives (1.5, 2) and "3" gives (3, 0); parts after the second are ignored.
Vec2 ReadXY(eff_class& doc, const std::string& key) {
  std::vector<std::string> parts;
  split(",", getString(doc, key), parts);
  const float x = parts.empty() ? 0.0f : TextToSingle(parts[0]);
  const float y = parts.size() < 2 ? 0.0f : TextToSingle(parts[1]);
  return Vec2(x, y);
}

// With mapFile "maps/a.map", the name "b.obj" becomes "maps/b.obj" and "data/x.obj" stays as it
// is. A map path without "/" leaves the name bare, and an empty name stays empty, which LoadLevel
// reads as no line map or no jump.
std::string MapFilePath(const std::string& mapFile, const std::string& name) {
  if (name.empty() || name.find('/') != std::string::npos) return name;
  const size_t slash = mapFile.rfind('/');
  return slash == std::string::npos ? name : mapFile.substr(0, slash + 1) + name;
}

// An unknown name returns `previous`, which is how LoadLevel's loop carries a kind forward.
std::uint8_t CharacterKind(const std::string& spriteName, std::uint8_t previous) {
  if (spriteName == "SI_HOTCHICK") return KIND_HOTCHICK;
  if (spriteName == "SI_TRV") return KIND_TRV;
  return previous;
}

int LoadLevel(GameState& gs, const std::string& fileName) {
  gs.mapFile = fileName;
  eff_class doc;
  load(doc, fileName);
  const std::string lineMap = MapFilePath(fileName, getString(doc, "lineMap"));
  // An empty line map name means the file could not be read or names no line map; FileProblem
  // tells which. The return comes before any of the world is filled.
  if (lineMap.empty()) {
    std::string problem = FileProblem(fileName, EFF_MAX_FILE_SIZE);
    if (problem.empty()) problem = "is no map: it names no \"lineMap\"";
    std::fprintf(stderr, "ghoulmarch: cannot load \"%s\": %s\n", fileName.c_str(),
                 problem.c_str());
    return 0;
  }
  SayWhatTheMapLacks(doc, fileName);

  int loaded = 1;
  // The line map is built even when its mesh failed; loaded drops to 0 but the load goes on.
  const std::int32_t lines = LoadMesh(lineMap);
  loaded &= ModelLoaded(lines, lineMap, "line map", fileName);
  BuildLineMap(gs, lines);
  // The background is only drawn: the world keeps its name, and the drawing finds the model in
  // the mesh table, where it stays loaded under that name.
  gs.backgroundFile = MapFilePath(fileName, getString(doc, "background"));
  // The background's mesh number is not kept: the load only puts the model into the mesh table.
  loaded &= ModelLoaded(LoadMesh(gs.backgroundFile), gs.backgroundFile, "background", fileName);

  gs.skyEnabled = IsYes(getString(doc, "mapParam:sky")) ? 1 : 0;
  gs.pitIsDeadly = IsYes(getString(doc, "mapParam:pit")) ? 1 : 0;

  gs.player.pos = ReadXY(doc, "player:position");
  // Velocity and acceleration are zeroed, so motion from a level left by a map jump does not carry
  // into this one.
  gs.player.vel = Vec2();
  gs.player.accel = Vec2();
  gs.player.kind = KIND_PLAYER;

  gs.camera.limitLeft = getSingle(doc, "camera:limit_left");
  gs.camera.limitRight = getSingle(doc, "camera:limit_right");
  gs.camera.limitTop = getSingle(doc, "camera:limit_top");
  gs.camera.limitBottom = getSingle(doc, "camera:limit_bottom");
  gs.camera.center = getSingle(doc, "camera:center");

  // Both counts are checked before anything is made, so a refused count makes none of its entries.
  const std::int32_t zoneCount =
      Checked(fileName, "zombie zones", getInteger(doc, "zombieZones:numZones"), LEVEL_MAX_ZONES);
  const std::int32_t characterCount =
      Checked(fileName, "characters", getInteger(doc, "npcs:numNpcs"), LEVEL_MAX_CHARACTERS);

  // A sprite name the game does not know keeps the previous character's kind.
  std::uint8_t kind = KIND_PLAYER;
  // kind starts as KIND_PLAYER, so the sprites unknown, SI_TRV, unknown give KIND_PLAYER,
  // KIND_TRV, KIND_TRV.
  for (std::int32_t n = 0; n < characterCount; ++n) {
    const Vec2 p = ReadXY(doc, Key("npcs:npc_", n, ":position"));
    kind = CharacterKind(getString(doc, Key("npcs:npc_", n, ":spriteIndex")), kind);
    AddNpc(gs, p.x, p.y, kind);
  }

  // A boss is made whenever the key has any text, even "0,0". bossHealth is set only when there is
  // a boss.
  if (!getString(doc, "vexil:position").empty()) {
    const Vec2 p = ReadXY(doc, "vexil:position");
    AddBoss(gs, p.x, p.y);
    gs.bossHealth = 1.0f;
  }
  // The fight flags are reset on every load, with or without a boss.
  gs.bossFightActive = 0;
  gs.bossDead = 0;

  gs.hasRespawnMarker = getString(doc, "respawn:position").empty() ? 0 : 1;
  gs.respawnMarker = gs.hasRespawnMarker ? ReadXY(doc, "respawn:position") : Vec2();

  // The zones come after the characters and the boss and before the dialog. Moving this call
  // changes the random draws and so every seeded run's zombies.
  FillZones(gs, doc, fileName, zoneCount);
  LoadDialog(gs, doc);

  gs.mapJump.fileName = MapFilePath(fileName, getString(doc, "mapJump:filename"));
  // The jump's position is read only when the map names a jump file.
  if (!gs.mapJump.fileName.empty()) gs.mapJump.pos = ReadXY(doc, "mapJump:position");

  // The order of these four calls fixes the order of the powerUps list.
  LoadPowerUps(gs, doc, "powerUps:numNeedles", "powerUps:needle_", POWERUP_NEEDLE);
  LoadPowerUps(gs, doc, "powerUps:numHealth", "powerUps:health_", POWERUP_HEALTH);
  LoadPowerUps(gs, doc, "powerUps:numGrenades", "powerUps:grenade_", POWERUP_GRENADES);
  LoadPowerUps(gs, doc, "powerUps:numShells", "powerUps:shell_", POWERUP_SHELLS);
  // Returns 1 only when both the line map and the background loaded.
  return loaded;
}
