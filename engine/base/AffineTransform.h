#pragma once

#include "Geometry.h"

namespace engine {

// Maps (x, y) to (a·x + c·y + tx, b·x + d·y + ty).
struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1;
    float tx = 0, ty = 0;

    static AffineTransform identity() { return {}; }
    static AffineTransform make(float a, float b, float c, float d, float tx, float ty);

    Point apply(const Point& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The transform that applies `this` first, then `next`.
    AffineTransform concat(const AffineTransform& next) const;
    AffineTransform translate(float x, float y) const;
    // `angle` in radians, counter-clockwise.
    AffineTransform rotate(float angle) const;
    AffineTransform scale(float sx, float sy) const;
    AffineTransform invert() const;
    bool operator==(const AffineTransform& o) const;
};

} // namespace engine
