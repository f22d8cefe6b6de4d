// SPDX-License-Identifier: GPL-3.0-or-later
// OBJ/MTL reading into the global mesh table: two passes over the OBJ, one over its library.
#include "engine/mesh.h"

#include "data/file_read.h"
#include "data/text_number.h"
#include "data/text_split.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdio>

namespace {

std::vector<MeshSlot> gMeshTable;

constexpr size_t kMaxModelFile = size_t{256} << 20;

// The whole file as bytes; a file that cannot be read gives an empty text.
std::string ReadFileText(const std::string& path) {
  // Models of the game are a few megabytes at most; a map naming a device, a pipe or a huge
  // file reads as a missing model instead of hanging the load or taking all memory.
  return ReadFileLimited(path, kMaxModelFile);
}

// Calls fn(line) for every line of text; LF or CR LF ends a line, a last line may lack it.
template <typename Fn>
void ForEachLine(const std::string& text, Fn fn) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    size_t len = end - start;
    if (len > 0 && text[start + len - 1] == '\r') --len;
    fn(text.substr(start, len));
    start = end + 1;
  }
}

// Item k of a split line, or "" past its end: short lines read their missing numbers as 0.
const std::string& Item(const std::vector<std::string>& items, size_t k) {
  static const std::string empty;
  return k < items.size() ? items[k] : empty;
}

float Number(const std::vector<std::string>& items, size_t k) {
  return static_cast<float>(TextToNumber(Item(items, k)));
}

// The words of a line: runs of blanks and TABs separate them, as every exporter writes them.
void Words(const std::string& line, std::vector<std::string>& items) {
  items.clear();
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) items.push_back(line.substr(start, i - start));
  }
}

// A 1-based OBJ index as a 0-based one; a negative index counts back from the last of the
// `sofar` entries read so far (-1 is the last). -1 for anything that cannot be one.
int32_t ObjIndex(const std::string& text, size_t sofar) {
  double v = std::nearbyint(TextToNumber(text));
  if (v < 0.0) v += static_cast<double>(sofar) + 1.0;
  v -= 1.0;
  if (!(v >= 0.0 && v <= 2147483647.0)) return -1;
  return static_cast<int32_t>(v);
}

struct Corner {
  int32_t vertex;
  int32_t texCoord;
  int32_t normal;
};

Corner ReadCorner(const Mesh& mesh, const std::string& item) {
  std::vector<std::string> parts;
  split("/", item, parts);
  return Corner{ObjIndex(Item(parts, 0), mesh.vertices.size()),
                ObjIndex(Item(parts, 1), mesh.texCoords.size()),
                ObjIndex(Item(parts, 2), mesh.normals.size())};
}

bool Within(int32_t index, size_t size) { return index >= 0 && static_cast<size_t>(index) < size; }

// Returns false when the triangle was dropped.
bool AddTriangle(Mesh& mesh, const Corner& a, const Corner& b, const Corner& c, int32_t material) {
  const Corner* corners[3] = {&a, &b, &c};
  Face face;
  for (int k = 0; k < 3; ++k) {
    // A corner without a position cannot be drawn or collided with: drop the whole triangle.
    if (!Within(corners[k]->vertex, mesh.vertices.size())) return false;
  }
  const int32_t spareNormal = mesh.normalCount;  // the entry after the file's normals
  for (int k = 0; k < 3; ++k) {
    const Corner& co = *corners[k];
    face.vertex[k] = co.vertex;
    face.normal[k] = Within(co.normal, static_cast<size_t>(mesh.normalCount)) ? co.normal : spareNormal;
    if (Within(co.texCoord, mesh.texCoords.size())) face.texCoord[k] = mesh.texCoords[co.texCoord];
  }
  face.material = material;
  mesh.faces.push_back(face);
  mesh.faceCount = static_cast<int32_t>(mesh.faces.size());
  return true;
}

bool ValidIndex(int32_t meshIndex) { return Within(meshIndex, gMeshTable.size()); }

FileStamp StampOf(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return FileStamp{};
  return FileStamp{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                   static_cast<std::uint64_t>(st.st_size),
                   static_cast<std::uint64_t>(st.st_mtim.tv_sec) * 1000000000u +
                       static_cast<std::uint64_t>(st.st_mtim.tv_nsec)};
}

}  // namespace

void CreateMeshTable() { gMeshTable.clear(); }

int32_t MeshCount() { return static_cast<int32_t>(gMeshTable.size()); }

Mesh* GetMesh(int32_t meshIndex) {
  return ValidIndex(meshIndex) ? gMeshTable[meshIndex].mesh.get() : nullptr;
}

const std::string& MeshProblem(int32_t meshIndex) {
  static const std::string none = "is not a loaded model";
  return ValidIndex(meshIndex) ? gMeshTable[meshIndex].problem : none;
}

std::string PathDirectory(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

int32_t LoadMesh(const std::string& path) {
  const FileStamp stamp = StampOf(path);
  int32_t index = -1;
  for (size_t i = 0; i < gMeshTable.size() && index < 0; ++i) {
    if (gMeshTable[i].path != path) continue;
    if (gMeshTable[i].stamp == stamp) return static_cast<int32_t>(i);
    index = static_cast<int32_t>(i);
  }
  if (index < 0) {
    gMeshTable.push_back(MeshSlot{path.substr(0, MESH_NAME_MAX), nullptr, std::string(), path, stamp});
    index = static_cast<int32_t>(gMeshTable.size() - 1);
  }
  MeshSlot& slot = gMeshTable[index];
  slot.mesh = std::make_unique<Mesh>();
  slot.problem.clear();
  slot.stamp = stamp;
  Mesh& mesh = *slot.mesh;
  mesh.materials.resize(1);
  const std::string directory = PathDirectory(path);

  // Both passes walk the same bytes, so a file that changes between them cannot outgrow the
  // arrays the first pass sized.
  const std::string text = ReadFileText(path);
  std::vector<std::string> items;
  ForEachLine(text, [&](const std::string& line) {
    Words(line, items);
    const std::string& key = Item(items, 0);
    if (key == "v") ++mesh.vertexCount;
    else if (key == "vt") ++mesh.texCoordCount;
    else if (key == "vn") ++mesh.normalCount;
  });
  mesh.vertices.reserve(mesh.vertexCount);
  mesh.texCoords.reserve(mesh.texCoordCount);
  mesh.normals.reserve(mesh.normalCount + 1);

  int32_t material = 0;
  int64_t skipped = 0;
  std::vector<Corner> corners;
  ForEachLine(text, [&](const std::string& line) {
    Words(line, items);
    const std::string& key = Item(items, 0);
    if (key == "mtllib") {
      LoadMaterials(index, directory + Item(items, 1));
    } else if (key == "v") {
      mesh.vertices.push_back(Vec3{Number(items, 1), Number(items, 3), -Number(items, 2)});
    } else if (key == "vt") {
      mesh.texCoords.push_back(TexCoord{Number(items, 1), Number(items, 2)});
    } else if (key == "vn") {
      mesh.normals.push_back(Vec3{Number(items, 1), Number(items, 3), -Number(items, 2)});
    } else if (key == "usemtl") {
      // Names are kept cut to MATERIAL_NAME_MAX, so they are looked up cut the same way.
      const std::string name = Item(items, 1).substr(0, MATERIAL_NAME_MAX);
      for (int32_t m = 0; m < mesh.materialCount; ++m) {
        if (mesh.materials[m].name == name) material = m;
      }
    } else if (key == "f") {
      corners.clear();
      for (size_t k = 1; k < items.size(); ++k) corners.push_back(ReadCorner(mesh, items[k]));
      const size_t n = corners.size();
      bool whole = n >= 3;
      if (n == 4) {
        whole &= AddTriangle(mesh, corners[0], corners[1], corners[3], material);
        whole &= AddTriangle(mesh, corners[1], corners[2], corners[3], material);
      } else {
        // Faces of five corners and more are convex polygons, as exporters write them: a fan.
        for (size_t k = 1; k + 1 < n; ++k)
          whole &= AddTriangle(mesh, corners[0], corners[k], corners[k + 1], material);
      }
      if (!whole) ++skipped;
    }
  });
  if (skipped > 0) {
    std::fprintf(stderr,
                 "ghoulmarch: model \"%s\": %lld faces skipped (fewer than three corners or a "
                 "corner that names no vertex)\n",
                 path.c_str(), static_cast<long long>(skipped));
  }
  mesh.normals.push_back(Vec3{0.0f, 0.0f, 1.0f});  // the spare normal of corners without one
  if (mesh.faces.empty()) {
    const std::string problem = FileProblem(path, kMaxModelFile);
    gMeshTable[index].problem = problem.empty() ? "holds no faces" : problem;
  }
  // A second "mtllib" may have shrunk the library under faces that chose from the first one.
  for (Face& face : mesh.faces) {
    if (!Within(face.material, mesh.materials.size())) face.material = 0;
  }
  return index;
}

void LoadMaterials(int32_t meshIndex, const std::string& path) {
  Mesh* mesh = GetMesh(meshIndex);
  if (!mesh) return;
  mesh->materials.assign(1, Material());
  mesh->materialCount = 0;
  size_t current = 0;
  std::vector<std::string> items;
  ForEachLine(ReadFileText(path), [&](const std::string& line) {
    Words(line, items);
    const std::string& key = Item(items, 0);
    if (key == "newmtl") {
      current = static_cast<size_t>(mesh->materialCount);
      ++mesh->materialCount;
      if (mesh->materials.size() <= current) mesh->materials.resize(current + 1);
      mesh->materials[current].name = Item(items, 1).substr(0, MATERIAL_NAME_MAX);
      mesh->materials[current].alpha = 1.0f;  // MTL's default: opaque until a "d" line says
      return;
    }
    Material& m = mesh->materials[current];
    if (key == "d") {
      m.alpha = Number(items, 1);
    } else if (key == "Kd") {
      for (int k = 0; k < 3; ++k) m.diffuse[k] = Number(items, k + 1);
    } else if (key == "Ns") {
      float s = static_cast<float>(TextToNumber(Item(items, 1)) / 1024.0 * 128.0);
      if (!(s >= 0.0f)) s = 0.0f;  // NaN too
      if (s > 128.0f) s = 128.0f;
      m.shininess = s;
    } else if (key == "map_Kd") {
      m.textured = 1;
    }
  });
}

void FreeMesh(int32_t meshIndex) {
  if (!ValidIndex(meshIndex)) return;
  // The entry keeps an empty mesh rather than none, so a later lookup of its name finds
  // something safe to read.
  gMeshTable[meshIndex].mesh = std::make_unique<Mesh>();
  gMeshTable[meshIndex].mesh->materials.resize(1);
  gMeshTable[meshIndex].mesh->normals.push_back(Vec3{0.0f, 0.0f, 1.0f});
}
