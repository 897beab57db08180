#include "AffineTransform.h"

#include <cmath>

namespace engine {

AffineTransform AffineTransform::make(float a, float b, float c, float d, float tx, float ty) {
    AffineTransform t;
    t.a = a;
    t.b = b;
    t.c = c;
    t.d = d;
    t.tx = tx;
    t.ty = ty;
    return t;
}

AffineTransform AffineTransform::concat(const AffineTransform& n) const {
    return make(a * n.a + b * n.c, a * n.b + b * n.d, c * n.a + d * n.c, c * n.b + d * n.d,
                tx * n.a + ty * n.c + n.tx, tx * n.b + ty * n.d + n.ty);
}

AffineTransform AffineTransform::translate(float x, float y) const {
    return make(a, b, c, d, tx + a * x + c * y, ty + b * x + d * y);
}

AffineTransform AffineTransform::rotate(float angle) const {
    float s = std::sin(angle);
    float co = std::cos(angle);
    return make(a * co + c * s, b * co + d * s, c * co - a * s, d * co - b * s, tx, ty);
}

AffineTransform AffineTransform::scale(float sx, float sy) const {
    return make(a * sx, b * sx, c * sy, d * sy, tx, ty);
}

AffineTransform AffineTransform::invert() const {
    float det = a * d - b * c;
    if (det == 0) return identity();
    float k = 1.0f / det;
    return make(k * d, -k * b, -k * c, k * a, k * (c * ty - d * tx), k * (b * tx - a * ty));
}

bool AffineTransform::operator==(const AffineTransform& o) const {
    return a == o.a && b == o.b && c == o.c && d == o.d && tx == o.tx && ty == o.ty;
}

} // namespace engine
