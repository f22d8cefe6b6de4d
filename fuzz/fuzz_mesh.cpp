// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: LoadMesh and LoadMaterials on arbitrary bytes, and the promise that every index
// a loaded mesh stores can be used without a check.
#include "engine/mesh.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string Folder() {
  static const std::string dir = [] {
    char tmpl[] = "/tmp/fuzz_mesh_XXXXXX";
    return std::string(mkdtemp(tmpl) ? tmpl : "/tmp");
  }();
  return dir;
}

void WriteBytes(const std::string& path, const uint8_t* data, size_t size) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
}

bool Inside(int32_t i, size_t n) { return i >= 0 && static_cast<size_t>(i) < n; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The same bytes serve as the model and as its library "m.mtl", so an "mtllib m.mtl" line in
  // the input reaches the material reader too.
  const std::string obj = Folder() + "/m.obj", mtl = Folder() + "/m.mtl";
  WriteBytes(obj, data, size);
  WriteBytes(mtl, data, size);
  CreateMeshTable();
  const int32_t index = LoadMesh(obj);
  const Mesh* mesh = GetMesh(index);
  if (!mesh) __builtin_trap();
  for (const Face& f : mesh->faces) {
    for (int k = 0; k < 3; ++k) {
      if (!Inside(f.vertex[k], mesh->vertices.size())) __builtin_trap();
      if (!Inside(f.normal[k], mesh->normals.size())) __builtin_trap();
    }
    if (!Inside(f.material, mesh->materials.size())) __builtin_trap();
  }
  if (mesh->faceCount != static_cast<int32_t>(mesh->faces.size())) __builtin_trap();
  LoadMaterials(index, mtl);
  if (mesh->materials.empty()) __builtin_trap();
  FreeMesh(index);
  return 0;
}
