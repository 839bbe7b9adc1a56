/*
 * Feeds small binary files to the reader and checks the decimal lines it logs, four bytes to a
 * line. The log capture is set up before each read, because the values appear there and the
 * returned status tells just whether the file ended cleanly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/io/DataDirectory.h"
#include "platform/io/LogCapture.h"
#include "support/TempDir.h"
#include "tools/readVCE.h"

namespace exam {
namespace {

using testing_support::TempDir;

TEST(ReadVce, LogsEveryWholeValueAsASignedLittleEndianInteger) {
    TempDir dir;
    // The length is given because the zero bytes would otherwise end the string early. Low byte
    // first, 78 56 34 12 is 0x12345678 = 305419896, and 00 00 00 80 has the sign bit set, giving
    // -2147483648.
    const std::string bytes("\x01\x00\x00\x00\xFF\xFF\xFF\xFF\x00\x00\x00\x80\x78\x56\x34\x12", 16);
    auto file = dir.write("Velkor.vce", bytes);
    platform::LogCapture log;

    EXPECT_TRUE(readVCE::run(platform::DataDirectory(dir.path())).ok());
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"1", "-1", "-2147483648", "305419896"}));
}

TEST(ReadVce, TenBytesLogTwoValuesThenFailAtTheThird) {
    TempDir dir;
    auto file = dir.write("ten.vce", std::string("\x02\x00\x00\x00\x03\x00\x00\x00\x04\x00", 10));
    platform::LogCapture log;

    platform::Status status = readVCE::dump(file);

    EXPECT_FALSE(status.ok());
    EXPECT_NE(status.message().find("end of the stream"), std::string::npos) << status.message();
    // The two whole values stay logged although the read fails on the two bytes left over.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"2", "3"}));
}

TEST(ReadVce, MissingFileFailsBeforeAnythingIsLogged) {
    TempDir dir;
    platform::LogCapture log;

    platform::Status status = readVCE::run(platform::DataDirectory(dir.path()));

    EXPECT_FALSE(status.ok());
    EXPECT_NE(status.message().find("Velkor.vce: file not found"), std::string::npos);
    EXPECT_TRUE(log.lines().empty());
}

TEST(ReadVce, EmptyFileLogsNothingAndAFolderIsRefused) {
    TempDir dir;
    platform::LogCapture log;
    EXPECT_TRUE(readVCE::dump(dir.write("empty.vce", "")).ok());
    EXPECT_FALSE(readVCE::dump(dir.path()).ok());
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace exam
