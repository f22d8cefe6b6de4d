// SPDX-License-Identifier: GPL-3.0-or-later
// The background model of a map: textured blocks for the solid cells, back walls, props and the
// door, cut from the sprite atlas, with its material library.
#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "maps/atlas_tiles.h"
#include "maps/layout_grid.h"
#include "maps/map_files.h"
#include "maps/map_numbers.h"

namespace {

constexpr double kFrontZ = 0.12;  // front faces of solid ground, a little before the actors' plane
constexpr double kBackZ = -0.3;   // the back wall behind the play area
constexpr int kBorder = 14;       // cells of rock around the grid in the model only
const char kVoid[] = "void";      // the untextured black behind a pit

// The normals a quad may face, in the order the model lists them.
enum Facing { PLUS_X, MINUS_X, PLUS_Y, MINUS_Y, PLUS_Z, MINUS_Z };
const int kNormals[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};

struct Corner3 {
  double x, y, z;
};
struct Uv {
  double u, v;
};

// The remainder that is never negative, for the grid's 2 x 2 tiling beyond its left and top.
int Mod2(int n) { return ((n % 2) + 2) % 2; }

class ModelBuilder {
 public:
  // Corners counter-clockwise seen from the side the normal points to.
  void Quad(const std::string& material, const Corner3 (&corners)[4], const std::vector<Uv>& uvs,
            Facing normal) {
    std::string face = "f";
    for (int k = 0; k < 4; ++k) {
      face += " " + std::to_string(Vertex(corners[k])) + "/" + std::to_string(TexCoord(uvs[k])) +
              "/" + std::to_string(normal + 1);
    }
    faces_[material].push_back(face + "\n");
  }

  // Materials in the order the model uses them: the game draws material by material in library
  // order, and faces fading towards the pit hide what is drawn behind them later, so the opaque
  // black void goes first.
  std::vector<std::string> Materials() const {
    std::vector<std::string> names;
    for (const auto& f : faces_) names.push_back(f.first);
    std::stable_partition(names.begin(), names.end(), [](const std::string& m) { return m == kVoid; });
    return names;
  }

  std::string Text(const std::string& libraryName, const std::string& title) const {
    std::string out = "# Background model of " + title +
                      ", made by ghoulmarch-mapmaker from its layout\nmtllib " + libraryName + "\n";
    // The loader reads a file's (x, y, z) as (x, z, -y).
    for (const Corner3& p : vertices_)
      out += "v " + NumberText(p.x) + " " + NumberText(-p.z) + " " + NumberText(p.y) + "\n";
    for (const Uv& t : texCoords_) out += "vt " + FractionText(t.u) + " " + FractionText(t.v) + "\n";
    for (const auto& n : kNormals)
      out += "vn " + NumberText(n[0]) + " " + NumberText(-n[2]) + " " + NumberText(n[1]) + "\n";
    for (const std::string& m : Materials()) {
      out += "usemtl " + m + "\n";
      for (const std::string& f : faces_.at(m)) out += f;
    }
    return out;
  }

 private:
  size_t Vertex(const Corner3& p) {
    const Corner3 key{RoundTo(p.x, 4), RoundTo(p.y, 4), RoundTo(p.z, 4)};
    const auto [at, added] =
        vertexIndex_.emplace(std::make_tuple(key.x, key.y, key.z), vertices_.size() + 1);
    if (added) vertices_.push_back(key);
    return at->second;
  }
  size_t TexCoord(const Uv& t) {
    const Uv key{RoundTo(t.u, 6), RoundTo(t.v, 6)};
    const auto [at, added] = texIndex_.emplace(std::make_pair(key.u, key.v), texCoords_.size() + 1);
    if (added) texCoords_.push_back(key);
    return at->second;
  }

  // Ordered maps compare -0 and 0 as one key, as the corners they stand for are one.
  std::map<std::tuple<double, double, double>, size_t> vertexIndex_;
  std::vector<Corner3> vertices_;
  std::map<std::pair<double, double>, size_t> texIndex_;
  std::vector<Uv> texCoords_;
  std::map<std::string, std::vector<std::string>> faces_;
};

// Texture corners for the part (fx0..fx1, fy0..fy1, fractions, y up) of a tile, pulled in by a
// quarter texel so that nearest sampling never bleeds into the neighbouring tile.
std::vector<Uv> TileUv(const std::string& tile, double fx0, double fy0, double fx1, double fy1) {
  const AtlasTile& t = *FindAtlasTile(tile);
  const double e = 0.25;
  const double u0 = (t.x + e + fx0 * (t.w - 2 * e)) / ATLAS_SIZE;
  const double u1 = (t.x + e + fx1 * (t.w - 2 * e)) / ATLAS_SIZE;
  const double v0 = 1 - (t.y + t.h - e - fy0 * (t.h - 2 * e)) / ATLAS_SIZE;
  const double v1 = 1 - (t.y + t.h - e - fy1 * (t.h - 2 * e)) / ATLAS_SIZE;
  return {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
}

// Each tile covers 2 x 2 cells; a cell takes its share of the texture.
std::vector<Uv> CellUv(const std::string& tile, int c, int r) {
  const double fx = Mod2(c) / 2.0;
  const double fy = Mod2(1 - Mod2(r)) / 2.0;
  return TileUv(tile, fx, fy, fx + 0.5, fy + 0.5);
}

// What stands behind an open cell: markers, props and zone letters take their neighbours' wall.
char BackdropCharacter(const Layout& l, int c, int r) {
  for (int dc : {0, -1, 1, -2, 2, -3, 3}) {
    const char ch = CellAt(l, c + dc, r);
    if (IsMarker(ch) || PropTile(ch) || IsZoneLetter(ch)) continue;
    return SolidTile(ch) ? '.' : ch;
  }
  return '.';
}

class Background {
 public:
  explicit Background(const Layout& l) : l_(l) {}

  void Build(ModelBuilder& ob) {
    const int R = l_.rows, C = l_.cols;
    const int loC = -kBorder, hiC = C + kBorder;
    loR_ = l_.sky ? 0 : -kBorder;
    // The pit has no bottom; the model fades out below y = 0 instead.
    hiR_ = l_.pit ? R : R + kBorder;
    for (int r = loR_; r < hiR_; ++r) {
      const double y0 = CellY(l_, r), y1 = y0 + MAP_CELL;
      for (int c = loC; c < hiC; ++c) {
        const double x0 = c * MAP_CELL, x1 = (c + 1) * MAP_CELL;
        if (Solid(c, r))
          Block(ob, c, r, x0, x1, y0, y1);
        else
          BackWall(ob, c, r, x0, x1, y0, y1);
      }
    }
    // With a deadly pit the game fades everything textured below y = 0 into the distance; an
    // untextured black wall behind it makes the ground and the pits fade into darkness rather
    // than into the sky picture.
    if (l_.pit) {
      const double x0 = loC * MAP_CELL, x1 = hiC * MAP_CELL;
      const double y0 = l_.bottom - kBorder * MAP_CELL;
      const double z = kBackZ - 0.01;
      ob.Quad(kVoid, {{x0, y0, z}, {x1, y0, z}, {x1, 0, z}, {x0, 0, z}},
              {{0, 0}, {0, 0}, {0, 0}, {0, 0}}, PLUS_Z);
    }
    Props(ob);
  }

 private:
  // Outside the grid everything is rock, except the open sky above a sky map.
  bool Solid(int c, int r) const {
    if (r < 0 && l_.sky) return false;
    return InGrid(c, r) ? IsSolid(l_, c, r) : true;
  }
  bool InGrid(int c, int r) const { return c >= 0 && c < l_.cols && r >= 0 && r < l_.rows; }
  std::string Material(int c, int r) const {
    if (!InGrid(c, r)) return "rock";
    const char* tile = SolidTile(CellAt(l_, c, r));
    const std::string name = tile ? tile : "rock";
    // Grass only grows under the open sky.
    if (name == "earth" && l_.sky && !IsSolid(l_, c, r - 1) && r > 0) return "grass";
    return name;
  }

  void Block(ModelBuilder& ob, int c, int r, double x0, double x1, double y0, double y1) {
    const std::string mat = Material(c, r);
    bool whole = true;
    for (int j = 0; j < 2; ++j)
      for (int i = 0; i < 2; ++i) {
        const int bc = c - Mod2(c) + i, br = r - Mod2(r) + j;
        whole = whole && Solid(bc, br) && Material(bc, br) == mat && br >= loR_ && br < hiR_;
      }
    if (!whole) {
      ob.Quad(mat, {{x0, y0, kFrontZ}, {x1, y0, kFrontZ}, {x1, y1, kFrontZ}, {x0, y1, kFrontZ}},
              CellUv(mat, c, r), PLUS_Z);
    } else if (Mod2(c) == 0 && Mod2(r) == 0) {
      // A whole 2 x 2 block of one material takes the tile in one quad.
      const double by0 = CellY(l_, r + 1);
      ob.Quad(mat,
              {{x0, by0, kFrontZ}, {x0 + 2 * MAP_CELL, by0, kFrontZ},
               {x0 + 2 * MAP_CELL, y1, kFrontZ}, {x0, y1, kFrontZ}},
              TileUv(mat, 0, 0, 1, 1), PLUS_Z);
    }
    // Faces towards open cells, so the ground reads as blocks in the tilted view.
    if (!Solid(c, r - 1))
      ob.Quad(mat, {{x0, y1, kFrontZ}, {x1, y1, kFrontZ}, {x1, y1, kBackZ}, {x0, y1, kBackZ}},
              TileUv(mat, 0, 0.75, 0.5, 1.0), PLUS_Y);
    if (!Solid(c, r + 1) && r + 1 < hiR_)
      ob.Quad(mat, {{x0, y0, kBackZ}, {x1, y0, kBackZ}, {x1, y0, kFrontZ}, {x0, y0, kFrontZ}},
              TileUv(mat, 0, 0, 0.5, 0.25), MINUS_Y);
    if (!Solid(c - 1, r))
      ob.Quad(mat, {{x0, y0, kBackZ}, {x0, y0, kFrontZ}, {x0, y1, kFrontZ}, {x0, y1, kBackZ}},
              TileUv(mat, 0, 0, 0.25, 0.5), MINUS_X);
    if (!Solid(c + 1, r))
      ob.Quad(mat, {{x1, y0, kFrontZ}, {x1, y0, kBackZ}, {x1, y1, kBackZ}, {x1, y1, kFrontZ}},
              TileUv(mat, 0, 0, 0.25, 0.5), PLUS_X);
  }

  void BackWall(ModelBuilder& ob, int c, int r, double x0, double x1, double y0, double y1) {
    const char ch = BackdropCharacter(l_, c, r);
    std::string wall;
    if (ch == ':')
      wall = "chapel";
    else if (ch == ';')
      wall = "ossuary";
    else if (!l_.sky)
      wall = l_.backdrop;
    if (wall.empty()) return;
    ob.Quad(wall, {{x0, y0, kBackZ}, {x1, y0, kBackZ}, {x1, y1, kBackZ}, {x0, y1, kBackZ}},
            CellUv(wall, c, r), PLUS_Z);
  }

  // Props stand on the floor a little behind the actors; the map jump gets a door.
  void Props(ModelBuilder& ob) {
    for (int r = 0; r < l_.rows; ++r)
      for (int c = 0; c < l_.cols; ++c) {
        const char ch = CellAt(l_, c, r);
        const char* prop = PropTile(ch);
        double size = 0.2, z = -0.15;
        if (ch == 'J') prop = "door", size = 0.3, z = -0.2;
        if (ch == 'w') size = 0.3, z = kBackZ + 0.01;
        if (!prop) continue;
        const double cx = (c + 0.5) * MAP_CELL;
        double base = 0.0;
        if (!FloorBelow(l_, c, r, base) || ch == 'w') base = CellY(l_, r);
        ob.Quad(prop,
                {{cx - size / 2, base, z}, {cx + size / 2, base, z}, {cx + size / 2, base + size, z},
                 {cx - size / 2, base + size, z}},
                TileUv(prop, 0, 0, 1, 1), PLUS_Z);
      }
  }

  const Layout& l_;
  int loR_ = 0, hiR_ = 0;
};

}  // namespace

void MakeBackgroundModel(const Layout& l, std::string& model, std::string& materials) {
  ModelBuilder ob;
  Background(l).Build(ob);
  model = ob.Text(l.name + ".mtl", l.title);
  materials = "# Materials of " + l.name + ": all but the black void are cut from the sprite atlas\n";
  for (const std::string& m : ob.Materials()) {
    if (m == kVoid)
      materials += "newmtl " + m + "\nKd 0.02 0.01 0.02\nNs 0\nd 1\n";
    else
      materials += "newmtl " + m + "\nKd 1 1 1\nNs 0\nd 1\nmap_Kd tiles.png\n";
  }
}
