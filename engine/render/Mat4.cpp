/*
 * Builds and combines 4x4 matrices whose entry for a row and column sits at m[col * 4 + row]. The
 * builders start from the identity written by the constructor and set only the entries that differ
 * from it. The product and transformPoint read the same layout, so a translation is always found
 * in m[12] to m[14].
 */
#include "engine/render/Mat4.h"

#include <cmath>
#include <cstring>

namespace engine {

Mat4::Mat4() {
    std::memset(m, 0, sizeof(m));
    m[0] = m[5] = m[10] = m[15] = 1;
}

Mat4 Mat4::fromAffine(const AffineTransform& t, float z) {
    Mat4 r;
    r.m[0] = t.a;
    r.m[1] = t.b;
    r.m[4] = t.c;
    r.m[5] = t.d;
    r.m[12] = t.tx;
    r.m[13] = t.ty;
    r.m[14] = z;
    return r;
}

// Maps the given box to -1..1 on each axis. With left 0 and right 480, m[0] is 2/480 and m[12] is
// -1, so x = 480 lands on 1. Opposite sides must differ, as their distance is a divisor.
Mat4 Mat4::ortho(float left, float right, float bottom, float top, float nearZ, float farZ) {
    Mat4 r;
    r.m[0] = 2 / (right - left);
    r.m[5] = 2 / (top - bottom);
    r.m[10] = -2 / (farZ - nearZ);
    r.m[12] = -(right + left) / (right - left);
    r.m[13] = -(top + bottom) / (top - bottom);
    r.m[14] = -(farZ + nearZ) / (farZ - nearZ);
    return r;
}

Mat4 Mat4::perspective(float fovY, float aspect, float nearZ, float farZ) {
    // Degrees times pi / 360 is half the angle in radians: 90 degrees gives tan 45 = 1, so f is 1.
    const float f = 1.0f / std::tan(fovY * static_cast<float>(M_PI) / 360.0f);
    Mat4 r;
    r.m[0] = f / aspect;
    r.m[5] = f;
    r.m[10] = (farZ + nearZ) / (nearZ - farZ);
    // Copies -z into w for the later perspective divide; m[15] must then lose the identity's 1.
    r.m[11] = -1;
    r.m[14] = 2 * farZ * nearZ / (nearZ - farZ);
    r.m[15] = 0;
    return r;
}

Mat4 Mat4::lookAt(float eyeX, float eyeY, float eyeZ, float centerX, float centerY, float centerZ, float upX, float upY,
                  float upZ) {
    // The eye must differ from the center, and up must not be parallel to the view direction, or a
    // length divided by below is zero.
    float fx = centerX - eyeX, fy = centerY - eyeY, fz = centerZ - eyeZ;
    float fl = std::sqrt(fx * fx + fy * fy + fz * fz);
    fx /= fl, fy /= fl, fz /= fl;
    // side = forward × up
    float sx = fy * upZ - fz * upY, sy = fz * upX - fx * upZ, sz = fx * upY - fy * upX;
    float sl = std::sqrt(sx * sx + sy * sy + sz * sz);
    sx /= sl, sy /= sl, sz /= sl;
    // true up = side × forward
    float ux = sy * fz - sz * fy, uy = sz * fx - sx * fz, uz = sx * fy - sy * fx;
    Mat4 r;
    r.m[0] = sx, r.m[4] = sy, r.m[8] = sz;
    r.m[1] = ux, r.m[5] = uy, r.m[9] = uz;
    r.m[2] = -fx, r.m[6] = -fy, r.m[10] = -fz;
    // The translation applies first, moving the eye to the origin before the axes are turned.
    return r * translation(-eyeX, -eyeY, -eyeZ);
}

Mat4 Mat4::translation(float x, float y, float z) {
    Mat4 r;
    r.m[12] = x;
    r.m[13] = y;
    r.m[14] = z;
    return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += m[k * 4 + row] * o.m[col * 4 + k];
            r.m[col * 4 + row] = sum;
        }
    }
    return r;
}

// Compares bytes, so 0.0 and -0.0 count as different.
bool Mat4::operator==(const Mat4& o) const { return std::memcmp(m, o.m, sizeof(m)) == 0; }

void Mat4::transformPoint(float x, float y, float z, float& outX, float& outY, float& outZ) const {
    outX = m[0] * x + m[4] * y + m[8] * z + m[12];
    outY = m[1] * x + m[5] * y + m[9] * z + m[13];
    outZ = m[2] * x + m[6] * y + m[10] * z + m[14];
}

} // namespace engine
