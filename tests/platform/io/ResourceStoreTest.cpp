/*
 * Checks how ResourceStore turns a resource name into a file under its content folder and when it
 * gives nothing instead. Each test builds a real temporary folder, opens a store on it and starts
 * a LogCapture before the reads, so that a refused or missing name can be checked both by its
 * empty result and by its log line.
 */
#include <gtest/gtest.h>

#include "platform/io/LogCapture.h"
#include "platform/io/ResourceStore.h"
#include "support/TempDir.h"

using platform::ResourceStore;

TEST(ResourceStore, NamesThatWouldLeaveTheFolderAreRefusedAndLogged) {
    testing_support::TempDir dir;
    dir.write("text/ok.txt", "fine");
    // Lies one level above text/, where "../secret" would lead once ".txt" is added. The file
    // exists, so an empty result can't be put down to a missing one.
    dir.write("secret.txt", "no");
    ResourceStore store(dir.path());
    platform::LogCapture log;
    for (std::string_view bad : {"../secret", "/etc/passwd", "a/../../secret", "a\\b", "", "./x",
                                 "a//b", "x/"}) {
        EXPECT_FALSE(ResourceStore::isSafeName(bad)) << bad;
        EXPECT_FALSE(store.text(bad).has_value()) << bad;
    }
    // The length 4 keeps the zero byte and the x. Without it the string would end at "ok", which
    // names a real file.
    std::string withNul("ok\0x", 4);
    EXPECT_FALSE(store.text(withNul).has_value());
    // Eight names went through the loop, so at least eight lines are due; the bound leaves room
    // for more.
    EXPECT_GE(log.lines().size(), 8u);
    EXPECT_EQ(store.text("ok").value_or(""), "fine");
}

TEST(ResourceStore, MissingResourceGivesNoneAndIsLogged) {
    testing_support::TempDir dir;
    dir.write("layouts/Prefabs/Q12_DragQuestion.json", "{}");
    dir.write("images/Q7-1.jpg", "jpg");
    ResourceStore store(dir.path());
    platform::LogCapture log;
    EXPECT_FALSE(store.text("Nothing").has_value());
    EXPECT_TRUE(log.contains("Resource missing: text/Nothing.txt"));
    EXPECT_EQ(store.layout("Prefabs/Q12_DragQuestion").value_or(""), "{}");
    ASSERT_TRUE(store.picturePath("Q7-1").has_value());
    EXPECT_EQ(store.picturePath("Q7-1")->extension(), ".jpg");
}

// A link inside the package may point within it; one that leads out (a file or a folder) is
// refused as if the file were not there, and logged.
TEST(ResourceStore, LinksLeadingOutsideThePackageAreRefused) {
    testing_support::TempDir outside;
    outside.write("secret.txt", "no");
    outside.write("more/stolen.txt", "no");
    testing_support::TempDir dir;
    dir.write("text/real.txt", "yes");
    const auto text = dir.path() / "text";
    std::filesystem::create_symlink(text / "real.txt", text / "alias.txt");
    std::filesystem::create_symlink(outside.path() / "secret.txt", text / "leak.txt");
    std::filesystem::create_symlink(outside.path() / "more", text / "sub");
    ResourceStore store(dir.path());
    platform::LogCapture log;
    EXPECT_EQ(store.text("alias").value_or(""), "yes");
    EXPECT_FALSE(store.text("leak").has_value());
    // The last part, stolen.txt, is a plain file; the link is the folder above it, so testing the
    // file alone for a link would let it through.
    EXPECT_FALSE(store.text("sub/stolen").has_value());
    EXPECT_TRUE(log.contains("Resource refused: " + (text / "leak.txt").string() +
                             " leads outside the content folder"));
}
