// SPDX-License-Identifier: GPL-3.0-or-later
// 4x4 single-precision matrix in OpenGL memory order, and vectors transformed by it.
//
// Interface:
//   Mat4: m[16], column after column: element (row r, column c) is m[4c + r]; default all 0.
//   Fill, LoadIdentity, FromAxes, Multiply (a := a x b, or a new a x b), operator*=, operator*,
//   Translate, Rotate (degrees; X then Y then Z), Scale, AxisRotation, LookAt, InvertRigid,
//   ShadowMatrix, SetAxisX/Y/Z, SetOrigin, AxisX/Y/Z, Origin, Transform, ToText.
// Products are summed in double and rounded once per element; Transform rounds its running sum
// after every term, as the game's numbers have always come out that way.
#pragma once

#include <string>

#include "engine/math/vec.h"

struct Mat4 {
  float m[16] = {};
  float& operator[](int i) { return m[i]; }
  float operator[](int i) const { return m[i]; }
};

static_assert(sizeof(Mat4) == 64, "Mat4 is sixteen singles");

// Degrees to radians, pi / 180 as a single.
constexpr float kDegToRad = 0.0174532924f;

void Fill(Mat4& m, float s);
void LoadIdentity(Mat4& m);
Mat4 FromAxes(const Vec3& xAxis, const Vec3& yAxis, const Vec3& zAxis, const Vec3& origin);
void Multiply(Mat4& a, const Mat4& b);
Mat4 Multiplied(const Mat4& a, const Mat4& b);
Mat4& operator*=(Mat4& a, const Mat4& b);
Mat4 operator*(const Mat4& a, const Mat4& b);

void Translate(Mat4& m, float x, float y, float z);  // integers convert to singles
void Translate(Mat4& m, const Vec2& v);               // z = 0
void Translate(Mat4& m, const Vec3& v);
void Rotate(Mat4& m, float ax, float ay, float az);   // degrees; a zero angle is skipped
void Rotate(Mat4& m, const Vec3& angles);
void Scale(Mat4& m, float s);
void Scale(Mat4& m, float sx, float sy, float sz);
// Normalises the caller's axis in place; writes the rotation elements and m[15], keeps the rest.
void AxisRotation(Mat4& m, Vec3& axis, float angle);
void LookAt(Mat4& m, const Vec3& eye, const Vec3& center, const Vec3& up);
Mat4 InvertRigid(const Mat4& m);
Mat4 ShadowMatrix(const Vec4& light, const Vec4& plane);

void SetAxisX(Mat4& m, const Vec3& v);
void SetAxisY(Mat4& m, const Vec3& v);
void SetAxisZ(Mat4& m, const Vec3& v);
void SetOrigin(Mat4& m, const Vec3& v);
Vec3 AxisX(const Mat4& m);
Vec3 AxisY(const Mat4& m);
Vec3 AxisZ(const Mat4& m);
Vec3 Origin(const Mat4& m);

Vec2 Transform(const Vec2& v, const Mat4& m);
Vec3 Transform(const Vec3& v, const Mat4& m);
Vec4 Transform(const Vec4& v, const Mat4& m);  // w passes through; translation weight 1
Vec3& operator*=(Vec3& v, const Mat4& m);
Vec4& operator*=(Vec4& v, const Mat4& m);

// Sixteen lines "(i ) value" / "(i) value" in storage order, each ending in CR LF.
std::string ToText(const Mat4& m);
