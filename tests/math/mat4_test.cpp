// SPDX-License-Identifier: GPL-3.0-or-later
// Matrix building, products and transforms, with the rounding the game's numbers rely on.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/math/mat4.h"
#include "engine/math/text.h"

namespace {

Mat4 Identity() {
  Mat4 m;
  LoadIdentity(m);
  return m;
}

// Full homogeneous product m x (x, y, z, w), for checking projections.
Vec4 Apply(const Mat4& m, const Vec4& v) {
  double r[4];
  for (int row = 0; row < 4; ++row)
    r[row] = double(m.m[row]) * v.x + double(m.m[4 + row]) * v.y + double(m.m[8 + row]) * v.z +
             double(m.m[12 + row]) * v.w;
  return Vec4(r[0], r[1], r[2], r[3]);
}

TEST(Mat4Text, InvertedIdentityHasNegativeZeroTranslation) {
  const std::string text = ToText(InvertRigid(Identity()));
  EXPECT_EQ(text,
            "(0 ) 1\r\n(1 ) 0\r\n(2 ) 0\r\n(3 ) 0\r\n(4 ) 0\r\n(5 ) 1\r\n(6 ) 0\r\n(7 ) 0\r\n"
            "(8 ) 0\r\n(9 ) 0\r\n(10) 1\r\n(11) 0\r\n(12) -0\r\n(13) -0\r\n(14) -0\r\n(15) 1\r\n");
}

TEST(Mat4Build, TranslateThenRotateRotatesFirst) {
  Mat4 m = Identity();
  Translate(m, 9, 0, 0);
  Rotate(m, 0, 90, 0);
  EXPECT_EQ(ToText(Transform(Vec3(1, 1, 1), m)), "x: 10, y: 1, z: -1");
  // The cosine of 90 degrees through the single pi/180 is not 0 and stays in the matrix.
  EXPECT_NEAR(m.m[0], 1.2167964e-08, 1e-14);
  Vec3 v(1, 1, 1);
  v *= m;
  EXPECT_EQ(ToText(v), "x: 10, y: 1, z: -1");
}

TEST(Mat4Build, RotationsTurnCounterClockwiseInOrderXYZ) {
  struct Case {
    float ax, ay, az;
    Vec3 in;
    const char* out;
  } cases[] = {
      {0, 0, 90, Vec3(1, 0, 0), "x: 1.216796e-08, y: 1, z: 0"},
      {90, 0, 0, Vec3(0, 1, 0), "x: 0, y: 1.216796e-08, z: 1"},
      {0, 90, 0, Vec3(0, 0, 1), "x: 1, y: 0, z: 1.216796e-08"},
      // X first, then Y: m = Rx * Ry, so a point is turned about Y first.
      {90, 90, 0, Vec3(1, 0, 0), "x: 1.216796e-08, y: 1, z: -1.216796e-08"},
  };
  for (const Case& c : cases) {
    Mat4 m = Identity();
    Rotate(m, c.ax, c.ay, c.az);
    EXPECT_EQ(ToText(Transform(c.in, m)), c.out) << c.ax << " " << c.ay << " " << c.az;
  }
}

TEST(Mat4Build, ScaleAndTranslateForms) {
  Mat4 m = Identity();
  Translate(m, Vec2(1, 2));
  Scale(m, 2);
  Scale(m, 1, 3, 1);
  EXPECT_EQ(ToText(Transform(Vec3(1, 1, 1), m)), "x: 3, y: 8, z: 2");
  EXPECT_EQ(ToText(Transform(Vec2(1, 1), m)), "x: 3, y: 8");
  Translate(m, Vec3(0, 0, 1));
  EXPECT_EQ(ToText(Origin(m)), "x: 1, y: 2, z: 2");
}

TEST(Mat4Product, SumsInDoubleAndMultipliesInWrittenOrder) {
  Mat4 a, b;
  // Row 0 of a is (1e8, 1, -1e8, 0); column 0 of b is (1, 1, 1, 0): in single this sums to 0.
  a.m[0] = 1e8f;
  a.m[4] = 1;
  a.m[8] = -1e8f;
  b.m[0] = b.m[1] = b.m[2] = 1;
  EXPECT_EQ(Multiplied(a, b).m[0], 1.0f);

  Mat4 t = Identity(), r = Identity();
  Translate(t, 5, 0, 0);
  Rotate(r, 0, 0, 180);
  // t x r turns then moves; r x t moves then turns.
  EXPECT_NEAR((t * r).m[12], 5.0f, 1e-6);
  EXPECT_NEAR((r * t).m[12], -5.0f, 1e-6);
  Mat4 c = t;
  c *= r;
  EXPECT_EQ(ToText(c), ToText(t * r));
}

TEST(Mat4Transform, RoundsTheRunningSumAfterEveryTerm) {
  // 1 + 2^-24 rounds to 1 (ties to even) twice; one rounding of the whole sum would give
  // 1 + 2^-23.
  Mat4 m;
  m.m[0] = 1;
  m.m[4] = std::ldexp(1.0f, -24);
  m.m[12] = std::ldexp(1.0f, -24);
  EXPECT_EQ(Transform(Vec2(1, 1), m).x, 1.0f);
  m.m[8] = 0;
  EXPECT_EQ(Transform(Vec3(1, 1, 1), m).x, 1.0f);
  const Vec4 v = Transform(Vec4(1, 1, 1, 5), m);
  EXPECT_EQ(v.x, 1.0f);
  EXPECT_EQ(v.w, 5.0f);  // w passes through, translation weighs 1
}

TEST(Mat4Invert, RigidInverseUndoesTheTransform) {
  Mat4 m = Identity();
  Translate(m, 3, -2, 7);
  Rotate(m, 30, 45, 60);
  const Mat4 inv = InvertRigid(m);
  const Vec3 p(1.5, -4, 2);
  const Vec3 back = Transform(Transform(p, m), inv);
  EXPECT_NEAR(back.x, p.x, 1e-5);
  EXPECT_NEAR(back.y, p.y, 1e-5);
  EXPECT_NEAR(back.z, p.z, 1e-5);
  EXPECT_EQ(inv.m[3], 0.0f);
  EXPECT_EQ(inv.m[15], 1.0f);
}

TEST(Mat4Build, AxisRotationTurnsOppositeToRotateAndNormalisesTheAxis) {
  Mat4 m;
  m.m[3] = 7;  // elements it does not write stay as they were
  Vec3 axis(0, 0, 2);
  AxisRotation(m, axis, 90);
  EXPECT_EQ(ToText(axis), "x: 0, y: 0, z: 1");
  EXPECT_EQ(m.m[3], 7.0f);
  EXPECT_EQ(m.m[15], 1.0f);
  EXPECT_EQ(m.m[1], -1.0f);
  EXPECT_EQ(m.m[4], 1.0f);
  Mat4 r = Identity();
  Rotate(r, 0, 0, 90);
  EXPECT_EQ(r.m[1], 1.0f);
}

TEST(Mat4Build, LookAtPutsTheCentreStraightAhead) {
  Mat4 m;
  LookAt(m, Vec3(0, 0, 5), Vec3(0, 0, 0), Vec3(0, 1, 0));
  EXPECT_EQ(ToText(Transform(Vec3(0, 0, 0), m)), "x: 0, y: 0, z: -5");
  EXPECT_EQ(ToText(Transform(Vec3(0, 0, 5), m)), "x: 0, y: 0, z: 0");
  EXPECT_EQ(ToText(Transform(Vec3(1, 2, 5), m)), "x: 1, y: 2, z: 0");
}

TEST(Mat4Build, ShadowFlattensOntoThePlaneAndKillsTheLight) {
  const Vec4 light(1, 10, 2, 1);
  const Vec4 ground(0, 1, 0, 0);  // y = 0
  const Mat4 s = ShadowMatrix(light, ground);
  const Vec4 p = Apply(s, Vec4(3, 4, -1, 1));
  EXPECT_NEAR(p.y / p.w, 0.0, 1e-6);
  // The shadow lies on the ray from the light through the point.
  EXPECT_NEAR(p.x / p.w, 1 + (3 - 1) * 10.0 / 6.0, 1e-5);
  const Vec4 onPlane = Apply(s, Vec4(2, 0, 3, 1));
  EXPECT_NEAR(onPlane.x / onPlane.w, 2, 1e-6);
  EXPECT_NEAR(onPlane.z / onPlane.w, 3, 1e-6);
  const Vec4 l = Apply(s, light);
  EXPECT_EQ(ToText(l), "x: 0, y: 0, z: 0, w: 0");
}

TEST(Mat4Build, AxesReadBackAndBuildMatrices) {
  const Mat4 m = FromAxes(Vec3(1, 2, 3), Vec3(4, 5, 6), Vec3(7, 8, 9), Vec3(10, 11, 12));
  EXPECT_EQ(ToText(AxisX(m)), "x: 1, y: 2, z: 3");
  EXPECT_EQ(ToText(AxisY(m)), "x: 4, y: 5, z: 6");
  EXPECT_EQ(ToText(AxisZ(m)), "x: 7, y: 8, z: 9");
  EXPECT_EQ(ToText(Origin(m)), "x: 10, y: 11, z: 12");
  EXPECT_EQ(m.m[3] + m.m[7] + m.m[11], 0.0f);
  EXPECT_EQ(m.m[15], 1.0f);
  Mat4 n;
  Fill(n, 2);
  SetAxisY(n, Vec3(0, 0, 0));
  EXPECT_EQ(ToText(AxisY(n)), "x: 0, y: 0, z: 0");
  EXPECT_EQ(n.m[7], 2.0f);
}

}  // namespace
