// SPDX-License-Identifier: GPL-3.0-or-later
// Mesh drawers on OpenGL 1.1 immediate mode.
#include "platform/mesh_draw.h"

#include <GL/gl.h>

namespace {

// The loader keeps every stored index valid; these also survive a mesh built by hand.
const Vec3& NormalOf(const Mesh& mesh, int32_t i) {
  // A negative or out-of-range normal index yields a normal facing +z instead of reading outside
  // the vector, so lighting still gets a direction.
  static const Vec3 facing{0.0f, 0.0f, 1.0f};
  return i >= 0 && static_cast<size_t>(i) < mesh.normals.size() ? mesh.normals[i] : facing;
}

// The same guard applies to positions: a bad index puts that corner at the origin, and the face is
// still sent.
const Vec3& VertexOf(const Mesh& mesh, int32_t i) {
  static const Vec3 origin{0.0f, 0.0f, 0.0f};
  return i >= 0 && static_cast<size_t>(i) < mesh.vertices.size() ? mesh.vertices[i] : origin;
}

// A face whose material index is negative or past the end of the list gets a default-constructed
// Material.
const Material& MaterialOf(const Mesh& mesh, const Face& face) {
  static const Material none;
  const int32_t i = face.material;
  return i >= 0 && static_cast<size_t>(i) < mesh.materials.size() ? mesh.materials[i] : none;
}

void SendNormal(const Vec3& n) { glNormal3f(n.x, n.y, n.z); }
void SendVertex(const Vec3& v) { glVertex3f(v.x, v.y, v.z); }

Vec3 Mid(const Vec3& a, const Vec3& b) {
  return Vec3{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f};
}

// The normal goes first because GL attaches the current normal to a vertex at the moment glVertex
// is called.
void SendCorner(const Vec3& n, const Vec3& v) {
  SendNormal(n);
  SendVertex(v);
}

}  // namespace

// No colour is sent, so every face takes whatever colour is current when this is called.
void DrawMesh(const Mesh& mesh) {
  glBegin(GL_TRIANGLES);
  for (const Face& f : mesh.faces) {
    for (int k = 0; k < 3; ++k) SendCorner(NormalOf(mesh, f.normal[k]), VertexOf(mesh, f.vertex[k]));
  }
  glEnd();
}

void DrawMeshColored(const Mesh& mesh) {
  glBegin(GL_TRIANGLES);
  for (const Face& f : mesh.faces) {
    // The colour is re-sent before each corner, but it is the same for all three corners of a
    // face, so faces come out flat-coloured.
    const float* d = MaterialOf(mesh, f).diffuse;
    for (int k = 0; k < 3; ++k) {
      SendNormal(NormalOf(mesh, f.normal[k]));
      glColor3f(d[0], d[1], d[2]);
      SendVertex(VertexOf(mesh, f.vertex[k]));
    }
  }
  glEnd();
}

void DrawMeshAlpha(const Mesh& mesh, float alpha) {
  glBegin(GL_TRIANGLES);
  for (const Face& f : mesh.faces) {
    const float* d = MaterialOf(mesh, f).diffuse;
    for (int k = 0; k < 3; ++k) {
      SendNormal(NormalOf(mesh, f.normal[k]));
      // The alpha only shows if the caller has enabled blending; this function sets no blend state
      // itself.
      glColor4f(d[0], d[1], d[2], alpha);
      SendVertex(VertexOf(mesh, f.vertex[k]));
    }
  }
  glEnd();
}

// Faces are drawn grouped by material, one batch per material. A face whose material index is not
// below both materialCount and materials.size() is not drawn here.
void DrawMeshByMaterial(const Mesh& mesh, uint32_t spriteTexture) {
  for (int32_t m = 0; m < mesh.materialCount && static_cast<size_t>(m) < mesh.materials.size(); ++m) {
    const Material& mat = mesh.materials[m];
    if (mat.textured) {
      // Texture enable and bind must sit outside glBegin/glEnd, so each material gets its own
      // batch.
      glEnable(GL_TEXTURE_2D);
      glBindTexture(GL_TEXTURE_2D, spriteTexture);
    }
    glBegin(GL_TRIANGLES);
    for (const Face& f : mesh.faces) {
      if (f.material != m) continue;
      for (int k = 0; k < 3; ++k) {
        // The texture coordinate, like the normal, is current state taken up by the next glVertex.
        if (mat.textured) glTexCoord2f(f.texCoord[k].u, f.texCoord[k].v);
        SendNormal(NormalOf(mesh, f.normal[k]));
        glColor3f(mat.diffuse[0], mat.diffuse[1], mat.diffuse[2]);
        SendVertex(VertexOf(mesh, f.vertex[k]));
      }
    }
    glEnd();
    if (mat.textured) glDisable(GL_TEXTURE_2D);
  }
}

// Each face is split into four: three corner triangles and the middle one, so 12 corners are sent
// per face. For corners (0,0,0), (2,0,0) and (0,2,0), the midpoints are (1,0,0), (1,1,0) and
// (0,1,0).
void DrawMeshSubdivided(const Mesh& mesh, float brightness) {
  glBegin(GL_TRIANGLES);
  for (const Face& f : mesh.faces) {
    const float* d = MaterialOf(mesh, f).diffuse;
    // The colour is set once per face, outside the corners. A brightness of 0.5 on a diffuse of
    // (0.8, 0.6, 0.4) gives (0.4, 0.3, 0.2).
    glColor3f(brightness * d[0], brightness * d[1], brightness * d[2]);
    const Vec3 c[3] = {VertexOf(mesh, f.vertex[0]), VertexOf(mesh, f.vertex[1]),
                       VertexOf(mesh, f.vertex[2])};
    const Vec3 n[3] = {NormalOf(mesh, f.normal[0]), NormalOf(mesh, f.normal[1]),
                       NormalOf(mesh, f.normal[2])};
    // Midpoint normals are plain averages, left unnormalised.
    const Vec3 m01 = Mid(c[0], c[1]), m12 = Mid(c[1], c[2]), m20 = Mid(c[2], c[0]);
    const Vec3 n01 = Mid(n[0], n[1]), n12 = Mid(n[1], n[2]), n20 = Mid(n[2], n[0]);
    // Every small triangle keeps the corner order of the original (c0, m01, m20 follows c0, c1,
    // c2), so culling treats all four the same way as the whole face.
    SendCorner(n[0], c[0]), SendCorner(n01, m01), SendCorner(n20, m20);
    SendCorner(n01, m01), SendCorner(n[1], c[1]), SendCorner(n12, m12);
    SendCorner(n20, m20), SendCorner(n12, m12), SendCorner(n[2], c[2]);
    SendCorner(n01, m01), SendCorner(n12, m12), SendCorner(n20, m20);
  }
  glEnd();
}

// The first pass culls front faces and draws back faces as lines at 0.4 of their diffuse colour,
// with depth writes off so the lines do not hide the solid pass. With culling on, what remains
// outlines the silhouette.
void DrawMeshOutlined(const Mesh& mesh) {
  glDepthMask(GL_FALSE);
  glCullFace(GL_FRONT);
  glPolygonMode(GL_BACK, GL_LINE);
  glBegin(GL_TRIANGLES);
  for (const Face& f : mesh.faces) {
    const float* d = MaterialOf(mesh, f).diffuse;
    glColor3f(0.4f * d[0], 0.4f * d[1], 0.4f * d[2]);
    for (int k = 0; k < 3; ++k) SendCorner(NormalOf(mesh, f.normal[k]), VertexOf(mesh, f.vertex[k]));
  }
  glEnd();
  // These restore fixed values (depth writes on, back-face culling, fill), not whatever the caller
  // had set before.
  glDepthMask(GL_TRUE);
  glCullFace(GL_BACK);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  DrawMeshSubdivided(mesh, 1.0f);
}
