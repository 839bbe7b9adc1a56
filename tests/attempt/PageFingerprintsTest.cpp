#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "attempt/AttemptArchive.h"
#include "attempt/AttemptFile.h"
#include "attempt/AttemptName.h"
#include "attempt/PageFingerprints.h"
#include "platform/io/DataDirectory.h"
#include "support/TempDir.h"

namespace exam {
namespace {

using Page = PageFingerprints::Page;

std::vector<std::uint8_t> bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

// The page file is named so that nothing that goes by the attempt words lists, numbers or
// opens it as an attempt.
TEST(PageFingerprints, ItsNameHoldsNoAttemptWord) {
    EXPECT_EQ(PageFingerprints::nameFor("Practice-3"), "practice-3.pages");
    EXPECT_EQ(PageFingerprints::nameFor("Exam-12"), "exam-12.pages");
    for (const char* attempt : {"Practice-3", "Exam-12", "ExamPractice-1"}) {
        const std::string name = PageFingerprints::nameFor(attempt);
        EXPECT_FALSE(AttemptName::kindOf(name)) << name;
        EXPECT_TRUE(PageFingerprints::isPageFileName(name)) << name;
    }
    EXPECT_FALSE(PageFingerprints::isPageFileName("Practice-3"));
    EXPECT_FALSE(PageFingerprints::isPageFileName("Practice-3.pages"));
}

// Pages without a question recorded (fingerprint 0: neither answered nor shown) take no line
// and read back as none; a file of the first version (a line per page) still reads.
TEST(PageFingerprints, ReadsBackWhatItWritesAndRefusesAnythingElse) {
    const std::vector<Page> pages{{13, 0x9f3a00c1d2e4b5a6ull}, {1, 0}, {767, ~0ull}};
    const std::string text = PageFingerprints::encode(pages);
    EXPECT_EQ(text,
              "question-fingerprints 2 3\n0 13 9f3a00c1d2e4b5a6\n2 767 ffffffffffffffff\n");
    EXPECT_EQ(*PageFingerprints::decode(text),
              (std::vector<Page>{{13, 0x9f3a00c1d2e4b5a6ull}, {0, 0}, {767, ~0ull}}));
    EXPECT_EQ(*PageFingerprints::decode("question-fingerprints 1\n13 9f3a00c1d2e4b5a6\n"),
              (std::vector<Page>{{13, 0x9f3a00c1d2e4b5a6ull}}));
    EXPECT_TRUE(PageFingerprints::decode("question-fingerprints 1\n")->empty());
    EXPECT_TRUE(PageFingerprints::decode("question-fingerprints 2 0\n")->empty());
    for (const char* bad : {"", "question-fingerprints 2\n", "question-fingerprints 2 x\n",
                            "question-fingerprints 2 2\n2 1 0123456789abcdef\n",
                            "question-fingerprints 2 2\n1 0 0123456789abcdef\n",
                            "question-fingerprints 2 2\n1 1 0123456789abcde\n",
                            "Practice\n1 0123456789abcdef\n",
                            "question-fingerprints 1\n1 0123456789abcde\n",
                            "question-fingerprints 1\n1 0123456789abcdeg\n",
                            "question-fingerprints 1\n0 0123456789abcdef\n",
                            "question-fingerprints 1\n-1 0123456789abcdef\n",
                            "question-fingerprints 1\n1  0123456789abcdef\n",
                            "question-fingerprints 1\n1 0123456789abcdef0\n",
                            "question-fingerprints 1\n0123456789abcdef\n"}) {
        EXPECT_FALSE(PageFingerprints::decode(bad).ok()) << bad;
    }
}

class PageFileTest : public ::testing::Test {
protected:
    testing_support::TempDir dir;
    platform::DataDirectory data{dir.path()};

    void put(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        ASSERT_TRUE(data.writeAtomic(name, bytes).ok());
    }
    static std::vector<std::uint8_t> attempt(const std::string& answer) {
        return AttemptFile::encode(ExamData{1, {answer}, {false}, {2}, {"B"}, false, 0.0f});
    }
};

// Only a page file of exactly the attempt's pages speaks for it: one another attempt of that
// name left (other bank questions) or a damaged one is not used.
TEST_F(PageFileTest, OnlyAFileOfTheAttemptsOwnPagesIsUsed) {
    const std::vector<std::int32_t> questions{5, 1};
    ASSERT_TRUE(
        PageFingerprints::write(data, "Practice-1", std::vector<Page>{{5, 7}, {1, 8}}).ok());
    EXPECT_EQ(*PageFingerprints::readFor(data, "Practice-1", questions),
              (std::vector<Page>{{5, 7}, {1, 8}}));
    EXPECT_FALSE(PageFingerprints::readFor(data, "Practice-1", std::vector<std::int32_t>{5, 2}));
    EXPECT_FALSE(PageFingerprints::readFor(data, "Practice-1", std::vector<std::int32_t>{5}));
    EXPECT_FALSE(PageFingerprints::readFor(data, "Practice-2", questions));
    put("practice-1.pages", bytesOf("question-fingerprints 1\n5 x\n"));
    EXPECT_FALSE(PageFingerprints::readFor(data, "Practice-1", questions));
}

// A backup takes each attempt's page file along and brings it back beside the attempt, under
// the attempt's new number when that is taken here.
TEST_F(PageFileTest, BackupAndRestoreKeepThePageFileWithItsAttempt) {
    put("Practice-1", attempt("A"));
    put("practice-1.pages", bytesOf("question-fingerprints 1\n2 00000000000000aa\n"));
    put("Exam-1", attempt("C"));  // one made before page files
    auto backup = AttemptArchive::collect(data, 10);
    ASSERT_TRUE(backup.ok());
    EXPECT_EQ(backup->files.size(), 3u);
    EXPECT_EQ(backup->attemptCount(), 2u);

    testing_support::TempDir otherDir;
    platform::DataDirectory other(otherDir.path());
    ASSERT_TRUE(other.writeAtomic("Practice-1", attempt("D")).ok());  // another attempt here
    auto restored = AttemptArchive::restore(other, backup->files, 10);
    ASSERT_TRUE(restored.ok());
    EXPECT_EQ(restored->written, (std::vector<std::string>{"Practice-2", "Exam-1"}));
    EXPECT_EQ(*other.readText("practice-2.pages"), "question-fingerprints 1\n2 00000000000000aa\n");
    EXPECT_FALSE(other.exists("practice-1.pages"));
    EXPECT_FALSE(other.exists("exam-1.pages"));

    // A page file alone, or one that does not read, refuses the backup before anything is written.
    testing_support::TempDir emptyDir;
    platform::DataDirectory empty(emptyDir.path());
    const platform::TransferFiles alone{{"exam-1.pages", bytesOf("question-fingerprints 1\n")}};
    EXPECT_FALSE(AttemptArchive::restore(empty, alone, 10).ok());
    const platform::TransferFiles damaged{{"Exam-1", attempt("A")},
                                          {"exam-1.pages", bytesOf("fingerprints\n")}};
    EXPECT_FALSE(AttemptArchive::restore(empty, damaged, 10).ok());
    EXPECT_FALSE(empty.exists("Exam-1"));
}

}  // namespace
}  // namespace exam
