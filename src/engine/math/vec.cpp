// SPDX-License-Identifier: GPL-3.0-or-later
// Vector arithmetic: evaluated in double from the single components, rounded once on store.
#include "engine/math/vec.h"

#include <cmath>

#include "engine/math/text.h"

namespace {

using D = double;

// Rounds a double result to single.
float F(double v) { return static_cast<float>(v); }

// Angle from the cosine; rounding can push the cosine of parallel vectors a hair past 1, which
// would make the root of 1 - c*c undefined, so it is held to the range a cosine can take.
float AngleFromCosine(double c) {
  if (c > 1.0) c = 1.0;
  if (c < -1.0) c = -1.0;
  // atan2 of sine and cosine gives radians in [0, pi]: c = 1 gives 0, c = -1 gives pi.
  return F(std::atan2(std::sqrt(1.0 - c * c), c));
}

// A vector whose length rounds to exactly 0 reports 1, so dividing by it leaves it zero.
float LengthFromDot(float dot) {
  float len = F(std::sqrt(D(dot)));
  return len == 0.0f ? 1.0f : len;
}

}  // namespace

// Products and sums are taken in double from the single components and rounded once.
float Dot(const Vec2& a, const Vec2& b) { return F(D(a.x) * b.x + D(a.y) * b.y); }
float Dot(const Vec3& a, const Vec3& b) { return F(D(a.x) * b.x + D(a.y) * b.y + D(a.z) * b.z); }
float Dot(const Vec4& a, const Vec4& b) {
  return F(D(a.x) * b.x + D(a.y) * b.y + D(a.z) * b.z + D(a.w) * b.w);
}

// Length is the root of the rounded dot: (3,4) gives 25, then 5; a zero vector gives 1.
float Length(const Vec2& v) { return LengthFromDot(Dot(v, v)); }
float Length(const Vec3& v) { return LengthFromDot(Dot(v, v)); }
float Length(const Vec4& v) { return LengthFromDot(Dot(v, v)); }

// Divides by Length, so a zero vector stays zero rather than becoming NaN.
void Normalize(Vec2& v) { v = v / Length(v); }
void Normalize(Vec3& v) { v = v / Length(v); }
void Normalize(Vec4& v) { v = v / Length(v); }
Vec2 Normalized(const Vec2& v) { return v / Length(v); }
Vec3 Normalized(const Vec3& v) { return v / Length(v); }
Vec4 Normalized(const Vec4& v) { return v / Length(v); }

// Computed from the coordinate differences directly, not through Length, so equal points give 0,
// not 1.
float Distance(const Vec2& a, const Vec2& b) {
  return F(std::sqrt(std::pow(D(b.x) - a.x, 2.0) + std::pow(D(b.y) - a.y, 2.0)));
}
float Distance(const Vec3& a, const Vec3& b) {
  return F(std::sqrt(std::pow(D(b.x) - a.x, 2.0) + std::pow(D(b.y) - a.y, 2.0) +
                     std::pow(D(b.z) - a.z, 2.0)));
}
// Only xyz count; w is ignored.
float Distance(const Vec4& a, const Vec4& b) { return Distance(Vec3(a), Vec3(b)); }

// Cosine is the dot over the product of lengths: (1,0) and (2,0) give 2 / 2 = 1, so angle 0; a
// zero vector gives dot 0, so pi/2.
float AngleBetween(const Vec2& a, const Vec2& b) {
  return AngleFromCosine(D(Dot(a, b)) / (D(Length(b)) * Length(a)));
}
float AngleBetween(const Vec3& a, const Vec3& b) {
  return AngleFromCosine(D(Dot(a, b)) / (D(Length(b)) * Length(a)));
}

// The z component of the 3D cross product: (1,0) x (0,1) = 1, positive when b turns
// counterclockwise from a with y up.
float Cross(const Vec2& a, const Vec2& b) { return F(D(a.x) * b.y - D(b.x) * a.y); }
// Each component is formed from the singles in double: (1,0,0) x (0,1,0) = (0,0,1).
Vec3 Cross(const Vec3& a, const Vec3& b) {
  return Vec3(D(a.y) * b.z - D(a.z) * b.y, D(a.z) * b.x - D(a.x) * b.z, D(a.x) * b.y - D(a.y) * b.x);
}
// Crosses xyz as for Vec3 and carries a's w over unchanged.
Vec4 Cross(const Vec4& a, const Vec4& b) {
  return Vec4(D(a.y) * b.z - D(a.z) * b.y, D(a.z) * b.x - D(a.x) * b.z, D(a.x) * b.y - D(a.y) * b.x,
              a.w);
}

// The direction rotated by (d.y, -d.x) and scaled to unit length: (0,0) to (2,0) gives (0,-1); a
// zero-length segment gives (0,0).
Vec2 SegmentNormal(const Vec2& a, const Vec2& b) {
  Vec2 d = b - a;
  return Vec2(d.y, -d.x) / Length(d);
}

// Formats as "x: 1, y: -0", using SingleToText for each component.
std::string ToText(const Vec2& v) {
  return "x: " + SingleToText(v.x) + ", y: " + SingleToText(v.y);
}
std::string ToText(const Vec3& v) {
  return "x: " + SingleToText(v.x) + ", y: " + SingleToText(v.y) + ", z: " + SingleToText(v.z);
}
std::string ToText(const Vec4& v) {
  return "x: " + SingleToText(v.x) + ", y: " + SingleToText(v.y) + ", z: " + SingleToText(v.z) +
         ", w: " + SingleToText(v.w);
}

// Each component is evaluated in double from the single inputs before the result is built.
Vec2 operator+(const Vec2& a, const Vec2& b) { return Vec2(D(a.x) + b.x, D(a.y) + b.y); }
Vec2 operator+(const Vec2& a, float s) { return Vec2(D(a.x) + s, D(a.y) + s); }
Vec2 operator-(const Vec2& a, const Vec2& b) { return Vec2(D(a.x) - b.x, D(a.y) - b.y); }
Vec2 operator*(const Vec2& a, const Vec2& b) { return Vec2(D(a.x) * b.x, D(a.y) * b.y); }
Vec2 operator*(const Vec2& a, double s) { return Vec2(a.x * s, a.y * s); }
Vec2 operator/(const Vec2& a, const Vec2& b) { return Vec2(D(a.x) / b.x, D(a.y) / b.y); }
Vec2 operator/(const Vec2& a, double s) { return Vec2(a.x / s, a.y / s); }

Vec3 operator+(const Vec3& a, const Vec3& b) {
  return Vec3(D(a.x) + b.x, D(a.y) + b.y, D(a.z) + b.z);
}
Vec3 operator+(const Vec3& a, float s) { return Vec3(D(a.x) + s, D(a.y) + s, D(a.z) + s); }
Vec3 operator-(const Vec3& a, const Vec3& b) {
  return Vec3(D(a.x) - b.x, D(a.y) - b.y, D(a.z) - b.z);
}
Vec3 operator-(const Vec3& a, float s) { return Vec3(D(a.x) - s, D(a.y) - s, D(a.z) - s); }
Vec3 operator-(const Vec3& a) { return Vec3(-D(a.x), -D(a.y), -D(a.z)); }
Vec3 operator*(const Vec3& a, const Vec3& b) {
  return Vec3(D(a.x) * b.x, D(a.y) * b.y, D(a.z) * b.z);
}
Vec3 operator*(const Vec3& a, double s) { return Vec3(a.x * s, a.y * s, a.z * s); }
Vec3 operator/(const Vec3& a, const Vec3& b) {
  return Vec3(D(a.x) / b.x, D(a.y) / b.y, D(a.z) / b.z);
}
Vec3 operator/(const Vec3& a, double s) { return Vec3(a.x / s, a.y / s, a.z / s); }
// Scales through the double-factor operator*, so each product is formed in double.
Vec3& operator*=(Vec3& a, float s) { return a = a * D(s); }
Vec3& operator+=(Vec3& a, const Vec3& b) { return a = a + b; }

Vec4 operator+(const Vec4& a, const Vec4& b) {
  return Vec4(D(a.x) + b.x, D(a.y) + b.y, D(a.z) + b.z, D(a.w) + b.w);
}
// Adds s to all four components, w included.
Vec4 operator+(const Vec4& a, float s) {
  return Vec4(D(a.x) + s, D(a.y) + s, D(a.z) + s, D(a.w) + s);
}
Vec4 operator-(const Vec4& a, const Vec4& b) {
  return Vec4(D(a.x) - b.x, D(a.y) - b.y, D(a.z) - b.z, D(a.w) - b.w);
}
Vec4 operator*(const Vec4& a, const Vec4& b) {
  return Vec4(D(a.x) * b.x, D(a.y) * b.y, D(a.z) * b.z, D(a.w) * b.w);
}
Vec4 operator*(const Vec4& a, float s) {
  return Vec4(D(a.x) * s, D(a.y) * s, D(a.z) * s, D(a.w) * s);
}
Vec4 operator/(const Vec4& a, const Vec4& b) {
  return Vec4(D(a.x) / b.x, D(a.y) / b.y, D(a.z) / b.z, D(a.w) / b.w);
}
Vec4 operator/(const Vec4& a, double s) { return Vec4(a.x / s, a.y / s, a.z / s, a.w / s); }
