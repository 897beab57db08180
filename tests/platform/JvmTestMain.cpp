// The main of a test program that needs the Java VM: one VM per process, made before the tests.
#include "tests/platform/JvmTestEnvironment.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new vorlap::test::JvmTestEnvironment());
    return RUN_ALL_TESTS();
}
