#include <gtest/gtest.h>

#include <algorithm>

#include "platform/io/DataDirectory.h"
#include "platform/io/LogCapture.h"
#include "support/TempDir.h"

using platform::DataDirectory;

TEST(DataDirectory, RefusesEveryNameThatIsNotOnePathComponent) {
    testing_support::TempDir dir;
    dir.write("outside", "keep");
    DataDirectory data(dir.path() / "data");
    platform::LogCapture log;
    for (std::string_view bad : {"../outside", "/tmp/x", "a/b", "..", ".", "", "a\\b"}) {
        EXPECT_FALSE(DataDirectory::isValidName(bad)) << bad;
        EXPECT_FALSE(data.remove(bad).ok()) << bad;
        EXPECT_FALSE(data.exists(bad)) << bad;
    }
    EXPECT_FALSE(data.remove(std::string("x\0y", 3)).ok());
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "outside"));
    EXPECT_TRUE(log.contains("Data file name refused: ../outside"));
}

TEST(DataDirectory, WriteReadListAppendRemove) {
    testing_support::TempDir dir;
    DataDirectory data(dir.path());
    std::vector<std::uint8_t> bytes{1, 2, 3};
    ASSERT_TRUE(data.writeAtomic("Practice-1", bytes).ok());
    ASSERT_TRUE(data.writeAtomic("Practice-1", std::vector<std::uint8_t>{9}).ok());
    EXPECT_EQ(*data.read("Practice-1"), std::vector<std::uint8_t>{9});
    ASSERT_TRUE(data.appendText("report.txt", "a\n").ok());
    ASSERT_TRUE(data.appendText("report.txt", "b\n").ok());
    EXPECT_EQ(*data.readText("report.txt"), "a\nb\n");
    auto names = *data.list();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Practice-1", "report.txt"}));
    EXPECT_TRUE(data.remove("Practice-1").ok());
    EXPECT_FALSE(data.exists("Practice-1"));
    EXPECT_FALSE(data.remove("Practice-1").ok());
}
