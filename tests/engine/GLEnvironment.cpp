// Ends the shared GL view (and its context) once every test has run, so nothing of it outlives
// the test program.
#include "engine/render/GLView.h"

#include <gtest/gtest.h>

namespace {

class GLEnvironment : public ::testing::Environment {
public:
    void TearDown() override { engine::GLView::purgeSharedOpenGLView(); }
};

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new GLEnvironment());

} // namespace
