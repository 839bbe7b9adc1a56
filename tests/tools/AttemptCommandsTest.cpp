/*
 * Runs the attempt commands on small folders built for each test and checks their exit code, their
 * output and their error text. Most tests encode an ExamData record, write the bytes under an
 * attempt file's name and call show or check, which collect both streams into a CommandRun. The
 * later tests call the command line and the check of one file directly. The check of one file can
 * also be given the content settings and the bank, and each adds something it can compare.
 */
#include <gtest/gtest.h>

#include <sstream>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "attempt/AttemptFile.h"
#include "attempt/PageFingerprints.h"
#include "bank/BankText.h"
#include "bank/QuestionFingerprint.h"
#include "bank/QuestionParser.h"
#include "platform/io/DataDirectory.h"
#include "support/HostileFiles.h"
#include "support/TempDir.h"
#include "tools/AttemptCommands.h"

using exam::ExamData;

namespace {

// The members are given in file order: the current question, the answers, the marks, the bank
// question of each page, the key at that time, the evaluated flag and the time left. Page 3 is on
// question 767, the last one that a total of 767 allows, so the record passes at the limit.
ExamData sample() {
    return ExamData{2,   {"B", "", "A:C"}, {true, false, true}, {5, 1, 767}, {"A", "B", "C"}, true,
                    0.1f};
}

// The iterator pair keeps zero bytes, which a constructor from a plain character pointer would
// take for the end.
std::string encoded(const ExamData& record) {
    auto bytes = exam::AttemptFile::encode(record);
    return std::string(bytes.begin(), bytes.end());
}

struct CommandRun {
    int code = 0;
    std::string out;
    std::string err;
};

CommandRun show(const std::filesystem::path& file) {
    std::ostringstream out;
    std::ostringstream err;
    int code = exam::showAttempt(file, out, err);
    return {code, out.str(), err.str()};
}

// Without a total the command has no bank size from the caller; the tests below show which
// problems it then lets pass.
CommandRun check(const std::filesystem::path& dir, std::optional<std::int32_t> total,
                 bool json = false) {
    std::ostringstream out;
    std::ostringstream err;
    int code = exam::checkAttempts(dir, total, out, err, json);
    return {code, out.str(), err.str()};
}

}  // namespace

TEST(AttemptCommands, ShowPrintsTheMembersInFileOrder) {
    testing_support::TempDir dir;
    CommandRun run = show(dir.write("Exam-3", encoded(sample())));
    ASSERT_EQ(run.code, 0) << run.err;
    // ordered_json keeps the members as they stand in the text; plain json would sort them by name
    // and hide a wrong order.
    auto json = nlohmann::ordered_json::parse(run.out);
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"currentQuestion", "UserAnswers", "markQuestions",
                                              "selectQuestions", "selectAnswers", "IsEvaluated",
                                              "leftTime"}));
    EXPECT_EQ(json["UserAnswers"], nlohmann::ordered_json({"B", "", "A:C"}));
    EXPECT_EQ(json["markQuestions"], nlohmann::ordered_json({true, false, true}));
    EXPECT_EQ(json["selectQuestions"], nlohmann::ordered_json({5, 1, 767}));
    // Widened to double, 0.1f would print as 0.10000000149011612, so this holds the short form.
    // The line end straight after the number also shows that no member follows.
    EXPECT_NE(run.out.find("\"leftTime\": 0.1\n"), std::string::npos) << run.out;
    EXPECT_TRUE(run.err.empty());
}

TEST(AttemptCommands, ShowSurvivesAnswersThatAreNotUtf8) {
    ExamData record = sample();
    // The bytes FF and FE occur in no UTF-8 text, and the JSON library's dump throws on such text
    // by default. The test fails if that exception gets out.
    record.UserAnswers[0] = "\xFF\xFE";
    EXPECT_NE(exam::attemptJson(record).find("UserAnswers"), std::string::npos);
}

TEST(AttemptCommands, ShowGivesTheReadersErrorAndExitCodeOne) {
    testing_support::TempDir dir;
    for (const auto& file : {dir.write("Exam-1", "garbage"), dir.path() / "missing"}) {
        CommandRun run = show(file);
        EXPECT_EQ(run.code, 1);
        EXPECT_TRUE(run.out.empty());
        // rfind with position 0 tests for a prefix: the line starts with the program's name and
        // the file, and the reader's own words may follow.
        EXPECT_EQ(run.err.rfind("exam-tools: " + file.string(), 0), 0u) << run.err;
    }
}

TEST(AttemptCommands, CheckReportsEveryAttemptFileInNameOrder) {
    testing_support::TempDir dir;
    ExamData outOfBank = sample();
    // 800 lies above the total of 767 passed below, so the record decodes well but fails the check
    // against the bank.
    outOfBank.selectQuestions[2] = 800;
    dir.write("Practice-1", encoded(sample()));
    dir.write("Exam-2", "garbage");
    dir.write("Exam-1", encoded(outOfBank));
    // A picture and a temporary save file lie beside the attempts; neither may get a line, hence
    // the three lines expected below.
    dir.write("FeatureImage.png", "not checked");
    dir.write(".tmp-save-1-0", "not checked");

    // The files were written in another order than the names sort, so the order of the lines must
    // come from the command.
    CommandRun run = check(dir.path(), 767);
    EXPECT_EQ(run.code, 1);
    std::istringstream lines(run.out);
    std::vector<std::string> got;
    for (std::string line; std::getline(lines, line);) {
        got.push_back(line);
    }
    ASSERT_EQ(got.size(), 3u) << run.out;
    EXPECT_EQ(got[0].rfind("Exam-1: selectQuestions[2] = 800", 0), 0u) << got[0];
    EXPECT_EQ(got[1].rfind("Exam-2: ", 0), 0u);
    EXPECT_NE(got[1], "Exam-2: ok");
    EXPECT_EQ(got[2], "Practice-1: ok");

    CommandRun json = check(dir.path(), 767, true);
    EXPECT_EQ(json.code, 1);
    const auto results = nlohmann::json::parse(json.out);
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0]["file"], "Exam-1");
    EXPECT_FALSE(results[0]["ok"].get<bool>());
    EXPECT_EQ(results[2], nlohmann::json({{"file", "Practice-1"}, {"ok", true}, {"problem", ""}}));

    // With the garbage gone and no total given, question 800 in Exam-1 has no limit to break, and
    // the folder passes.
    std::filesystem::remove(dir.path() / "Exam-2");
    EXPECT_EQ(check(dir.path(), std::nullopt).code, 0);
}

// Each hostile file gets its line, and the check goes on with the next one.
TEST(AttemptCommands, CheckRefusesHostileFilesAndGoesOn) {
    using testing_support::HostileFiles;
    testing_support::TempDir dir;
    // The suffix ULL matters: 2 << 30 is 2147483648, one more than a 32-bit int can hold.
    HostileFiles::sparse(dir.path() / "Practice-1", 2ULL << 30);
    HostileFiles::write(dir.path() / "Practice-2", HostileFiles::attemptOfPages(1000000));
    // 768 pages stay below the size bound, so this file gets as far as the page count, one over
    // the bank's 767. Without a bank that comparison falls away and the file is ok.
    HostileFiles::write(dir.path() / "Practice-3", HostileFiles::attemptOfPages(768));
    dir.write("Practice-4", encoded(sample()));
    const struct {
        std::optional<std::int32_t> bank;
        std::vector<std::string> lines;
    } cases[] = {
        {767,
         {"Practice-1: " + (dir.path() / "Practice-1").string() +
              ": 2147483648 bytes, more than the 3207168 an attempt file of the bank may hold",
          "Practice-2: " + (dir.path() / "Practice-2").string() +
              ": 5000231 bytes, more than the 3207168 an attempt file of the bank may hold",
          "Practice-3: 768 pages, more than the 767 questions of the bank", "Practice-4: ok"}},
        // Without the content folder the size bound is that of the built-in bank.
        {std::nullopt,
         {"Practice-1: " + (dir.path() / "Practice-1").string() +
              ": 2147483648 bytes, more than the 3207168 an attempt file of the bank may hold",
          "Practice-2: " + (dir.path() / "Practice-2").string() +
              ": 5000231 bytes, more than the 3207168 an attempt file of the bank may hold",
          "Practice-3: ok", "Practice-4: ok"}},
    };
    for (const auto& c : cases) {
        CommandRun run = check(dir.path(), c.bank);
        std::string expected;
        for (const std::string& line : c.lines) {
            expected += line + "\n";
        }
        EXPECT_EQ(run.out, expected);
        // The code is 1 in both cases, since the first two files fail on their size with or
        // without a bank.
        EXPECT_EQ(run.code, 1);
    }
}

TEST(AttemptCommands, CheckOfAMissingFolderFailsWithoutCreatingIt) {
    testing_support::TempDir dir;
    CommandRun run = check(dir.path() / "nowhere", std::nullopt);
    EXPECT_EQ(run.code, 1);
    EXPECT_FALSE(run.err.empty());
    // Opening a data folder often creates it; a check must leave the disk as it was.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "nowhere"));
}

TEST(AttemptCommands, CommandLineEndsWithExitCodeOneOnABadFile) {
    testing_support::TempDir dir;
    auto bad = dir.write("Exam-1", "garbage").string();
    CLI::App app;
    exam::addAttemptCommands(app);
    // The command reports to the real stderr here, so it is captured. The capture has to be ended
    // by GetCapturedStderr before another can start.
    testing::internal::CaptureStderr();
    try {
        // CLI11 takes the arguments of a vector from its back, so this reads as: attempt show,
        // then the file.
        app.parse(std::vector<std::string>{bad, "show", "attempt"});
        ADD_FAILURE() << "a bad file did not fail";
    } catch (const CLI::RuntimeError& error) {
        EXPECT_EQ(error.get_exit_code(), 1);
    }
    EXPECT_NE(testing::internal::GetCapturedStderr().find(bad), std::string::npos);
}

// Pages on bank questions 5, 1, 767 made with the key A, B, C; today's key (A to D in turn)
// gives A for 5 and 1 and C for 767: page 2 changed.
TEST(AttemptCommands, CheckOfOneFileListsThePagesWhoseAnswerChanged) {
    testing_support::TempDir dir;
    const auto file = dir.write("Exam-3", encoded(sample()));
    const exam::SettingsValues content;
    std::ostringstream out, err;
    EXPECT_EQ(exam::checkAttemptFile(file, content, out, err), 0) << err.str();
    // Pages count from 1 here, while selectQuestions[2] further down counts from 0 and means page
    // 3.
    EXPECT_EQ(out.str(), "Exam-3: ok\npage 2 (bank question 1): answer was B, now A\n");

    std::ostringstream plain, none;
    EXPECT_EQ(exam::checkAttemptFile(file, std::nullopt, plain, none), 0);
    EXPECT_EQ(plain.str(), "Exam-3: ok\n");  // without content, no key to compare with

    exam::SettingsValues small;
    // A bank of 100 questions makes page 3, on question 767, out of range. That problem goes to
    // the output stream, while a missing file is told on the error stream.
    small.TotalQuestionsPro = 100;
    std::ostringstream bad, badErr;
    EXPECT_EQ(exam::checkAttemptFile(file, small, bad, badErr), 1);
    EXPECT_NE(bad.str().find("Exam-3: selectQuestions[2] = 767"), std::string::npos) << bad.str();
    std::ostringstream missing, missingErr;
    EXPECT_EQ(exam::checkAttemptFile(dir.path() / "nowhere", content, missing, missingErr), 1);
    EXPECT_NE(missingErr.str().find("no such file"), std::string::npos);
}

// The page file says page 2 was answered on another question than the bank's question 2 now:
// the check says so, where before it said only "ok".
TEST(AttemptCommands, CheckOfOneFileWithTheBankListsThePagesAnsweredOnAnotherQuestion) {
    testing_support::TempDir dir;
    const auto file = dir.write(
        "Practice-1",
        encoded(ExamData{1, {"A", "B"}, {false, false}, {1, 2}, {"A", "B"}, false, 0.0f}));
    const std::vector<std::string> bank = exam::splitLines(
        "Question No : 1\nOne?\nA. a\nB. b\nAnswer : A\nQuestion No : 2\nTwo?\nA. a\nB. b\n"
        "Answer : B\nQuestion No : End\n");
    const exam::QuestionParser parser(bank);
    platform::DataDirectory data(dir.path());
    // Page 1 carries the fingerprint of question 1 as the bank has it now; page 2 carries the
    // number 1 in place of its question's, so that page alone counts as answered on another
    // question.
    const std::vector<exam::PageFingerprints::Page> pages{
        {1, exam::QuestionFingerprint::of(parser, 1)}, {2, 1}};
    ASSERT_TRUE(exam::PageFingerprints::write(data, "Practice-1", pages).ok());

    std::ostringstream out, err;
    // The stored key A, B agrees with the default key for questions 1 and 2, so no line about a
    // changed answer mixes in.
    EXPECT_EQ(exam::checkAttemptFile(file, exam::SettingsValues{}, out, err, &bank), 0);
    EXPECT_EQ(
        out.str(),
        "Practice-1: ok\npage 2 (bank question 2): answered on another question, not shown\n");
}
