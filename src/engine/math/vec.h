// SPDX-License-Identifier: GPL-3.0-or-later
// Single-precision vectors and colours: Vec2, Vec3, Vec4, Color4.
//
// Interface:
//   Vec2(x, y), Vec3(x, y, z), Vec4(x, y, z, w), Color4(r, g, b, a); default constructors give 0.
//   explicit Vec2(Vec3), explicit Vec3(Vec4), Vec4(Vec3, w).
//   Dot, Length (a zero vector reports 1), Normalize (in place), Normalized, Distance,
//   AngleBetween (Vec2, Vec3), Cross (Vec2 gives a single), SegmentNormal (Vec2), ToText.
//   Componentwise operators with vectors and scalars (see below for which exist per type).
// Every operation works in double from the single inputs and rounds once when it stores a
// component, so results do not depend on how the compiler keeps intermediates.
#pragma once

#include <string>

struct Vec3;
struct Vec4;

struct Vec2 {
  float x = 0.0f, y = 0.0f;
  Vec2() = default;
  Vec2(double x_, double y_) : x(static_cast<float>(x_)), y(static_cast<float>(y_)) {}
  explicit Vec2(const Vec3& v);
};

struct Vec3 {
  float x = 0.0f, y = 0.0f, z = 0.0f;
  Vec3() = default;
  Vec3(double x_, double y_, double z_)
      : x(static_cast<float>(x_)), y(static_cast<float>(y_)), z(static_cast<float>(z_)) {}
  explicit Vec3(const Vec4& v);
};

struct Vec4 {
  float x = 0.0f, y = 0.0f, z = 0.0f, w = 0.0f;
  Vec4() = default;
  Vec4(double x_, double y_, double z_, double w_)
      : x(static_cast<float>(x_)), y(static_cast<float>(y_)), z(static_cast<float>(z_)),
        w(static_cast<float>(w_)) {}
  Vec4(const Vec3& v, double w_) : x(v.x), y(v.y), z(v.z), w(static_cast<float>(w_)) {}
};

// Colours as OpenGL takes them (glColor4fv): components 0.0 to 1.0.
struct Color4 {
  float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
  Color4() = default;
  Color4(double r_, double g_, double b_, double a_)
      : r(static_cast<float>(r_)), g(static_cast<float>(g_)), b(static_cast<float>(b_)),
        a(static_cast<float>(a_)) {}
};

inline Vec2::Vec2(const Vec3& v) : x(v.x), y(v.y) {}
inline Vec3::Vec3(const Vec4& v) : x(v.x), y(v.y), z(v.z) {}

static_assert(sizeof(Vec2) == 8, "Vec2 is two singles");
static_assert(sizeof(Vec3) == 12, "Vec3 is three singles");
static_assert(sizeof(Vec4) == 16, "Vec4 is four singles");
static_assert(sizeof(Color4) == 16, "Color4 is four singles");

// Products and measures.
float Dot(const Vec2& a, const Vec2& b);
float Dot(const Vec3& a, const Vec3& b);
float Dot(const Vec4& a, const Vec4& b);  // all four components
float Length(const Vec2& v);
float Length(const Vec3& v);
float Length(const Vec4& v);
void Normalize(Vec2& v);
void Normalize(Vec3& v);
void Normalize(Vec4& v);
Vec2 Normalized(const Vec2& v);
Vec3 Normalized(const Vec3& v);
Vec4 Normalized(const Vec4& v);
float Distance(const Vec2& a, const Vec2& b);
float Distance(const Vec3& a, const Vec3& b);
float Distance(const Vec4& a, const Vec4& b);  // x, y and z only
float AngleBetween(const Vec2& a, const Vec2& b);  // radians
float AngleBetween(const Vec3& a, const Vec3& b);  // radians
float Cross(const Vec2& a, const Vec2& b);
Vec3 Cross(const Vec3& a, const Vec3& b);
Vec4 Cross(const Vec4& a, const Vec4& b);  // on x, y, z; w taken from a
Vec2 SegmentNormal(const Vec2& a, const Vec2& b);
std::string ToText(const Vec2& v);
std::string ToText(const Vec3& v);
std::string ToText(const Vec4& v);

// Operators. A double scalar stands for the single, double and integer forms at once: a single
// or an integer widens to double exactly, so the result is the same as a form of its own.
Vec2 operator+(const Vec2& a, const Vec2& b);
Vec2 operator+(const Vec2& a, float s);
Vec2 operator-(const Vec2& a, const Vec2& b);
Vec2 operator*(const Vec2& a, const Vec2& b);
Vec2 operator*(const Vec2& a, double s);
Vec2 operator/(const Vec2& a, const Vec2& b);
Vec2 operator/(const Vec2& a, double s);

Vec3 operator+(const Vec3& a, const Vec3& b);
Vec3 operator+(const Vec3& a, float s);
Vec3 operator-(const Vec3& a, const Vec3& b);
Vec3 operator-(const Vec3& a, float s);
Vec3 operator-(const Vec3& a);
Vec3 operator*(const Vec3& a, const Vec3& b);
Vec3 operator*(const Vec3& a, double s);
Vec3 operator/(const Vec3& a, const Vec3& b);
Vec3 operator/(const Vec3& a, double s);
Vec3& operator*=(Vec3& a, float s);
Vec3& operator+=(Vec3& a, const Vec3& b);

Vec4 operator+(const Vec4& a, const Vec4& b);
Vec4 operator+(const Vec4& a, float s);
Vec4 operator-(const Vec4& a, const Vec4& b);
Vec4 operator*(const Vec4& a, const Vec4& b);
Vec4 operator*(const Vec4& a, float s);
Vec4 operator/(const Vec4& a, const Vec4& b);
Vec4 operator/(const Vec4& a, double s);
