// SPDX-License-Identifier: GPL-3.0-or-later
// Vectors and the single-to-text form: guarded lengths, double evaluation, signed zeros.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/math/text.h"
#include "engine/math/vec.h"

namespace {

TEST(SingleToText, FormsAsTheGamePrintsThem) {
  struct Case {
    float value;
    const char* text;
  } cases[] = {
      {0.5f, "0.5"},          {-2.0f, "-2"},          {0.0f, "0"},
      {-0.0f, "-0"},          {100.0f, "100"},        {0.1f, "0.1"},
      {1234567.0f, "1234567"}, {12345678.0f, "1.234568e+07"},
      {1.2167964e-08f, "1.216796e-08"}, {-0.09901476f, "-0.09901476"},
  };
  for (const Case& c : cases) EXPECT_EQ(SingleToText(c.value), c.text) << c.text;
}

TEST(VecText, ListsComponentsWithSignedZeros) {
  EXPECT_EQ(ToText(Vec2(0.5, -2)), "x: 0.5, y: -2");
  EXPECT_EQ(ToText(Cross(Vec3(10, 1, -1), Vec3(0, 1, 0))), "x: 1, y: -0, z: 10");
  EXPECT_EQ(ToText(Vec4(1, 2, 3, 0.25)), "x: 1, y: 2, z: 3, w: 0.25");
  EXPECT_EQ(ToText(-Vec3()), "x: -0, y: -0, z: -0");
}

TEST(VecLength, ZeroVectorReportsOneAndStaysZero) {
  EXPECT_EQ(Length(Vec2(0, 0)), 1.0f);
  EXPECT_EQ(Length(Vec2(3, 4)), 5.0f);
  EXPECT_EQ(Length(Vec3(0, 0, 0)), 1.0f);
  Vec3 z;
  Normalize(z);
  EXPECT_EQ(ToText(z), "x: 0, y: 0, z: 0");
  Vec2 v(3, 4);
  Normalize(v);
  EXPECT_FLOAT_EQ(v.x, 0.6f);
  EXPECT_FLOAT_EQ(v.y, 0.8f);
  // Angle with a zero vector: cosine 0, a right angle.
  EXPECT_FLOAT_EQ(AngleBetween(Vec2(0, 0), Vec2(1, 0)), 1.5707964f);
}

TEST(VecAngle, ParallelAndOppositeVectorsGiveZeroAndPi) {
  // The lengths are rounded to single, so the cosine of parallel vectors lands a hair above 1;
  // the angle must still be 0 and not "not a number".
  const Vec3 a(1, 1, 0), b(2, 2, 0);
  EXPECT_EQ(AngleBetween(a, a), 0.0f);
  EXPECT_EQ(AngleBetween(a, b), 0.0f);
  EXPECT_FLOAT_EQ(AngleBetween(a, -a), 3.1415927f);
  EXPECT_FLOAT_EQ(AngleBetween(Vec2(1, 0), Vec2(0, 2)), 1.5707964f);
}

TEST(VecPrecision, SumsAreTakenInDoubleBeforeRounding) {
  // In single arithmetic 1e8 + 1 is 1e8, so a single sum would give 0 here.
  EXPECT_EQ(Dot(Vec3(1e8, 1, -1e8), Vec3(1, 1, 1)), 1.0f);
  EXPECT_EQ(Dot(Vec4(1e8, 1, -1e8, 0), Vec4(1, 1, 1, 1)), 1.0f);
}

TEST(VecMeasures, DistanceCrossAndSegmentNormal) {
  EXPECT_EQ(Distance(Vec2(1, 1), Vec2(4, 5)), 5.0f);
  EXPECT_EQ(Distance(Vec3(1, 1, 1), Vec3(4, 5, 1)), 5.0f);
  EXPECT_EQ(Distance(Vec4(0, 0, 0, 100), Vec4(0, 3, 4, -100)), 5.0f);  // w ignored
  const Vec4 c = Cross(Vec4(1, 0, 0, 7), Vec4(0, 1, 0, 9));
  EXPECT_EQ(ToText(c), "x: 0, y: 0, z: 1, w: 7");
  const Vec2 n = SegmentNormal(Vec2(1, 1), Vec2(3, 1));  // floor running right: normal down
  EXPECT_EQ(ToText(n), "x: 0, y: -1");
}

TEST(VecConversions, TakeLeadingComponents) {
  const Vec4 v4(1, 2, 3, 4);
  EXPECT_EQ(ToText(Vec3(v4)), "x: 1, y: 2, z: 3");
  EXPECT_EQ(ToText(Vec2(Vec3(v4))), "x: 1, y: 2");
  EXPECT_EQ(ToText(Vec4(Vec3(5, 6, 7), 0.5)), "x: 5, y: 6, z: 7, w: 0.5");
  const Color4 none;
  EXPECT_TRUE(none.r == 0 && none.g == 0 && none.b == 0 && none.a == 0);
  const Color4 c(1, 0.5, 0.25, 0.125);
  EXPECT_TRUE(c.r == 1.0f && c.g == 0.5f && c.b == 0.25f && c.a == 0.125f);
}

TEST(VecOperators, DivisionByZeroGivesTheIeeeResult) {
  const Vec2 v = Vec2(1, -1) / 0;
  EXPECT_TRUE(std::isinf(v.x) && v.x > 0);
  EXPECT_TRUE(std::isinf(v.y) && v.y < 0);
  const Vec3 w = Vec3(0, 1, 2) / Vec3(0, 1, 0);
  EXPECT_TRUE(std::isnan(w.x));
}

}  // namespace
