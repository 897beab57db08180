// One script engine per test process: the library can be set up and shut down only once. The
// shared GL view of the drawing tests ends with it.
#include "engine/render/GLView.h"
#include "engine/script/ScriptVm.h"

#include <gtest/gtest.h>

namespace {

class ScriptVmEnvironment : public ::testing::Environment {
public:
    void SetUp() override { ASSERT_TRUE(engine::ScriptVm::initialise()); }
    void TearDown() override {
        engine::ScriptVm::shutDown();
        engine::GLView::purgeSharedOpenGLView();
    }
};

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new ScriptVmEnvironment());
    return RUN_ALL_TESTS();
}
