/*
 * Holds one process-wide scale; the setter's test also turns away NaN.
 */
#include "engine/render/ContentScale.h"

namespace engine {

namespace {
float g_contentScaleFactor = 1.0f;
}

float getContentScaleFactor() { return g_contentScaleFactor; }

void setContentScaleFactor(float scale) {
    if (scale > 0) g_contentScaleFactor = scale;
}

} // namespace engine
