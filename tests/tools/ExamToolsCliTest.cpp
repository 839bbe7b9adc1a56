/*
 * Runs the exam-tools executable as a child process and checks its exit code, standard output,
 * standard error and the files it writes. A test puts small packages, banks or saved attempts into
 * the fixture's temporary folder, passes arguments to runTools and compares the returned ToolRun
 * with exact text or parsed JSON. The exit codes form a contract: 0 is success, 1 a reported
 * problem or unreadable input, 2 a usage error, except that diff uses 1 for differing banks and so
 * 2 for missing input. The bundled content is read in place, and tests that need a changed bank
 * alter a copy in memory. Some tests run the tool repeatedly on one folder, so the order of runs
 * matters where one of them writes.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "attempt/AttemptFile.h"
#include "config/ExamConfigLoader.h"
#include "support/TempDir.h"

namespace {

using testing_support::readFile;
using testing_support::TempDir;

// The result of one run, with the two streams kept apart so that a test can require an empty
// stderr or pure JSON on stdout. An exitCode of -1 means that there was no normal exit, which
// matches none of the codes the tests expect.
struct ToolRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Makes one shell word of the text. Inside single quotes the shell expands nothing, but a single
// quote cannot be escaped there, so each one closes the quoting, adds an escaped quote and opens
// it again: it's becomes 'it'\''s'. An empty text gives '', which still counts as an argument.
std::string quoted(const std::string& text) {
    std::string q = "'";
    for (char c : text) {
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return q + "'";
}

// Runs exam-tools in `workDir` with the given arguments.
ToolRun runTools(const std::filesystem::path& workDir, const std::vector<std::string>& args) {
    // The captured streams go to a folder of their own, because workDir may be the parent of the
    // bundled content and must not gain files. The folder has to exist until both files are read
    // below.
    TempDir capture;
    // The cd happens in the child shell, so relative arguments and default folders resolve against
    // workDir while the test process keeps its own directory. With && the tool does not start if
    // the cd fails.
    std::string command = "cd " + quoted(workDir.string()) + " && " + quoted(EXAM_TOOLS_EXE);
    for (const std::string& arg : args) {
        command += " " + quoted(arg);
    }
    const auto outFile = capture.path() / "out";
    const auto errFile = capture.path() / "err";
    command += " >" + quoted(outFile.string()) + " 2>" + quoted(errFile.string());
    const int status = std::system(command.c_str());
    ToolRun run;
    // std::system returns a wait status, not an exit code, so the code must be unpacked, and it
    // has a meaning only after a normal exit.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = readFile(outFile);
    run.err = readFile(errFile);
    return run;
}

// Counts newline characters, so an unfinished last line is not counted: "a\nb" gives 1. A test
// that expects 1 therefore also requires the line to be terminated.
std::size_t lineCount(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// Tests of the default folder run in kContent.parent_path(), where the tool looks for a folder
// called "content". The macro must therefore end in that name without a trailing slash, since
// parent_path() of "x/content/" is "x/content" itself.
const std::filesystem::path kContent = EXAM_CONTENT_DIR;
// Store ids of a package ready to ship, so that lint has only the problems a test makes.
constexpr const char* kStoreIds =
    R"("StoreAppId": "org.example.exam", "StorePublisherName": "Example")";

// The key line that the bundled bank must give: its exam.json's key, as "answers" prints it.
std::string bundledKeyLine() {
    auto settings = exam::ExamConfigLoader::loadContent(kContent);
    EXPECT_TRUE(settings.ok());
    // Each answer is quoted and followed by a comma, the last one too, so a key of A and B gives
    // Answers:"A","B", and the comparison covers that final comma.
    std::string line = "Answers:";
    for (const std::string& answer : settings->QuestionAnswers) {
        line += "\"" + answer + "\",";
    }
    return line;
}

class ExamToolsCli : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so packages written by one test are
    // not seen by another. Runs within one test do share the folder.
    TempDir work;
};

// Passing no --content makes the tool find the folder from the working directory. The empty stderr
// also shows that the bundled key raises no note about a missing or stale key.
TEST_F(ExamToolsCli, AnswersPrintsTheKeyOfTheDefaultContentFolder) {
    ToolRun run = runTools(kContent.parent_path(), {"answers"});

    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find(bundledKeyLine() + "\n"), std::string::npos) << run.out;
    EXPECT_EQ(run.err, "");
}

TEST_F(ExamToolsCli, AnswersOfABankFileWithACount) {
    // The bank has one full question, closed by a bare "Question No" line, while --count asks for
    // two. The absent second one is reported but still takes an empty entry in the key, so later
    // answers would keep their positions.
    auto bank = work.write("bank.txt", "Question No : 1\nQ\nA. a\nAnswer : A\nQuestion No\n");

    ToolRun run = runTools(work.path(), {"answers", "--bank", bank.string(), "--count", "2"});

    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("Question 2: Doesn't exist "), std::string::npos);
    EXPECT_NE(run.out.find("Answers:\"A\",\"\",\n"), std::string::npos) << run.out;
}

// A new exam has no key yet, an edited one a stale key: exactly then the author needs it.
TEST_F(ExamToolsCli, AnswersWorksWithoutAKeyOrWithAStaleOne) {
    // The second answer is written "A,B" but is expected as "AB" in the key, so the expected
    // values below also cover the removal of the comma.
    const std::string bank =
        "Question No : 1\nQ\nA. a\nB. b\nAnswer : B\nQuestion No : 2\nQ\nA. a\nB. b\n"
        "Answer : A,B\nQuestion No : 3\nQ\nA. a\nAnswer : A\nQuestion No : End\n";
    work.write("new/text/Quenta.txt", bank);
    work.write("new/exam.json",
               "{\n  \"ExamName\": \"Quenta\",\n  \"TotalQuestionsPro\": 3,\n"
               "  \"ExamQuestions\": 2\n}\n");
    // This exam.json has no ExamName, yet its bank is found as text/Quenta.txt, so the test also
    // relies on that name being the default.
    work.write("stale/text/Quenta.txt", bank);
    work.write("stale/exam.json", R"({"TotalQuestionsPro": 3, "ExamQuestions": 2,
        "QuestionAnswers": ["B", "A", "A"]})");

    // This run must come before the --write run on the same folder, which gives exam.json a key
    // and so would remove the reason for the note. With --json the note goes to stderr, leaving
    // stdout parseable.
    ToolRun fresh = runTools(work.path(), {"answers", "--content", "new", "--json"});
    EXPECT_EQ(fresh.exitCode, 0) << fresh.err;
    EXPECT_EQ(fresh.out, "[\"B\",\"AB\",\"A\"]\n");
    EXPECT_NE(fresh.err.find("note: new/exam.json: QuestionAnswers: has 767 entries"),
              std::string::npos)
        << fresh.err;

    ToolRun stale = runTools(work.path(), {"answers", "--content", "stale"});
    EXPECT_EQ(stale.exitCode, 0) << stale.err;
    EXPECT_NE(stale.out.find("Answers:\"B\",\"AB\",\"A\",\n"), std::string::npos) << stale.out;
    // Questions count from 1 and the array from 0, so question 2 is compared with
    // QuestionAnswers[1]: the file has "A" where the bank gives "AB". The difference is reported
    // without changing the exit code.
    EXPECT_NE(stale.out.find("Question 2: QuestionAnswers[1] is \"A\", the bank gives \"AB\"\n"),
              std::string::npos)
        << stale.out;

    ToolRun written = runTools(work.path(), {"answers", "--content", "new", "--write"});
    EXPECT_EQ(written.exitCode, 0) << written.err;
    // The whole file is compared, because --write must leave the author's formatting alone. The
    // new member goes after the last one, which gains a comma, and the closing brace and final
    // newline stay.
    EXPECT_EQ(
        readFile(work.path() / "new/exam.json"),
        "{\n  \"ExamName\": \"Quenta\",\n  \"TotalQuestionsPro\": 3,\n"
        "  \"ExamQuestions\": 2,\n  \"QuestionAnswers\": [\n    \"B\", \"AB\", \"A\"\n  ]\n}\n");
    // Written again, only the key's value changes.
    ToolRun again = runTools(work.path(), {"answers", "--content", "stale", "--write"});
    EXPECT_EQ(again.exitCode, 0) << again.err;
    // The text around the old value survives as it was, including the eight spaces before the
    // member and the lack of a final newline. The array itself takes the same layout as in a file
    // that had no key.
    EXPECT_EQ(readFile(work.path() / "stale/exam.json"),
              "{\"TotalQuestionsPro\": 3, \"ExamQuestions\": 2,\n        \"QuestionAnswers\": [\n"
              "    \"B\", \"AB\", \"A\"\n  ]}");
}

TEST_F(ExamToolsCli, DiffComparesTwoBanksOrPackages) {
    std::string bank = readFile(kContent / "text/Quenta.txt");
    const std::string from = "Which layer of the TCP/IP model";
    // The edit touches one question only. If the bundled bank no longer held this phrase, find
    // would return npos and replace would throw, so the test would fail here rather than compare
    // two equal banks.
    bank.replace(bank.find(from), from.size(), "Which one layer of the TCP/IP model");
    work.write("new.txt", bank);

    ToolRun text = runTools(work.path(), {"diff", kContent.string(), "new.txt"});
    EXPECT_EQ(text.exitCode, 1) << text.err;  // as diff(1): the banks differ
    // rfind with position 0 can match only at the start of the text, so a result of 0 means that
    // the output begins with this prefix. The reworded question therefore has to be the first
    // thing printed.
    EXPECT_EQ(text.out.rfind("Q12: reworded (", 0), 0u) << text.out;
    EXPECT_NE(text.out.find("): Which {+one+} layer of the TCP/IP model"), std::string::npos)
        << text.out;
    // 67 unchanged and 1 reworded make up the 68 questions of the bundled bank. Adding a question
    // to it changes this line, the JSON size below and the loop limit in withoutQuestion13.
    EXPECT_NE(text.out.find("\ndiff: 67 unchanged, 0 renumbered, 1 reworded, 0 moved"),
              std::string::npos)
        << text.out;

    // A bank compared with itself exits with 0, yet the JSON still has one element per question,
    // not just the differences.
    ToolRun json = runTools(work.path(), {"diff", "new.txt", "new.txt", "--json"});
    EXPECT_EQ(json.exitCode, 0) << json.err;
    EXPECT_EQ(nlohmann::json::parse(json.out).size(), 68u);

    ToolRun missing = runTools(work.path(), {"diff", "new.txt", "none.txt"});
    EXPECT_EQ(missing.exitCode, 2);  // trouble, told from a difference
    EXPECT_EQ(missing.err, "exam-tools: bank file not found: none.txt\n");
}

// The bundled bank with question 13 withdrawn and the later ones moved up a number.
std::string withoutQuestion13() {
    std::string bank = readFile(kContent / "text/Quenta.txt");
    const std::size_t from = bank.find("Question No : 13\n");
    // Erases from the header of 13 up to the header of 14, which takes the whole block and leaves
    // the next one intact. The newline in the search text makes the number match in full.
    bank.erase(from, bank.find("Question No : 14\n") - from);
    // Going upwards, the number n - 1 is already free when header n takes it: 13 was erased, 14
    // becomes 13, then 15 becomes 14. Each header searched for thus occurs once.
    for (int n = 14; n <= 68; ++n) {
        const std::string header = "Question No : " + std::to_string(n) + "\n";
        bank.replace(bank.find(header), header.size(),
                     "Question No : " + std::to_string(n - 1) + "\n");
    }
    return bank;
}

// Before publishing a renumbered bank the author sees which saved answers would land on other
// questions: those of pages on the renumbered questions, not those before them or unanswered.
TEST_F(ExamToolsCli, DiffWithDataListsTheSavedAnswersANewBankWouldMove) {
    work.write("new.txt", withoutQuestion13());
    // Four pages show questions 12, 13, 14 and 20, with the answers C, A, none and B. Page 1 lies
    // before the withdrawn question and page 3 is unanswered, so only pages 2 and 4 can be
    // affected. The fields are set by position, so a change in the order of ExamData's members
    // must be followed here.
    const auto attempt = exam::AttemptFile::encode(exam::ExamData{1,
                                                                  {"C", "A", "", "B"},
                                                                  {false, false, false, false},
                                                                  {12, 13, 14, 20},
                                                                  {"C", "A", "B", "B"},
                                                                  false,
                                                                  0.0f});
    // The encoded attempt is copied by iterator range, so zero bytes in it do not cut the string
    // short.
    work.write("data/Practice-1", std::string(attempt.begin(), attempt.end()));
    // A file in the data folder that is no attempt. The expected "1 of 1 attempts" below shows
    // that it is left out of the count.
    work.write("data/preferences", "{}");

    ToolRun run = runTools(work.path(), {"diff", kContent.string(), "new.txt", "--data", "data"});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.out.find("removed: old Q13: "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Q13: renumbered (was Q14)"), std::string::npos) << run.out;
    // Questions 1 to 12 keep their numbers and 14 to 68 move down by one, which is 55 questions;
    // number 13 is the one removed.
    EXPECT_NE(run.out.find("\ndiff: 12 unchanged, 55 renumbered, 0 reworded, 0 moved, 0 added, "
                           "1 removed"),
              std::string::npos)
        << run.out;
    // The saved A was given to old question 13. In the new bank that number belongs to old
    // question 14, the one about the MAC address, whose text is quoted so that the author can see
    // where the answer would land.
    EXPECT_NE(run.out.find("\nPractice-1: page 2 (Q13): the answer A would show on another "
                           "question: How many bits long is an Ethernet MAC address"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("\nPractice-1: page 4 (Q20): the answer B would show on another"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.find("page 1 "), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("page 3 "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\nsaved: 2 answers in 1 of 1 attempts would show on other "
                           "questions\n"),
              std::string::npos)
        << run.out;

    ToolRun json =
        runTools(work.path(), {"diff", kContent.string(), "new.txt", "--data", "data", "--json"});
    EXPECT_EQ(json.exitCode, 1) << json.err;
    const auto saved = nlohmann::json::parse(json.out)["saved"];
    // If "saved" were absent, the lookup would give a JSON null of size 0, so the assertion stops
    // the test before the elements are indexed.
    ASSERT_EQ(saved.size(), 2u) << json.out;
    EXPECT_EQ(saved[0]["page"], 2);
    EXPECT_EQ(saved[0]["question"], 13);

    // Without a page file an attempt is taken as answered on OLD's questions.
    ToolRun same = runTools(work.path(), {"diff", "new.txt", "new.txt", "--data", "data"});
    EXPECT_EQ(same.exitCode, 0) << same.out;
    ToolRun noFolder = runTools(work.path(), {"diff", "new.txt", "new.txt", "--data", "nowhere"});
    // The two banks are equal, so the 2 comes from the missing data folder alone.
    EXPECT_EQ(noFolder.exitCode, 2);
    EXPECT_EQ(noFolder.err, "exam-tools: data folder not found: nowhere\n");
}

// Each case must end with exit code 1 and exactly one line on stderr that starts with the program
// name and contains the reason. The cases share one folder, in which no "content" is created, so
// "answers" without options fails on its default.
TEST_F(ExamToolsCli, InputFailuresExitWithOneLineReason) {
    work.write("bad/exam.json", "{ \"ExamName\": 7 }");
    // ExamName selects the bank file, so "Absent" leads to text/Absent.txt, which is not there.
    // The next package uses a name that would lead out of the text folder, and the error must
    // quote that name.
    work.write("nobank/exam.json", "{ \"ExamName\": \"Absent\" }");
    work.write("unsafe/exam.json", "{ \"ExamName\": \"../escape\" }");
    work.write("ten.vce", std::string(10, '\0'));
    struct Case {
        std::vector<std::string> args;
        std::string reason;
    };
    const Case cases[] = {
        {{"answers"}, "content folder not found: content"},
        {{"answers", "--content", "missing"}, "content folder not found: missing"},
        {{"answers", "--content", "bad"}, "ExamName: must be a string"},
        {{"answers", "--content", "nobank"}, "text resource not found: nobank/text/Absent.txt"},
        {{"answers", "--content", "unsafe"}, "\"../escape\""},
        {{"answers", "--bank", "none.txt"}, "bank file not found: none.txt"},
        {{"vce", "none.vce"}, "none.vce: file not found"},
        {{"vce", "ten.vce"}, "end of the stream"},
        {{"compare", "--content", "missing"}, "content folder not found: missing"},
        {{"compare", "--content", "nobank"}, "text resource not found"},
        {{"lint", "missing"}, "content folder not found: missing"},
    };
    for (const Case& c : cases) {
        ToolRun run = runTools(work.path(), c.args);
        // Labels a failing case with its command and last argument, as the same assertions serve
        // the whole table.
        const std::string what = c.args[0] + " " + (c.args.size() > 1 ? c.args.back() : "");
        EXPECT_EQ(run.exitCode, 1) << what;
        EXPECT_EQ(lineCount(run.err), 1u) << what << ": " << run.err;
        EXPECT_EQ(run.err.rfind("exam-tools: ", 0), 0u) << what << ": " << run.err;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << what << ": " << run.err;
    }
}

TEST_F(ExamToolsCli, VceDumpsTheValuesBeforeTheFailure) {
    // The length 10 is needed because the literal contains zero bytes, at the first of which a
    // plain C string would end. Read as little-endian 32-bit integers, the bytes give 5, then -2,
    // then two bytes too few for a third value.
    work.write("ten.vce", std::string("\x05\x00\x00\x00\xFE\xFF\xFF\xFF\x01\x02", 10));

    ToolRun run = runTools(work.path(), {"vce", "ten.vce"});

    EXPECT_EQ(run.exitCode, 1);
    // Values read before the data ran out must still reach stdout although the run fails, since
    // they show how far the reading got.
    EXPECT_EQ(run.out, "5\n-2\n");
}

TEST_F(ExamToolsCli, CompareAppendsTheReportToTheDataFolder) {
    const std::string fixture = EXAM_TEST_DATA_DIR "/tools/compare";
    // "reports" is a relative path and is not created by the test, so the tool has to resolve it
    // against its working directory and create the folder itself.
    const std::vector<std::string> args = {"compare",    "--content",   fixture,
                                           "--data-dir", "reports",     "--count",
                                           "3",          "--count-new", "5"};
    ToolRun first = runTools(work.path(), args);
    ToolRun second = runTools(work.path(), args);

    EXPECT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(first.out, "All Done!\n");
    const std::string report = readFile(work.path() / "reports" / "Halvex-Compare.txt");
    const std::string heading = "Question No : 8 ---- As is Q5\n";
    const auto firstHeading = report.find(heading);
    ASSERT_NE(firstHeading, std::string::npos);
    // The search starts one character after the first match, so it needs a second copy of the
    // heading. This is how the test sees that the second run added to the report instead of
    // replacing it.
    EXPECT_NE(report.find(heading, firstHeading + 1), std::string::npos);
}

// Banks converted from other tools write "C,A": the key holds the letters in option order, as
// a user's answer has them, each once; a drag answer stays as written.
TEST_F(ExamToolsCli, AnswersWritesAChoiceKeyInOptionOrder) {
    // One question for each rule: "C,A" is out of order and becomes "AC", "A,A" repeats a letter
    // and becomes "A", and the answer of the "Drag" question stays "BA", because there the order
    // is part of the answer.
    work.write("pkg/text/Quenta.txt",
               "Question No : 1\nQ\nA. a\nB. b\nC. c\nAnswer : C,A\nQuestion No : 2\nQ\nA. a\n"
               "B. b\nAnswer : A,A\nQuestion No : 3\nQ\nA. Drag\nAnswer : BA\nQuestion No : End\n");
    work.write("pkg/exam.json", std::string("{\"TotalQuestionsPro\": 3, \"ExamQuestions\": 2, ") +
                                    kStoreIds + "}\n");

    ToolRun run = runTools(work.path(), {"answers", "--content", "pkg", "--write"});

    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("Question 1: the answer \"CA\" is not in option order; it is read as "
                           "\"AC\"\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("Question 2: the answer \"AA\" names a letter twice; it is read as "
                           "\"A\"\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("Answers:\"AC\",\"A\",\"BA\",\n"), std::string::npos) << run.out;
    // Loading the package again through the config loader shows that the written key is valid for
    // the library as well, not just printed correctly.
    auto settings = exam::ExamConfigLoader::loadContent(work.path() / "pkg");
    ASSERT_TRUE(settings.ok());
    EXPECT_EQ(settings->QuestionAnswers, (std::vector<std::string>{"AC", "A", "BA"}));

    // Lint then only warns of the bank's order, and fails on the repeated letter.
    ToolRun lint = runTools(work.path(), {"lint", "pkg", "--json"});
    const auto report = nlohmann::json::parse(lint.out);
    EXPECT_EQ(report["warnings"], 1);
    // Finds the first problem whose message contains the given text and returns its level and line
    // as one string, or "none", so that a single comparison checks both and a missing problem
    // fails readably.
    const auto level = [&](const std::string& part) {
        for (const auto& problem : report["problems"]) {
            if (problem["problem"].get<std::string>().find(part) != std::string::npos) {
                return problem["level"].get<std::string>() + ":" +
                       std::to_string(problem["line"].get<int>());
            }
        }
        return std::string("none");
    };
    EXPECT_EQ(level("the answer \"CA\" is not in option order"), "warning:6");
    EXPECT_EQ(level("the answer \"AA\" names a letter more than once"), "error:11");
}

TEST_F(ExamToolsCli, LintPrintsOneLinePerProblemAndExitsWithOne) {
    ToolRun clean = runTools(kContent.parent_path(), {"lint"});
    EXPECT_EQ(clean.exitCode, 0) << clean.out << clean.err;
    EXPECT_EQ(lineCount(clean.out), 1u) << clean.out;
    EXPECT_EQ(clean.out.rfind("lint: ok: ", 0), 0u) << clean.out;

    // The package has four separate problems: an image that does not exist, a second question that
    // is promised but not in the bank, a screen with broken JSON, and a missing practice screen.
    work.write("broken/exam.json", std::string(R"({"TotalQuestionsPro": 2, "ExamQuestions": 1,
                                       "QuestionAnswers": ["A", "B"], )") +
                                       kStoreIds + "}");
    work.write("broken/text/Quenta.txt",
               "Question No : 1\nQ\n{Q1-1}\nA. a\nAnswer : A\nQuestion No\n");
    work.write("broken/screens/start.json", "{");
    ToolRun broken = runTools(work.path(), {"lint", "broken"});

    EXPECT_EQ(broken.exitCode, 1);
    EXPECT_EQ(broken.err, "");
    // FILE:LINE: message, the file named from the working directory; then the count.
    EXPECT_EQ(broken.out,
              "broken/text/Quenta.txt:3: question 1: question image \"Q1-1\" not found "
              "(images/Q1-1.png or .jpg)\n"
              "broken/text/Quenta.txt: question 2: no block (no line contains \"Question No : "
              "2\")\n"
              "broken/screens/start.json:1: malformed JSON: [json.exception.parse_error.101] "
              "parse error at line 1, column 2: syntax error while parsing object key - "
              "unexpected end of input; expected string literal\n"
              "broken/screens/practice.json: missing; the app opens this screen\n"
              "lint: 4 problems in broken\n");

    ToolRun json = runTools(work.path(), {"lint", "broken", "--json"});
    EXPECT_EQ(json.exitCode, 1);
    const auto report = nlohmann::json::parse(json.out);
    EXPECT_FALSE(report["ok"].get<bool>());
    ASSERT_EQ(report["problems"].size(), 4u);
    // In JSON the file is named relative to the package, without the "broken/" prefix that the
    // text output has.
    EXPECT_EQ(report["problems"][2]["file"], "screens/start.json");
    EXPECT_EQ(report["problems"][2]["line"], 1);
}

// What --render finds joins the report, its count and exit code; a package the app cannot open
// is one more line, not one per screen.
TEST_F(ExamToolsCli, LintRenderJoinsTheReport) {
    // With one question, its answer and a matching key, the bank adds no problem. The three
    // expected are the malformed start screen, the missing practice screen and the single line
    // from --render.
    work.write("broken/exam.json", std::string(R"({"TotalQuestionsPro": 1, "ExamQuestions": 1,
                                       "QuestionAnswers": ["A"], )") +
                                       kStoreIds + "}");
    work.write("broken/text/Quenta.txt", "Question No : 1\nQ\nA. a\nAnswer : A\nQuestion No\n");
    work.write("broken/screens/start.json", "{");
    ToolRun broken = runTools(work.path(), {"lint", "broken", "--render"});
    EXPECT_EQ(broken.exitCode, 1);
    EXPECT_NE(broken.out.find("\nbroken/screens/start.json: not rendered: screens/start.json: "
                              "malformed JSON"),
              std::string::npos)
        << broken.out;
    EXPECT_TRUE(broken.out.ends_with("\nlint: 3 problems in broken\n")) << broken.out;
    ToolRun json = runTools(work.path(), {"lint", "broken", "--render", "--json"});
    EXPECT_EQ(nlohmann::json::parse(json.out)["problems"].size(), 3u) << json.out;
}

TEST_F(ExamToolsCli, UsageErrorsExitWithTwoAndTheUsageLine) {
    // The cases are no command, an unknown one, a missing file argument, a count of zero, a count
    // that is no number, and one folder too many.
    for (const auto& args : std::vector<std::vector<std::string>>{{},
                                                                  {"unknown"},
                                                                  {"vce"},
                                                                  {"answers", "--count", "0"},
                                                                  {"compare", "--count", "x"},
                                                                  {"lint", "a", "b"}}) {
        ToolRun run = runTools(work.path(), args);
        const std::string which = args.empty() ? "(none)" : args.front();
        EXPECT_EQ(run.exitCode, 2) << which;
        EXPECT_EQ(run.err.rfind("exam-tools: ", 0), 0u) << which << run.err;
        // With more than one argument the usage line must name the command, as in "Usage:
        // exam-tools answers". For the shorter cases only the common beginning is checked.
        const std::string usage = "\nUsage: exam-tools" + (args.size() > 1 ? " " + which : "");
        EXPECT_NE(run.err.find(usage), std::string::npos) << which << run.err;
    }
}

TEST_F(ExamToolsCli, VersionAndHelpExitWithZero) {
    ToolRun version = runTools(work.path(), {"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out.rfind("exam-tools ", 0), 0u) << version.out;
    ToolRun help = runTools(work.path(), {"answers", "--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--json"), std::string::npos);
}

// A full disk must not pass for success.
TEST_F(ExamToolsCli, AnOutputThatCannotBeWrittenExitsWithOne) {
    // The command is built here because runTools sends stdout to a regular file. Writing to
    // /dev/full fails with "no space left" on Linux. The bundled content lints with exit code 0
    // otherwise, so the 1 expected below comes from the failed write.
    const std::string command = quoted(EXAM_TOOLS_EXE) + " lint " + quoted(kContent.string()) +
                                " >/dev/full 2>" + quoted((work.path() / "err").string());
    const int status = std::system(command.c_str());
    // The exit status may be read only after a normal exit, so this check has to stop the test
    // when it fails.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(readFile(work.path() / "err").find("cannot write to standard output"),
              std::string::npos);
}

}  // namespace
