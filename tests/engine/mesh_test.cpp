// SPDX-License-Identifier: GPL-3.0-or-later
// OBJ/MTL loading: axes, quads, materials, the table, and faces that name what does not exist.
#include "engine/mesh.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <sys/stat.h>

namespace {

class MeshTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/gm_mesh_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    CreateMeshTable();
  }
  void TearDown() override {
    CreateMeshTable();
    std::system(("rm -rf '" + dir_ + "'").c_str());
  }
  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = dir_ + "/" + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    EXPECT_NE(f, nullptr);
    if (f) {
      std::fwrite(text.data(), 1, text.size(), f);
      std::fclose(f);
    }
    return path;
  }
  const Mesh& Load(const std::string& name, const std::string& text) {
    const int32_t index = LoadMesh(Write(name, text));
    return *GetMesh(index);
  }
  std::string dir_;
};

void ExpectVec(const Vec3& v, float x, float y, float z) {
  EXPECT_FLOAT_EQ(v.x, x);
  EXPECT_FLOAT_EQ(v.y, y);
  EXPECT_FLOAT_EQ(v.z, z);
}

const char kSquare[] =
    "# a unit square in the file's x-y plane\n"
    "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n"
    "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
    "vn 0 0 1\n";

TEST_F(MeshTest, SwapsAxesAndCountsLines) {
  const Mesh& m = Load("a.obj", "v 1 2 3\nvt 0.5 0.25\nvn 0 1 0\nv 4 5 6\nvn 1 2 3\n");
  EXPECT_EQ(m.vertexCount, 2);
  EXPECT_EQ(m.texCoordCount, 1);
  EXPECT_EQ(m.normalCount, 2);
  EXPECT_EQ(m.faceCount, 0);
  ExpectVec(m.vertices[0], 1, 3, -2);
  ExpectVec(m.vertices[1], 4, 6, -5);
  ExpectVec(m.normals[0], 0, 0, -1);
  ExpectVec(m.normals[1], 1, 3, -2);
  EXPECT_FLOAT_EQ(m.texCoords[0].u, 0.5f);
  EXPECT_FLOAT_EQ(m.texCoords[0].v, 0.25f);
}

TEST_F(MeshTest, ShortLinesReadMissingNumbersAsZero) {
  const Mesh& m = Load("a.obj", "v 1 2\nv\nvt 0.5\nvn 7\n");
  ASSERT_EQ(m.vertexCount, 2);
  ExpectVec(m.vertices[0], 1, 0, -2);
  ExpectVec(m.vertices[1], 0, 0, 0);
  EXPECT_FLOAT_EQ(m.texCoords[0].u, 0.5f);
  EXPECT_FLOAT_EQ(m.texCoords[0].v, 0.0f);
  ExpectVec(m.normals[0], 7, 0, 0);
}

TEST_F(MeshTest, QuadBecomesTwoTrianglesWithCopiedTexCoords) {
  const Mesh& m = Load("q.obj", std::string(kSquare) + "f 1/1/1 2/2/1 3/3/1 4/4/1\n");
  ASSERT_EQ(m.faceCount, 2);
  ASSERT_EQ(m.faces.size(), 2u);
  const int32_t want[2][3] = {{0, 1, 3}, {1, 2, 3}};
  for (int t = 0; t < 2; ++t) {
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(m.faces[t].vertex[k], want[t][k]);
      EXPECT_EQ(m.faces[t].normal[k], 0);
      EXPECT_EQ(m.faces[t].material, 0);
      // Texture coordinate i of the file is (u, v) of the square's corner i.
      const TexCoord& tc = m.texCoords[want[t][k]];
      EXPECT_FLOAT_EQ(m.faces[t].texCoord[k].u, tc.u);
      EXPECT_FLOAT_EQ(m.faces[t].texCoord[k].v, tc.v);
    }
  }
}

TEST_F(MeshTest, CrLfLinesAndFaceIndicesRoundToNearest) {
  const Mesh& m = Load("c.obj", "v 0 0 0\r\nv 1 0 0\r\nv 1 1 0\r\nvn 0 0 1\r\nf 1.4/1/1 2/1/1 2.6/1/1\r\n");
  ASSERT_EQ(m.faceCount, 1);
  EXPECT_EQ(m.faces[0].vertex[0], 0);
  EXPECT_EQ(m.faces[0].vertex[2], 2);
}

// Faces that name vertices, texture coordinates or normals the file does not have.
TEST_F(MeshTest, FacesNamingMissingItemsStayInsideTheArrays) {
  struct Case {
    const char* face;
    int triangles;         // stored
    bool spareNormal;      // corner 0 points at the spare normal
    bool defaultTexCoord;  // corner 0 reads (0, 0)
  } cases[] = {
      {"f 1/2/1 2/2/1 3/2/1", 1, false, false},
      {"f 1/1/1 2/1/1 9/1/1", 0, false, false},          // vertex past the end
      {"f 0/1/1 2/1/1 3/1/1", 0, false, false},          // vertex 0 is index -1
      {"f -9/1/1 2/1/1 3/1/1", 0, false, false},         // counts back past the first
      {"f -4/1/1 -3/-2/1 -2/1/-1", 1, false, false},     // counts back from the last read
      {"f 1e30/1/1 2/1/1 3/1/1", 0, false, false},       // beyond any index
      {"f 1/1/1 2/1/1", 0, false, false},                // too few corners
      {"f", 0, false, false},
      {"f 1 2 3", 1, true, true},                        // no texture or normal part
      {"f 1//1 2//1 3//1", 1, false, true},              // no texture part
      {"f 1/9/7 2/1/1 3/1/1", 1, true, true},            // both past the end
      {"f 1/2/1 2/2/1 9/2/1 3/2/1", 1, false, false},    // quad: only (1, 2, 4) survives
      {"f 1/2/1 2/2/1 3/2/1 ", 1, false, false},         // a trailing blank is no fourth corner
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.face);
    const std::string name = "f" + std::to_string(n++) + ".obj";
    const Mesh& m = Load(name, std::string("v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nvt 0.5 0.5\nvt 0.25 0.75\nvn 0 0 1\n") +
                                   c.face + "\n");
    ASSERT_EQ(m.faceCount, c.triangles);
    ASSERT_EQ(m.faces.size(), static_cast<size_t>(c.triangles));
    ASSERT_EQ(m.normals.size(), static_cast<size_t>(m.normalCount) + 1);
    for (const Face& f : m.faces) {
      for (int k = 0; k < 3; ++k) {
        EXPECT_GE(f.vertex[k], 0);
        EXPECT_LT(f.vertex[k], m.vertexCount);
        EXPECT_GE(f.normal[k], 0);
        EXPECT_LT(static_cast<size_t>(f.normal[k]), m.normals.size());
      }
      EXPECT_LT(static_cast<size_t>(f.material), m.materials.size());
    }
    if (c.triangles > 0) {
      EXPECT_EQ(m.faces[0].normal[0] == m.normalCount, c.spareNormal);
      // The file's "vn 0 0 1" is stored as (0, 1, 0); the spare normal faces the viewer.
      if (c.spareNormal) ExpectVec(m.normals[m.faces[0].normal[0]], 0, 0, 1);
      else ExpectVec(m.normals[m.faces[0].normal[0]], 0, 1, 0);
      const bool zero = m.faces[0].texCoord[0].u == 0.0f && m.faces[0].texCoord[0].v == 0.0f;
      EXPECT_EQ(zero, c.defaultTexCoord);
    }
  }
}

TEST_F(MeshTest, MaterialsComeFromTheLibraryBesideTheModel) {
  std::system(("mkdir -p '" + dir_ + "/maps'").c_str());
  Write("maps/scene.mtl",
        "Kd 0.1 0.2 0.3\n"  // before any newmtl: fills material 0
        "newmtl red\nKd 1 0 0\nNs 2048\nd 0.5\n"
        "newmtl green\nKd 0 1 0\nNs 512\nmap_Kd tiles.png\n"
        "newmtl dark\nNs -10\n"
        "newmtl red\nKd 0.5 0 0\n"  // a second "red": usemtl picks the last
        "newmtl a_name_longer_than_sixteen\n");
  const Mesh& m = Load("maps/level.obj",
                       std::string("mtllib scene.mtl\n") + kSquare +
                           "f 1/1/1 2/2/1 3/3/1\n"       // before any usemtl: material 0
                           "usemtl green\nf 1/1/1 2/2/1 3/3/1\n"
                           "usemtl missing\nf 1/1/1 2/2/1 3/3/1\n"  // keeps green
                           "usemtl red\nf 1/1/1 2/2/1 3/3/1\n");
  ASSERT_EQ(m.materialCount, 5);
  EXPECT_EQ(m.materials[0].name, "red");
  EXPECT_FLOAT_EQ(m.materials[0].diffuse[0], 1.0f);  // newmtl red overwrote the early Kd's colour
  EXPECT_FLOAT_EQ(m.materials[0].diffuse[1], 0.0f);
  EXPECT_FLOAT_EQ(m.materials[0].shininess, 128.0f);
  EXPECT_FLOAT_EQ(m.materials[0].alpha, 0.5f);
  EXPECT_EQ(m.materials[0].textured, 0);
  EXPECT_FLOAT_EQ(m.materials[1].shininess, 64.0f);
  EXPECT_EQ(m.materials[1].textured, 1);
  EXPECT_FLOAT_EQ(m.materials[2].shininess, 0.0f);
  EXPECT_EQ(m.materials[4].name, "a_name_longer_th");
  ASSERT_EQ(m.faceCount, 4);
  EXPECT_EQ(m.faces[0].material, 0);
  EXPECT_EQ(m.faces[1].material, 1);
  EXPECT_EQ(m.faces[2].material, 1);
  EXPECT_EQ(m.faces[3].material, 3);
}

// Shapes of OBJ and MTL files as modelling programs export them.
TEST_F(MeshTest, FilesAsFoundInTheWild) {
  Write("wild.mtl",
        "# exported\n"
        "newmtl\tstone_wall_weathered_01\n"
        "Kd  0.5  0.4\t0.3\n"  // no "d": opaque
        "newmtl glass\nKd 0.8 0.9 1\nd 0.25\n");
  ::testing::internal::CaptureStderr();
  const Mesh& m = Load("wild.obj",
                       "mtllib wild.mtl\n"
                       "v  1.0  2.0  3.0\n"        // two blanks between numbers
                       "v\t4.0\t5.0\t6.0\n"     // TABs
                       "v 0 0 0 \n"               // a trailing blank
                       "v 1 0 0\nv 1 1 0\nv 0.5 1.5 0\nv 0 1 0\n"
                       "usemtl stone_wall_weathered_01\n"
                       "f 3 4 5 6 7\n"            // a pentagon: a fan of three
                       "usemtl glass\n"
                       "f -5 -4 -3 -2 -1\n"       // the same, counted back from the last vertex
                       "f 1 2\n"                  // unusable: two corners
                       "f 1 2 99\n");             // unusable: no vertex 99
  const std::string err = ::testing::internal::GetCapturedStderr();
  ExpectVec(m.vertices[0], 1, 3, -2);
  ExpectVec(m.vertices[1], 4, 6, -5);
  ASSERT_EQ(m.faceCount, 6);
  const int32_t fan[3][3] = {{2, 3, 4}, {2, 4, 5}, {2, 5, 6}};
  for (int t = 0; t < 6; ++t) {
    SCOPED_TRACE(t);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(m.faces[t].vertex[k], fan[t % 3][k]);
    EXPECT_EQ(m.faces[t].material, t < 3 ? 0 : 1);
  }
  EXPECT_FLOAT_EQ(m.materials[0].alpha, 1.0f);
  EXPECT_FLOAT_EQ(m.materials[0].diffuse[2], 0.3f);
  EXPECT_FLOAT_EQ(m.materials[1].alpha, 0.25f);
  EXPECT_EQ(err, "ghoulmarch: model \"" + dir_ +
                     "/wild.obj\": 2 faces skipped (fewer than three corners or a corner that "
                     "names no vertex)\n");
}

TEST_F(MeshTest, LinesBeforeTheFirstNewmtlFillMaterialZero) {
  Write("m.mtl", "Kd 0.1 0.2 0.3\nd 1\n");
  const Mesh& m = Load("m.obj", "mtllib m.mtl\n");
  EXPECT_EQ(m.materialCount, 0);
  ASSERT_GE(m.materials.size(), 1u);
  EXPECT_FLOAT_EQ(m.materials[0].diffuse[2], 0.3f);
  EXPECT_FLOAT_EQ(m.materials[0].alpha, 1.0f);
}

TEST_F(MeshTest, ASecondSmallerLibraryLeavesNoFaceOnAMissingMaterial) {
  Write("big.mtl", "newmtl a\nnewmtl b\nnewmtl c\n");
  Write("small.mtl", "newmtl a\n");
  const Mesh& m = Load("m.obj", std::string("mtllib big.mtl\n") + kSquare +
                                     "usemtl c\nf 1/1/1 2/2/1 3/3/1\nmtllib small.mtl\n");
  ASSERT_EQ(m.faceCount, 1);
  EXPECT_EQ(m.materialCount, 1);
  EXPECT_LT(static_cast<size_t>(m.faces[0].material), m.materials.size());
}

// A path is read once; only a file replaced or changed since (a player's map made again between
// two hunts) is read again, into the same entry.
TEST_F(MeshTest, TheTableLoadsEachPathOnceUntilItsFileChanges) {
  const std::string path = Write("once.obj", "v 1 2 3\n");
  const int32_t first = LoadMesh(path);
  const Mesh* read = GetMesh(first);
  EXPECT_EQ(LoadMesh(path), first);
  EXPECT_EQ(GetMesh(first), read) << "an unchanged file is not read again";
  Write("once.obj", "v 1 2 3\nv 4 5 6\n");
  EXPECT_EQ(LoadMesh(path), first);
  EXPECT_EQ(GetMesh(first)->vertexCount, 2) << "a changed file is read again";
  const int32_t other = LoadMesh(Write("other.obj", ""));
  EXPECT_EQ(other, first + 1);
  EXPECT_EQ(MeshCount(), 2);
  EXPECT_EQ(GetMesh(-1), nullptr);
  EXPECT_EQ(GetMesh(MeshCount()), nullptr);
}

TEST_F(MeshTest, AMissingFileStillMakesAnEmptyEntry) {
  const int32_t index = LoadMesh(dir_ + "/nowhere.obj");
  const Mesh* m = GetMesh(index);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->vertexCount, 0);
  EXPECT_EQ(m->faceCount, 0);
  EXPECT_EQ(m->materialCount, 0);
  EXPECT_GE(m->materials.size(), 1u);
  LoadMaterials(index + 5, dir_ + "/nowhere.mtl");  // no such entry: nothing happens
}

TEST_F(MeshTest, DevicesPipesAndFoldersReadAsMissingModels) {
  // A map can name any path; none of these may hang the load or fill memory.
  const std::string fifo = dir_ + "/pipe.obj";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {std::string("/dev/zero"), fifo, dir_}) {
    SCOPED_TRACE(path);
    const Mesh* m = GetMesh(LoadMesh(path));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->vertexCount, 0);
    EXPECT_EQ(m->faceCount, 0);
  }
}

// A name is kept cut to 64 characters, but an entry is found again by its whole path: a long
// path is not loaded into a new entry each time, and two that begin alike are two models.
TEST_F(MeshTest, LongPathsAreFoundAgainByTheirWholePath) {
  const std::string path = Write(std::string(70, 'x'), "v 1 1 1\n");
  const std::string twin = Write(std::string(70, 'x') + "y", "v 1 1 1\nv 2 2 2\n");
  const int32_t a = LoadMesh(path);
  EXPECT_EQ(LoadMesh(path), a);
  const int32_t b = LoadMesh(twin);
  EXPECT_NE(a, b);
  EXPECT_EQ(GetMesh(a)->vertexCount, 1);
  EXPECT_EQ(GetMesh(b)->vertexCount, 2);
  EXPECT_EQ(MeshCount(), 2);
}

TEST_F(MeshTest, FreeMeshEmptiesTheEntryButKeepsItsName) {
  const std::string path = Write("q.obj", std::string(kSquare) + "f 1/1/1 2/2/1 3/3/1\n");
  const int32_t index = LoadMesh(path);
  FreeMesh(index);
  FreeMesh(index + 1);  // outside the table: ignored
  const Mesh* m = GetMesh(index);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->vertexCount, 0);
  EXPECT_EQ(m->faceCount, 0);
  EXPECT_TRUE(m->faces.empty());
  EXPECT_EQ(LoadMesh(path), index);
}

TEST(PathDirectoryTest, KeepsEverythingUpToTheLastSlash) {
  const struct {
    const char* path;
    const char* dir;
  } cases[] = {{"data/maps/level.obj", "data/maps/"}, {"level.obj", ""}, {"", ""},
               {"/level.obj", "/"}, {"a/b/", "a/b/"}};
  for (const auto& c : cases) EXPECT_EQ(PathDirectory(c.path), c.dir) << c.path;
}

}  // namespace
