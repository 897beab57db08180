#include "armature/datas/Node.h"

namespace Kelvra::KvArmature {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr float kTwoPi = 6.2831855f;

// One wrap of a skew difference toward -pi..pi. The bounds are the double-precision pi, so the
// float nearest pi (just above it) goes round once and comes back: exported data relies on it.
float wrapSkew(float difference) {
    if (static_cast<double>(difference) > kPi) difference -= kTwoPi;
    if (static_cast<double>(difference) < -kPi) difference += kTwoPi;
    return difference;
}

// Integer difference that wraps instead of overflowing (colours from data files are unchecked).
int difference(int to, int from) { return static_cast<int>(static_cast<unsigned>(to) - static_cast<unsigned>(from)); }

} // namespace

Node* Node::create() {
    auto* node = new Node();
    node->autorelease();
    return node;
}

void Node::copy(const Node* from) {
    if (!from || from == this) return;
    x = from->x;
    y = from->y;
    z = from->z;
    skewX = from->skewX;
    skewY = from->skewY;
    scaleX = from->scaleX;
    scaleY = from->scaleY;
    tweenRotate = from->tweenRotate;
    alpha = from->alpha;
    red = from->red;
    green = from->green;
    blue = from->blue;
}

void Node::subtract(const Node* from, const Node* to) {
    if (!from || !to) return;
    // Read everything first: this record may be `from` or `to`.
    const float dx = to->x - from->x;
    const float dy = to->y - from->y;
    const float dScaleX = to->scaleX - from->scaleX;
    const float dScaleY = to->scaleY - from->scaleY;
    float dSkewX = wrapSkew(to->skewX - from->skewX);
    float dSkewY = wrapSkew(to->skewY - from->skewY);
    const int dAlpha = difference(to->alpha, from->alpha);
    const int dRed = difference(to->red, from->red);
    const int dGreen = difference(to->green, from->green);
    const int dBlue = difference(to->blue, from->blue);
    const float rotate = to->tweenRotate;
    if (rotate != 0) {
        dSkewX += rotate;
        dSkewY += rotate;
    }
    x = dx;
    y = dy;
    scaleX = dScaleX;
    scaleY = dScaleY;
    skewX = dSkewX;
    skewY = dSkewY;
    alpha = dAlpha;
    red = dRed;
    green = dGreen;
    blue = dBlue;
}

} // namespace Kelvra::KvArmature
