// The main of the game's tests with a Java VM: one VM and one script engine library per process.
// The script library is shut down before the process exits, as it must be.
#include "tests/platform/JvmTestEnvironment.h"

#include "engine/script/ScriptVm.h"

#include <gtest/gtest.h>

namespace {

class ScriptVmEnvironment : public ::testing::Environment {
public:
    void SetUp() override { ASSERT_TRUE(engine::ScriptVm::initialise()); }
    void TearDown() override { engine::ScriptVm::shutDown(); }
};

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new vorlap::test::JvmTestEnvironment());
    ::testing::AddGlobalTestEnvironment(new ScriptVmEnvironment());
    return RUN_ALL_TESTS();
}
