// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing the background mesh and keeping it in a display list.
#include "view/draw_background.h"

#include <GL/gl.h>

#include <cstddef>

#include "engine/mesh.h"
#include "view/view_state.h"
#include "world/game_state.h"

namespace {

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

const Vec3& At(const std::vector<Vec3>& list, std::int32_t i) {
  static const Vec3 none{0.0f, 0.0f, 1.0f};
  return i >= 0 && static_cast<std::size_t>(i) < list.size() ? list[i] : none;
}

void DrawMaterial(const GameState& gs, const Mesh& mesh, std::int32_t m) {
  const Material& mat = mesh.materials[m];
  const bool textured = mat.textured != 0;
  const bool fade = textured && gs.pitIsDeadly;
  if (textured) {
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, TheView().spriteTexture);
  } else {
    glDisable(GL_TEXTURE_2D);
  }
  glBegin(GL_TRIANGLES);
  for (const Face& f : mesh.faces) {
    if (f.material != m) continue;
    for (int k = 0; k < 3; ++k) {
      const Vec3& v = At(mesh.vertices, f.vertex[k]);
      const Vec3& n = At(mesh.normals, f.normal[k]);
      if (textured) {
        glTexCoord2f(f.texCoord[k].u, f.texCoord[k].v);
        glColor4f(mat.diffuse[0], mat.diffuse[1], mat.diffuse[2],
                  fade ? PitFade(v.x, v.y, v.z) : mat.alpha);
      } else {
        glColor3f(mat.diffuse[0], mat.diffuse[1], mat.diffuse[2]);
      }
      glNormal3f(n.x, n.y, n.z);
      glVertex3f(v.x, v.y, v.z);
    }
  }
  glEnd();
}

}  // namespace

float PitFade(float x, float y, float z) {
  (void)x;
  const float below = y < 0.0f ? Clamp01(1.0f + y) : 1.0f;
  return below * Clamp01(1.0f + z / 6.0f);
}

void DrawBackgroundMesh(const GameState& gs) {
  // The level loader loaded the model under its name; this finds it in the mesh table.
  const Mesh* mesh = GetMesh(LoadMesh(gs.backgroundFile));
  if (!mesh) return;
  // The loader keeps at least one material and every face's index inside the list.
  const std::int32_t count = static_cast<std::int32_t>(mesh->materials.size());
  for (std::int32_t m = 0; m < count; ++m) DrawMaterial(gs, *mesh, m);
  glDisable(GL_TEXTURE_2D);
}

void CompileBackground(const GameState& gs) {
  // Each level gets its own list; the previous level's would otherwise stay in GL memory for
  // the rest of the run.
  if (TheView().backgroundList != 0) glDeleteLists(TheView().backgroundList, 1);
  TheView().backgroundList = glGenLists(1);
  if (TheView().backgroundList == 0) return;
  glNewList(TheView().backgroundList, GL_COMPILE);
  DrawBackgroundMesh(gs);
  glEndList();
}
