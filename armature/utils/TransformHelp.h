#pragma once

#include "engine/base/AffineTransform.h"
#include "engine/base/Geometry.h"

namespace Kelvra::KvArmature {

class Node;

// Conversions between transform records and affine transforms, and a record made relative to a
// parent's. The operations share static scratch values: render thread only, not reentrant.
class TransformHelp {
public:
    TransformHelp() = default;

    // Fills `matrix` from the record: a = scaleX·cos skewY, b = scaleX·sin skewY,
    // c = scaleY·sin skewX, d = scaleY·cos skewX, tx = x, ty = y.
    static void nodeToMatrix(const Node* node, engine::AffineTransform& matrix);
    // Sets the record's position, skews and scales from `matrix`; z, tweenRotate and the colours
    // are not touched. Scales come back positive.
    static void matrixToNode(const engine::AffineTransform& matrix, Node* node);
    // Replaces `node`'s position, skews and scales by their values in `parent`'s space.
    static void transformFromParent(Node* node, const Node* parent);

    static engine::AffineTransform helpMatrix1;
    static engine::AffineTransform helpMatrix2;
    static engine::Point helpPoint1;
    static engine::Point helpPoint2;
};

} // namespace Kelvra::KvArmature
