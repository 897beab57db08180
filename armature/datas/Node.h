#pragma once

#include "engine/base/Ref.h"

namespace Kelvra::KvArmature {

// A transform record: position, drawing order, skews, scales and colour. Bone definitions and key
// frames are made of it; playback adds such records together.
class Node : public engine::Ref {
public:
    // A record with the defaults below, autoreleased.
    static Node* create();

    using engine::Ref::copy;
    // Copies all twelve fields of `from`.
    virtual void copy(const Node* from);
    // Makes this record `to` minus `from`. The skew differences are wrapped once into about
    // -pi..pi, then a non-zero tweenRotate of `to` is added to both; z and tweenRotate of this
    // record stay as they are.
    virtual void subtract(const Node* from, const Node* to);

    // Position x, in points.
    float x = 0;
    // Position y, in points; y grows upwards.
    float y = 0;
    // Drawing order.
    int z = 0;
    // Rotation of the x axis, radians.
    float skewX = 0;
    // Rotation of the y axis, radians.
    float skewY = 0;
    // Scale along x (1: unscaled).
    float scaleX = 1;
    // Scale along y (1: unscaled).
    float scaleY = 1;
    // Extra rotation, radians, that subtract adds to both skews; no data-file attribute sets it.
    float tweenRotate = 0;
    // Opacity, 0 to 255 (data files may give values outside).
    int alpha = 255;
    // Colour channels, 0 to 255.
    int red = 255;
    int green = 255;
    int blue = 255;
};

} // namespace Kelvra::KvArmature
