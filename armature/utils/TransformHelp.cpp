/*
 * Converts Node records to affine matrices and back, and uses both directions to express a child
 * relative to its parent. For that, child and parent become matrices, the parent's is inverted,
 * the two are concatenated and the product is read back into the child. A null node or parent
 * makes a call return without changing anything.
 */
#include "armature/utils/TransformHelp.h"

#include "armature/datas/Node.h"

#include <cmath>

namespace Kelvra::KvArmature {

engine::AffineTransform TransformHelp::helpMatrix1;
engine::AffineTransform TransformHelp::helpMatrix2;
engine::Point TransformHelp::helpPoint1;
engine::Point TransformHelp::helpPoint2;

namespace {

// The sine and cosine in double precision, each product stored as a float.
float times(float factor, double trigonometric) { return static_cast<float>(factor * trigonometric); }

// The inverse of `t`. A transform that cannot be inverted (a parent whose axes coincide) leaves
// the child in its own terms: the identity.
engine::AffineTransform inverse(const engine::AffineTransform& t) {
    // For a parent with scale 2 and x 10 the determinant is 4 and k is 0.25, giving scale 0.5 and
    // tx -5.
    const float determinant = t.a * t.d - t.b * t.c;
    if (determinant == 0) return engine::AffineTransform::identity();
    const float k = 1.0f / determinant;
    return engine::AffineTransform::make(t.d * k, -t.b * k, -t.c * k, t.a * k, k * (t.c * t.ty - t.d * t.tx),
                                         k * (t.b * t.tx - t.a * t.ty));
}

} // namespace

void TransformHelp::nodeToMatrix(const Node* node, engine::AffineTransform& matrix) {
    if (!node) return;
    // skewY turns the x axis and skewX the y axis, in opposite senses: a plain rotation by r has
    // skewY r and skewX -r.
    matrix.a = times(node->scaleX, std::cos(static_cast<double>(node->skewY)));
    matrix.b = times(node->scaleX, std::sin(static_cast<double>(node->skewY)));
    matrix.c = times(node->scaleY, std::sin(static_cast<double>(node->skewX)));
    matrix.d = times(node->scaleY, std::cos(static_cast<double>(node->skewX)));
    matrix.tx = node->x;
    matrix.ty = node->y;
}

void TransformHelp::matrixToNode(const engine::AffineTransform& matrix, Node* node) {
    if (!node) return;
    const engine::Point yAxis = matrix.apply(engine::Point(0, 1));
    const engine::Point xAxis = matrix.apply(engine::Point(1, 0));
    helpPoint1 = engine::Point(yAxis.x - matrix.tx, yAxis.y - matrix.ty);
    helpPoint2 = engine::Point(xAxis.x - matrix.tx, xAxis.y - matrix.ty);
    // The y axis lies at a quarter turn minus skewX. With skewX 0.3 atan2 gives about 1.27, and
    // subtracting 1.57 and negating restores 0.3.
    node->skewX = -(std::atan2(helpPoint1.y, helpPoint1.x) - 1.5707964f);
    node->skewY = std::atan2(helpPoint2.y, helpPoint2.x);
    // The root drops the sign, so a scaleX of -1 with skewY 0 comes back as 1 with a half turn in
    // skewY.
    node->scaleX = static_cast<float>(std::sqrt(static_cast<double>(matrix.a * matrix.a + matrix.b * matrix.b)));
    node->scaleY = static_cast<float>(std::sqrt(static_cast<double>(matrix.c * matrix.c + matrix.d * matrix.d)));
    node->x = matrix.tx;
    node->y = matrix.ty;
}

void TransformHelp::transformFromParent(Node* node, const Node* parent) {
    if (!node || !parent) return;
    nodeToMatrix(node, helpMatrix1);
    nodeToMatrix(parent, helpMatrix2);
    helpMatrix2 = inverse(helpMatrix2);
    helpMatrix1 = helpMatrix1.concat(helpMatrix2);
    matrixToNode(helpMatrix1, node);
}

} // namespace Kelvra::KvArmature
