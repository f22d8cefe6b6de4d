// SPDX-License-Identifier: GPL-3.0-or-later
// Wavefront OBJ models with their MTL materials, kept in one process-wide table of meshes.
//
// Interface: `CreateMeshTable` empties the table (start-up; tests start from a clean table).
// `LoadMesh(path)` reads an OBJ file into a new table entry and returns its index, or the index
// of the entry already loaded under the same path (read again in place when the file has been
// replaced or changed since). `LoadMaterials(index, path)` reads an MTL
// library into that entry's mesh. `FreeMesh(index)` empties an entry's mesh (its name stays).
// `GetMesh(index)` is null for an index outside the table. `MeshProblem(index)` says why an
// entry holds nothing to draw ("is missing", "holds no faces", ...), "" when it loaded. `PathDirectory(path)` is the path up
// to and including its last "/".
//
// Lines are words separated by runs of blanks and TABs. Positions: the file's (x, y, z) is
// stored as (x, z, -y). Faces are triangles; a quad a b c d becomes (a, b, d) and (b, c, d),
// and a face of five or more corners a fan from its first corner. A negative index counts back
// from the last entry read so far (-1 is the last). A face with fewer than three corners or
// with a triangle dropped as below is counted, and one line on standard error gives the count
// per model. A material without a "d" line is opaque (alpha 1); "usemtl" names are cut to
// MATERIAL_NAME_MAX like the names they are compared with. Every index
// a loaded mesh stores is valid: a triangle naming a vertex that does not exist is dropped; a
// corner naming a missing normal points at the spare normal (0, 0, 1) kept after the file's
// normals (so `normals` holds `normalCount` + 1 entries); a missing texture coordinate reads as
// (0, 0); `materials` always holds at least one (zeroed) entry and every face's `material`
// indexes it. Loading needs no GL context.
#pragma once

#include "engine/math/vec.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

constexpr size_t MESH_NAME_MAX = 64;
constexpr size_t MATERIAL_NAME_MAX = 16;

struct TexCoord {
  float u = 0.0f;
  float v = 0.0f;
};

struct Material {
  std::string name;                 // at most 16 characters
  float diffuse[3] = {0, 0, 0};     // r, g, b
  float shininess = 0.0f;           // 0 .. 128
  uint8_t textured = 0;             // 1 when the library gave a "map_Kd" line
  float alpha = 0.0f;
};

struct Face {
  int32_t vertex[3] = {0, 0, 0};
  TexCoord texCoord[3];
  int32_t normal[3] = {0, 0, 0};
  int32_t material = 0;
};

struct Mesh {
  int32_t vertexCount = 0;    // "v" lines
  int32_t faceCount = 0;      // triangles stored
  int32_t texCoordCount = 0;  // "vt" lines
  int32_t normalCount = 0;    // "vn" lines
  int32_t materialCount = 0;  // "newmtl" lines of the library
  std::vector<Material> materials;
  std::vector<Vec3> vertices;
  std::vector<Vec3> normals;
  std::vector<Face> faces;
  std::vector<TexCoord> texCoords;
};

// Which file a slot was read from, as it stood then: a file replaced or changed since (a
// player's map made again between two hunts) is read anew into the same slot.
struct FileStamp {
  std::uint64_t device = 0, inode = 0, size = 0, modifiedNs = 0;
  bool operator==(const FileStamp& o) const {
    return device == o.device && inode == o.inode && size == o.size && modifiedNs == o.modifiedNs;
  }
};

struct MeshSlot {
  std::string name;  // the path as given, cut to 64 characters
  std::unique_ptr<Mesh> mesh;
  std::string problem;  // "" when the file gave faces
  std::string path;     // the whole path, which finds the slot again
  FileStamp stamp;
};

void CreateMeshTable();
int32_t LoadMesh(const std::string& path);
void LoadMaterials(int32_t meshIndex, const std::string& path);
void FreeMesh(int32_t meshIndex);
int32_t MeshCount();
Mesh* GetMesh(int32_t meshIndex);
const std::string& MeshProblem(int32_t meshIndex);
std::string PathDirectory(const std::string& path);
