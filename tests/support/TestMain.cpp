/*
 * Runs the GoogleTest suite with console logging off unless EXAM_TEST_LOG is set, even to an empty
 * value.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/io/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (std::getenv("EXAM_TEST_LOG") == nullptr) {
        platform::Log::setConsoleEnabled(false);
    }
    return RUN_ALL_TESTS();
}
