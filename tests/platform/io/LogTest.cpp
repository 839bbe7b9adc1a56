/*
 * Checks that LogCapture holds just the lines logged after its construction, unaltered and in
 * order, and that clear empties it.
 */
#include <gtest/gtest.h>

#include "platform/io/Log.h"
#include "platform/io/LogCapture.h"

TEST(Log, CaptureSeesLinesVerbatimOnlyWhileAlive) {
    platform::Log::info("before");
    platform::LogCapture capture;
    platform::Log::info("Exist Save File");
    platform::Log::info("Questions Count:175");
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{"Exist Save File", "Questions Count:175"}));
    capture.clear();
    EXPECT_TRUE(capture.lines().empty());
}
