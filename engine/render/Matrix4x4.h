/*
 * Builds and combines the transforms that carry points and directions from one space to another.
 * The factories start from the identity and fill in only the elements they need, and products
 * chain them: in A * B, B acts first.
 */
#pragma once
#include "engine/core/Math.h"

namespace engine {

// A 4 × 4 matrix in column-major order (m[column * 4 + row]), as OpenGL reads it.
// Points are columns: world = M * local.
struct Matrix4x4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  // The translation sits in the last column, so at(0, 3) is m[12], its x part.
  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }

  static Matrix4x4 identity() { return {}; }
  static Matrix4x4 Translate(Vector3 t) {
    Matrix4x4 r;
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    return r;
  }
  static Matrix4x4 Scale(Vector3 s) {
    Matrix4x4 r;
    r.m[0] = s.x;
    r.m[5] = s.y;
    r.m[10] = s.z;
    return r;
  }
  static Matrix4x4 Rotate(const Quaternion& q) {
    Matrix4x4 r;
    // The columns of a rotation matrix are the rotated axes, so turning the three unit vectors
    // gives it directly.
    Vector3 c0 = q * Vector3{1, 0, 0}, c1 = q * Vector3{0, 1, 0}, c2 = q * Vector3{0, 0, 1};
    r.m[0] = c0.x, r.m[1] = c0.y, r.m[2] = c0.z;
    r.m[4] = c1.x, r.m[5] = c1.y, r.m[6] = c1.z;
    r.m[8] = c2.x, r.m[9] = c2.y, r.m[10] = c2.z;
    return r;
  }
  // Translation * rotation * scale.
  static Matrix4x4 TRS(Vector3 t, const Quaternion& q, Vector3 s) {
    Matrix4x4 r = Rotate(q);
    for (int i = 0; i < 3; ++i) {
      // Scaling each column equals multiplying by a scale matrix on the right, so the scale acts
      // before the rotation, along the local axes. It saves two full products.
      r.m[i] *= s.x;
      r.m[4 + i] *= s.y;
      r.m[8 + i] *= s.z;
    }
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    return r;
  }

  // Column by column, so that the compiler works on a whole column at once.
  Matrix4x4 operator*(const Matrix4x4& b) const {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c) {
      // Each column of the result is this matrix applied to the same column of b.
      const float* k = b.m + c * 4;
      for (int row = 0; row < 4; ++row)
        r.m[c * 4 + row] =
            m[row] * k[0] + m[4 + row] * k[1] + m[8 + row] * k[2] + m[12 + row] * k[3];
    }
    return r;
  }
  Vector3 MultiplyPoint(Vector3 p) const {
    float x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
    float y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
    float z = m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14];
    float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    // A projection can leave w other than 1: (4, 6, 8) with w = 2 becomes (2, 3, 4). With w = 0
    // there is no finite point, and the undivided values are returned.
    return w != 0 && w != 1 ? Vector3{x / w, y / w, z / w} : Vector3{x, y, z};
  }
  // For directions: the translation is left out and there is no division by w. The length changes
  // with the scale.
  Vector3 MultiplyVector(Vector3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
  }
};

}  // namespace engine
