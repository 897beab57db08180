// One script engine per test process (the library starts and ends once), and the shared GL view
// ends with the process's last test.
#include "engine/render/GLView.h"
#include "engine/script/ScriptVm.h"

#include <gtest/gtest.h>

namespace {

class ArmatureEnvironment : public ::testing::Environment {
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
    ::testing::AddGlobalTestEnvironment(new ArmatureEnvironment());
    return RUN_ALL_TESTS();
}
