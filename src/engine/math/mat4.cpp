// SPDX-License-Identifier: GPL-3.0-or-later
// Matrix building and products, element sums in double rounded once per element.
#include "engine/math/mat4.h"

#include <cmath>

#include "engine/math/text.h"

namespace {

using D = double;

// Rounds a double to single; every stored element goes through it once.
float F(double v) { return static_cast<float>(v); }

// Reads (row, col) from column-major storage: row 1, column 3 is m[13].
float At(const Mat4& m, int row, int col) { return m.m[4 * col + row]; }

// A fresh identity, used as the right-hand factor that Translate, Rotate and Scale fill in.
Mat4 Identity() {
  Mat4 m;
  LoadIdentity(m);
  return m;
}

// Cosine and sine of an angle in degrees, each rounded to single. The product with the single
// constant is kept in double, which is why cos(90) comes out near 1.2e-08 rather than 0.
void CosSin(float degrees, float& c, float& s) {
  double rad = D(degrees) * kDegToRad;
  c = F(std::cos(rad));
  s = F(std::sin(rad));
}

// Running sum rounded to single after every term, translation added last.
float RoundedSum(float a, float x, float b, float y, float t) {
  float r = F(D(a) * x);
  r = F(D(r) + D(b) * y);
  return F(D(r) + t);
}
float RoundedSum(float a, float x, float b, float y, float c, float z, float t) {
  float r = F(D(a) * x);
  r = F(D(r) + D(b) * y);
  r = F(D(r) + D(c) * z);
  return F(D(r) + t);
}

}  // namespace

void Fill(Mat4& m, float s) {
  for (float& e : m.m) e = s;
}

// The diagonal indices 0, 5, 10 and 15 are exactly the ones divisible by 5.
void LoadIdentity(Mat4& m) {
  for (int i = 0; i < 16; ++i) m.m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

// Starts from the all-zero default, so row 3 stays 0, 0, 0 and only m[15] becomes 1; the three
// axes and the origin become columns 0 to 3.
Mat4 FromAxes(const Vec3& xAxis, const Vec3& yAxis, const Vec3& zAxis, const Vec3& origin) {
  Mat4 m;
  SetAxisX(m, xAxis);
  SetAxisY(m, yAxis);
  SetAxisZ(m, zAxis);
  SetOrigin(m, origin);
  m.m[15] = 1.0f;
  return m;
}

// Each element is the sum over k of a(row, k) * b(k, col), accumulated in double and rounded once;
// the result is built in a separate local, so a or b may be the destination object itself.
Mat4 Multiplied(const Mat4& a, const Mat4& b) {
  Mat4 r;
  for (int col = 0; col < 4; ++col) {
    for (int row = 0; row < 4; ++row) {
      double sum = 0.0;
      for (int k = 0; k < 4; ++k) sum += D(At(a, row, k)) * At(b, k, col);
      r.m[4 * col + row] = F(sum);
    }
  }
  return r;
}

// Post-multiplies (a := a x b); since Transform applies the matrix to a column vector, the factor
// added last acts first on a point.
void Multiply(Mat4& a, const Mat4& b) { a = Multiplied(a, b); }
Mat4& operator*=(Mat4& a, const Mat4& b) { return a = Multiplied(a, b); }
Mat4 operator*(const Mat4& a, const Mat4& b) { return Multiplied(a, b); }

// The offset goes in column 3 (m[12..14]) of an identity that is then post-multiplied into m.
void Translate(Mat4& m, float x, float y, float z) {
  Mat4 t = Identity();
  t.m[12] = x;
  t.m[13] = y;
  t.m[14] = z;
  Multiply(m, t);
}
void Translate(Mat4& m, const Vec2& v) { Translate(m, v.x, v.y, 0.0f); }
void Translate(Mat4& m, const Vec3& v) { Translate(m, v.x, v.y, v.z); }

// Each nonzero angle multiplies in its own rotation in X, Y, Z order, so on a point the Z rotation
// acts first; a zero angle leaves m untouched instead of adding a rounding step.
void Rotate(Mat4& m, float ax, float ay, float az) {
  float c, s;
  if (ax != 0.0f) {
    CosSin(ax, c, s);
    Mat4 r = Identity();
    // About x: (1,1) and (2,2) are c, (2,1) is s, (1,2) is -s.
    r.m[5] = c;
    r.m[6] = s;
    r.m[9] = -s;
    r.m[10] = c;
    Multiply(m, r);
  }
  if (ay != 0.0f) {
    CosSin(ay, c, s);
    Mat4 r = Identity();
    // About y: (0,0) and (2,2) are c, (2,0) is -s, (0,2) is s.
    r.m[0] = c;
    r.m[2] = -s;
    r.m[8] = s;
    r.m[10] = c;
    Multiply(m, r);
  }
  if (az != 0.0f) {
    CosSin(az, c, s);
    Mat4 r = Identity();
    r.m[0] = c;
    r.m[1] = s;
    r.m[4] = -s;
    r.m[5] = c;
    Multiply(m, r);
  }
}
void Rotate(Mat4& m, const Vec3& angles) { Rotate(m, angles.x, angles.y, angles.z); }

void Scale(Mat4& m, float s) { Scale(m, s, s, s); }
void Scale(Mat4& m, float sx, float sy, float sz) {
  Mat4 t = Identity();
  t.m[0] = sx;
  t.m[5] = sy;
  t.m[10] = sz;
  Multiply(m, t);
}

// Axis-angle rotation with t = 1 - c, terms in double; writes only the nine rotation elements and
// m[15]. For axis (0,0,1) it gives m[0] = m[5] = c, m[1] = -s and m[4] = s, the transpose of what
// Rotate builds for the same z angle.
void AxisRotation(Mat4& m, Vec3& axis, float angle) {
  Normalize(axis);
  float c, s;
  CosSin(angle, c, s);
  const double t = 1.0 - D(c);
  const double x = axis.x, y = axis.y, z = axis.z;
  m.m[0] = F(x * x * t + c);
  m.m[5] = F(y * y * t + c);
  m.m[10] = F(z * z * t + c);
  m.m[1] = F(x * y * t - z * s);
  m.m[4] = F(x * y * t + z * s);
  m.m[2] = F(x * z * t + y * s);
  m.m[8] = F(x * z * t - y * s);
  m.m[6] = F(y * z * t - x * s);
  m.m[9] = F(y * z * t + x * s);
  m.m[15] = 1.0f;
}

// f points from the target back to the eye; rows 0 to 2 get -s, u and f, m is zeroed first so
// nothing earlier survives, and Translate(-eye), post-multiplied, moves the eye to the origin
// before the rotation applies.
void LookAt(Mat4& m, const Vec3& eye, const Vec3& center, const Vec3& up) {
  Vec3 f = eye - center;
  Normalize(f);
  Vec3 s = Cross(f, up);
  Vec3 u = Cross(s, f);
  Normalize(s);
  Normalize(u);
  m = Mat4();
  m.m[0] = -s.x;
  m.m[4] = -s.y;
  m.m[8] = -s.z;
  m.m[1] = u.x;
  m.m[5] = u.y;
  m.m[9] = u.z;
  m.m[2] = f.x;
  m.m[6] = f.y;
  m.m[10] = f.z;
  m.m[15] = 1.0f;
  Translate(m, -eye);
}

// Gives the inverse only when the upper 3x3 is a pure rotation: r(row, col) = m(col, row), and the
// new translation is minus the original translation projected on each axis column. For an identity
// with translation (5,0,0), r.m[12] is -(1*5) - 0 - 0 = -5.
Mat4 InvertRigid(const Mat4& m) {
  Mat4 r;
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) r.m[4 * col + row] = At(m, col, row);
  r.m[3] = r.m[7] = r.m[11] = 0.0f;
  r.m[15] = 1.0f;
  // Written as -(first) - second - third: a zero translation therefore gives -0, as it always has.
  for (int i = 0; i < 3; ++i) {
    r.m[12 + i] = F(-(D(m.m[4 * i]) * m.m[12]) - D(m.m[4 * i + 1]) * m.m[13] -
                    D(m.m[4 * i + 2]) * m.m[14]);
  }
  return r;
}

// Element (row j, column i) is d*delta(i,j) - l[j]*p[i], that is d*I - l*p^T with d the rounded
// Dot of light and plane; it flattens points onto the plane as seen from the light, whose w is 1
// for a point light and 0 for a direction.
Mat4 ShadowMatrix(const Vec4& light, const Vec4& plane) {
  const float l[4] = {light.x, light.y, light.z, light.w};
  const float p[4] = {plane.x, plane.y, plane.z, plane.w};
  const float d = Dot(light, plane);
  Mat4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) r.m[4 * i + j] = F((i == j ? D(d) : 0.0) - D(l[j]) * p[i]);
  return r;
}

// Each setter writes one column's top three elements and leaves all the others.
void SetAxisX(Mat4& m, const Vec3& v) { m.m[0] = v.x, m.m[1] = v.y, m.m[2] = v.z; }
void SetAxisY(Mat4& m, const Vec3& v) { m.m[4] = v.x, m.m[5] = v.y, m.m[6] = v.z; }
void SetAxisZ(Mat4& m, const Vec3& v) { m.m[8] = v.x, m.m[9] = v.y, m.m[10] = v.z; }
void SetOrigin(Mat4& m, const Vec3& v) { m.m[12] = v.x, m.m[13] = v.y, m.m[14] = v.z; }
Vec3 AxisX(const Mat4& m) { return Vec3(m.m[0], m.m[1], m.m[2]); }
Vec3 AxisY(const Mat4& m) { return Vec3(m.m[4], m.m[5], m.m[6]); }
Vec3 AxisZ(const Mat4& m) { return Vec3(m.m[8], m.m[9], m.m[10]); }
Vec3 Origin(const Mat4& m) { return Vec3(m.m[12], m.m[13], m.m[14]); }

// Uses rows 0 and 1 and the translation column, treating z as 0 and the weight as 1; column 2 is
// never read.
Vec2 Transform(const Vec2& v, const Mat4& m) {
  return Vec2(RoundedSum(m.m[0], v.x, m.m[4], v.y, m.m[12]),
              RoundedSum(m.m[1], v.x, m.m[5], v.y, m.m[13]));
}

// Row r of the result is m(r,0)x + m(r,1)y + m(r,2)z + m(r,3), rounded after each term; row 3 is
// never read, so there is no perspective divide.
Vec3 Transform(const Vec3& v, const Mat4& m) {
  Vec3 r;
  float* out[3] = {&r.x, &r.y, &r.z};
  for (int row = 0; row < 3; ++row)
    *out[row] = RoundedSum(At(m, row, 0), v.x, At(m, row, 1), v.y, At(m, row, 2), v.z,
                           At(m, row, 3));
  return r;
}

// Transforms xyz as a point with weight 1 whatever w is, and copies w unchanged.
Vec4 Transform(const Vec4& v, const Mat4& m) {
  Vec3 r = Transform(Vec3(v), m);
  return Vec4(r, v.w);
}

Vec3& operator*=(Vec3& v, const Mat4& m) { return v = Transform(v, m); }
Vec4& operator*=(Vec4& v, const Mat4& m) { return v = Transform(v, m); }

// Indices below 10 get a space before ")" so the values line up: "(3 ) 1" beside "(12) 0".
std::string ToText(const Mat4& m) {
  std::string out;
  for (int i = 0; i < 16; ++i) {
    out += "(" + std::to_string(i) + (i < 10 ? " ) " : ") ");
    // The single form never has surrounding spaces, so there is nothing to trim.
    out += SingleToText(m.m[i]);
    out += "\r\n";
  }
  return out;
}
