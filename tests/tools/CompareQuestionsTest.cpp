/*
 * Runs CompareQuestions on two small fixture banks and checks the report file it leaves, its
 * public lists and the log. The store reads the fixtures, while the data directory points into a
 * temporary folder, which each test gets anew because run appends to an existing report. The last
 * tests cover the static text helpers, which need no files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/io/DataDirectory.h"
#include "platform/io/LogCapture.h"
#include "platform/io/ResourceStore.h"
#include "support/TempDir.h"
#include "tools/CompareQuestions.h"

namespace exam {
namespace {

using testing_support::readFile;
using testing_support::TempDir;

constexpr const char* kFixture = EXAM_TEST_DATA_DIR "/tools/compare";

// The report of the fixture banks with 3 current and 5 new questions.
const std::string kReport =
    "Question No : 1\n"
    "The first line of the question and its second line.\n"
    "A. one\n\nB. two\nC. three\n"
    "Answer : A, C\n"
    "The explanation.\n\n\n"
    "Question No : 2\n\n\nAnswer : \n\n"
    "Question No : 3\n"
    "Question three.\n"
    "A. yes\nB. no\n"
    "Answer : B\n"
    "Line one of the explanation.\nLine two.\n\n"
    "Question No : 4 ---- As is Q1\n"
    "New question one.\n"
    "A. one\nB. two\n"
    "Answer : B\n"
    "New explanation one.\n\n"
    "Question No : 5 ---- As is Q2\n\n\nAnswer : \n\n"
    "Question No : 6 ---- As is Q3\n\n\nAnswer : \n\n"
    "Question No : 7 ---- As is Q4\n\n\nAnswer : \n\n"
    "Question No : 8 ---- As is Q5\n"
    "New question five.\n"
    "A. five\nB. six\n"
    "Answer : D\n"
    "New explanation five.\n\n";

class CompareQuestionsTest : public ::testing::Test {
protected:
    // The report numbers both versions in one sequence: the current questions are 1 to 3, and new
    // question n is printed as 3 + n, so new question 5 appears as number 8.
    CompareQuestions::Versions smallVersions() const {
        CompareQuestions::Versions versions;
        versions.count = 3;
        versions.countNew = 5;
        return versions;
    }
    std::filesystem::path reportPath() const { return data.path() / "Halvex-Compare.txt"; }

    // The order of these members matters. They are built from top to bottom, so the folder exists
    // before dataDir takes its path, and both arguments of tool come before it. Destruction runs
    // the other way, so the folder goes after its users.
    TempDir data;
    platform::ResourceStore store{kFixture};
    platform::DataDirectory dataDir{data.path()};
    CompareQuestions tool{store, dataDir};
};

TEST_F(CompareQuestionsTest, WritesBothVersionsPieceByPiece) {
    platform::LogCapture log;

    ASSERT_TRUE(tool.run(smallVersions()).ok());

    EXPECT_EQ(readFile(reportPath()), kReport);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"All Done!"});
    // The lists count from 0, so index 4 is new question 5. The blank line between options A and B
    // is kept, and the list of new questions has five entries although 2 to 4 are blank in the
    // report.
    EXPECT_EQ(tool.CurrentAnswerList[0], "A. one\n\nB. two\nC. three\n\n");
    EXPECT_EQ(tool.CurrentExplanation[0], "The explanation.\n\n");
    EXPECT_EQ(tool.CurrentAnswer2[4], "D");
    EXPECT_EQ(tool.CurrentQuestinData2.size(), 5u);
}

TEST_F(CompareQuestionsTest, SecondRunIsAppendedToTheFirst) {
    ASSERT_TRUE(tool.run(smallVersions()).ok());
    ASSERT_TRUE(tool.run(smallVersions()).ok());

    // The report is appended to, never replaced, so two runs leave it twice in one file.
    EXPECT_EQ(readFile(reportPath()), kReport + kReport);
}

TEST_F(CompareQuestionsTest, DefaultCountsNumberTheNewVersionFrom79) {
    // Without arguments the counts are 78 and 72, far more than the fixtures hold; the rest is
    // printed blank. New question 1 gets 78 + 1 = 79, question 5 gets 83, and the last is 78 + 72
    // = 150, so 151 must not appear.
    ASSERT_TRUE(tool.run().ok());

    const std::string report = readFile(reportPath());
    EXPECT_EQ(tool.QuestionsCount, 78);
    EXPECT_EQ(tool.QuestionsCount2, 72);
    EXPECT_NE(report.find("Question No : 78\n"), std::string::npos);
    EXPECT_NE(report.find("Question No : 79 ---- As is Q1\nNew question one.\n"),
              std::string::npos);
    EXPECT_NE(report.find("Question No : 83 ---- As is Q5\nNew question five.\n"),
              std::string::npos);
    EXPECT_NE(report.find("Question No : 150 ---- As is Q72\n"), std::string::npos);
    EXPECT_EQ(report.find("Question No : 151"), std::string::npos);
}

TEST_F(CompareQuestionsTest, MissingVersionFailsBeforeAnythingIsWritten) {
    CompareQuestions::Versions versions = smallVersions();
    // The current version is still there. The run has to notice the missing second one before it
    // creates the report, and its message has to name it.
    versions.next = "Halvex-Missing";
    platform::LogCapture log;

    platform::Status status = tool.run(versions);

    EXPECT_FALSE(status.ok());
    EXPECT_NE(status.message().find("Halvex-Missing"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(reportPath()));
    EXPECT_FALSE(log.contains("All Done!"));
}

TEST_F(CompareQuestionsTest, FailedWriteEndsTheRun) {
    // A folder in the report's place cannot be opened as a file, which makes the write fail.
    std::filesystem::create_directory(reportPath());
    platform::LogCapture log;

    EXPECT_FALSE(tool.run(smallVersions()).ok());
    EXPECT_FALSE(log.contains("All Done!"));
}

TEST(CompareQuestionsText, LevenshteinDistanceAndSimilarity) {
    struct Case {
        std::string a, b;
        std::int32_t distance;
        double similarity;
    };
    // Similarity is 1 - distance / length of the longer text: flaw and lawn give 1 - 2/4 = 0.5,
    // and the pair that differs in one accented letter gives 1 - 1/5 = 0.8. Two empty texts would
    // divide by zero and count as 1.0.
    const Case cases[] = {
        {"", "", 0, 1.0},
        {"", "abc", 3, 0.0},
        {"abcd", "", 4, 0.0},
        {"same", "same", 0, 1.0},
        {"kitten", "sitting", 3, 1.0 - 3.0 / 7.0},
        {"flaw", "lawn", 2, 0.5},
        {"na\xC3\xAFve", "naive", 1, 0.8},  // one character apart, not two bytes
        {"\xE2\x82\xAC", "$", 1, 0.0},
        {"Answer", "answer", 1, 1.0 - 1.0 / 6.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CompareQuestions::Levenshtein_Distance(c.a, c.b), c.distance)
            << c.a << "|" << c.b;
        // The distance is the same in both directions; swapping the texts would reveal rows and
        // columns mixed up when the lengths differ.
        EXPECT_EQ(CompareQuestions::Levenshtein_Distance(c.b, c.a), c.distance)
            << c.b << "|" << c.a;
        EXPECT_DOUBLE_EQ(CompareQuestions::LevenshteinDistancePercent(c.a, c.b), c.similarity)
            << c.a << "|" << c.b;
    }
}

TEST(CompareQuestionsText, LowerOfThree) {
    // The smallest value stands first, second and third in turn, then all three are equal.
    EXPECT_EQ(CompareQuestions::LowerOfThree(1, 2, 3), 1);
    EXPECT_EQ(CompareQuestions::LowerOfThree(3, 1, 2), 1);
    EXPECT_EQ(CompareQuestions::LowerOfThree(3, 2, -1), -1);
    EXPECT_EQ(CompareQuestions::LowerOfThree(5, 5, 5), 5);
}

}  // namespace
}  // namespace exam
