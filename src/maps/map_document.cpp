// SPDX-License-Identifier: GPL-3.0-or-later
// The map document: what the level loader reads, written by the game's own data-file writer.
#include <algorithm>
#include <string>
#include <vector>

#include "data/eff_class.h"
#include "maps/layout_grid.h"
#include "maps/map_files.h"
#include "maps/map_numbers.h"

namespace {

constexpr double kFrameMargin = 0.25;  // solid ground the camera may show beyond the rooms
constexpr double kHudCover = 0.25;     // the bottom of the view that the HUD panel and its fringe hide
// Half the view at the game's camera distance, a 4:3 picture: about 0.97 by 0.73 units.
constexpr double kHalfViewX = 0.97;
constexpr double kHalfViewY = 0.73;

// Appends entries in file order, the way the loader of a written file would name them.
class Writer {
 public:
  explicit Writer(eff_class& doc) : doc_(doc) {}
  void Open(const std::string& group) {
    path_.push_back(group);
    appendEntry(doc_, Path() + "{", group + "{");
  }
  void Close() {
    const std::string name = Path() + "}", value = path_.back() + "}";
    path_.pop_back();
    appendEntry(doc_, name, value);
  }
  void Raw(const std::string& key, const std::string& text) {
    appendEntry(doc_, (path_.empty() ? "" : Path() + ":") + key, text);
  }
  void String(const std::string& key, const std::string& text) { Raw(key, "\"" + text + "\""); }
  void Number(const std::string& key, double v) { Raw(key, NumberText(v)); }
  void Count(const std::string& key, size_t n) { Raw(key, std::to_string(n)); }
  void Position(const std::string& key, MapPoint p) { String(key, PositionText(p.x, p.y)); }

 private:
  std::string Path() const {
    std::string p;
    for (const std::string& g : path_) p += (p.empty() ? "" : ":") + g;
    return p;
  }
  eff_class& doc_;
  std::vector<std::string> path_;
};

MapPoint Placed(const Layout& l, char marker, double lift) {
  const std::vector<CellSpot> spots = CellsOf(l, marker);
  return MapPosition(l, spots.front().c, spots.front().r, lift);
}

struct CameraLimits {
  double left, right, top, bottom;
};

// Frames the rooms: the view may show at most kFrameMargin of solid ground beyond the open
// cells, so it follows the hunter through the rooms instead of showing the rock around them.
// Where the open part is smaller than the view, the view stays centred on it.
CameraLimits Camera(const Layout& l) {
  const double lift = l.center / 100.0;
  // On a map with a deadly pit, the pits below the ground (y = 0) are no rooms: the view shows
  // their mouths, not their depths.
  int c0 = l.cols, c1 = -1, r0 = l.rows, r1 = -1;
  for (int r = 0; r < l.rows; ++r)
    for (int c = 0; c < l.cols; ++c) {
      if (IsSolid(l, c, r) || (l.pit && CellY(l, r) + MAP_CELL <= 0.0)) continue;
      c0 = std::min(c0, c), c1 = std::max(c1, c);
      r0 = std::min(r0, r), r1 = std::max(r1, r);
    }
  double x0 = c0 * MAP_CELL - kFrameMargin;
  double x1 = (c1 + 1) * MAP_CELL + kFrameMargin;
  double y0 = CellY(l, r1) - kFrameMargin - kHudCover;
  double y1 = CellY(l, r0) + MAP_CELL + kFrameMargin;
  // Never past the grid itself, but for the band the HUD hides: the grid's last rows must be
  // able to rise above the HUD, or a pit near the bottom shows only the heads in it.
  x0 = std::max(x0, 0.0), x1 = std::min(x1, l.cols * MAP_CELL);
  y0 = std::max(y0, l.bottom - kHudCover), y1 = std::min(y1, l.bottom + l.rows * MAP_CELL);
  CameraLimits cam{x0 + kHalfViewX, x1 - kHalfViewX, y1 - kHalfViewY + lift,
                   y0 + kHalfViewY + lift};
  if (cam.left > cam.right) cam.left = cam.right = (x0 + x1) / 2;
  if (cam.bottom > cam.top) cam.bottom = cam.top = (y0 + y1) / 2 + lift;
  return cam;
}

}  // namespace

std::string MapDocumentText(const Layout& l, const MapNames& names) {
  eff_class doc;
  Writer w(doc);
  // The title names the map on the Player Maps screen; the level loader reads no such key.
  w.String("title", l.title);
  w.String("lineMap", names.folder + l.name + "_lines.obj");
  w.String("background", names.folder + l.name + ".obj");
  w.Open("mapParam");
  w.String("sky", l.sky ? "YES" : "NO");
  w.String("pit", l.pit ? "YES" : "NO");
  w.Close();

  w.Open("player");
  w.Position("position", Placed(l, 'P', 0.01));
  w.Close();

  const CameraLimits cam = Camera(l);
  w.Open("camera");
  w.Number("limit_left", cam.left);
  w.Number("limit_right", cam.right);
  w.Number("limit_top", cam.top);
  w.Number("limit_bottom", cam.bottom);
  w.Number("center", l.center);
  w.Close();

  w.Open("zombieZones");
  w.Count("numZones", l.zones.size());
  for (size_t n = 0; n < l.zones.size(); ++n) {
    const LayoutZone& z = l.zones[n];
    w.Open("zone_" + std::to_string(n));
    w.Count("numZombies", static_cast<size_t>(z.count));
    w.Position("position", Placed(l, z.letter, 0.05));
    w.String("radius", PositionText(z.rx, z.ry));
    w.Close();
  }
  w.Close();

  w.Open("npcs");
  w.Count("numNpcs", l.characters.size());
  for (size_t n = 0; n < l.characters.size(); ++n) {
    w.Open("npc_" + std::to_string(n));
    w.Position("position", Placed(l, l.characters[n].marker, 0.0));
    w.String("spriteIndex", l.characters[n].sprite);
    w.Close();
  }
  w.Close();

  if (!CellsOf(l, 'V').empty()) {
    w.Open("vexil");
    w.Position("position", Placed(l, 'V', 0.01));
    w.Close();
  }

  if (!CellsOf(l, 'R').empty()) {
    w.Open("respawn");
    w.Position("position", Placed(l, 'R', 0.01));
    w.Close();
  }

  if (!l.pages.empty()) {
    w.Open("dialog");
    w.Count("numLines", l.pages.size());
    w.Position("position", Placed(l, l.dialogAt, 0.0));
    for (size_t n = 0; n < l.pages.size(); ++n) w.String("line_" + std::to_string(n), l.pages[n].text);
    w.Close();
  }

  if (!l.next.empty()) {
    w.Open("mapJump");
    w.String("filename", names.next);
    w.Position("position", Placed(l, 'J', 0.005));
    w.Close();
  }

  w.Open("powerUps");
  const struct {
    const char* count;
    const char* item;
    char marker;
  } kinds[] = {{"numNeedles", "needle_", 'N'}, {"numHealth", "health_", 'H'},
               {"numGrenades", "grenade_", 'G'}, {"numShells", "shell_", 'S'}};
  for (const auto& k : kinds) {
    const std::vector<CellSpot> spots = CellsOf(l, k.marker);
    w.Count(k.count, spots.size());
    for (size_t n = 0; n < spots.size(); ++n)
      w.Position(k.item + std::to_string(n), MapPosition(l, spots[n].c, spots[n].r, 0.005));
  }
  w.Close();
  return saveText(doc);
}
