#include "Classes/DesignResolution.h"

namespace vorlap {

namespace {
// The design height in points at a content scale factor of 1.
constexpr float kDesignHeight = 640.0f;
} // namespace

engine::Size designResolutionFor(const engine::Size& frame, float contentScaleFactor) {
    const float height = kDesignHeight / contentScaleFactor;
    // Two statements, so the product is rounded to single precision before the division.
    float width = height * frame.width;
    width = width / frame.height;
    return engine::Size(static_cast<float>(static_cast<int>(width)), height);
}

} // namespace vorlap
