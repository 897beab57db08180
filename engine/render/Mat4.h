#pragma once

#include "engine/base/AffineTransform.h"

namespace engine {

// A 4x4 matrix in column-major order, as GL takes it.
struct Mat4 {
    float m[16];

    Mat4();
    static Mat4 identity() { return Mat4(); }
    // The affine transform as a 4x4 matrix, with `z` as the translation along z.
    static Mat4 fromAffine(const AffineTransform& t, float z = 0);
    static Mat4 ortho(float left, float right, float bottom, float top, float nearZ, float farZ);
    // `fovY` in degrees.
    static Mat4 perspective(float fovY, float aspect, float nearZ, float farZ);
    static Mat4 lookAt(float eyeX, float eyeY, float eyeZ, float centerX, float centerY, float centerZ, float upX,
                       float upY, float upZ);
    static Mat4 translation(float x, float y, float z);

    // this × other: `other` is applied to a point first.
    Mat4 operator*(const Mat4& other) const;
    bool operator==(const Mat4& other) const;

    // The point (x, y, z, 1) transformed; the w division is not applied (affine and orthographic use).
    void transformPoint(float x, float y, float z, float& outX, float& outY, float& outZ) const;
};

} // namespace engine
