/*
 * Checks that attempt files can be exchanged with a .NET program run under Mono, in both
 * directions. Attempts built in memory are encoded and given to the program, which prints the
 * members it read; or the members are described as text, and the program writes files for our
 * decoder. Both sides share the text form made by describe, so a mismatch shows up as a plain
 * difference between strings or records. Files and the program's log live in a temporary folder
 * owned by the fixture.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <bit>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "attempt/AttemptFile.h"
#include "attempt/RetryAttempt.h"
#include "platform/io/DataDirectory.h"
#include "support/TempDir.h"

// POSIX leaves this declaration to the program. It passes our environment on to the spawned
// process.
extern char** environ;

namespace exam {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Turns a text into "x" and two hex digits per byte, so "A" becomes "x41". The prefix keeps an
// empty text visible as "x" and apart from the word null, and hex keeps spaces and line breaks
// from splitting the line. The loop variable is unsigned because a negative char would index
// outside the digits.
std::string hexText(const std::string& text) {
    static const char* digits = "0123456789ABCDEF";
    std::string out = "x";
    for (unsigned char c : text) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// The members as AttemptInterop.cs writes and reads them.
std::string describe(const ExamData& d) {
    // The float is written as its bit pattern, so the comparison is exact and free of decimal
    // rounding: 14400.0f gives 46610000.
    char bits[16];
    std::snprintf(bits, sizeof bits, "%08X", std::bit_cast<std::uint32_t>(d.leftTime));
    std::string s = "currentQuestion=" + std::to_string(d.currentQuestion) + "\n";
    s += std::string("IsEvaluated=") + (d.IsEvaluated ? "1" : "0") + "\n";
    s += std::string("leftTime=") + bits + "\n";
    s += "pages=" + std::to_string(d.selectQuestions.size()) + "\n";
    // The four lists run in parallel and are indexed by the length of selectQuestions, so the
    // others must be at least as long. The first page from pages() gives "1 1 x42 x41": marked,
    // question 1, user answer B, correct answer A.
    for (std::size_t i = 0; i < d.selectQuestions.size(); ++i) {
        s += std::string(d.markQuestions[i] ? "1 " : "0 ") + std::to_string(d.selectQuestions[i]) +
             " " + hexText(d.UserAnswers[i]) + " " + hexText(d.selectAnswers[i]) + "\n";
    }
    return s;
}

// Binary mode on writing keeps the stream from translating line ends inside the encoded data.
void writeBytes(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

Bytes readBytes(const fs::path& path) {
    const std::string text = testing_support::readFile(path);
    return Bytes(text.begin(), text.end());
}

class AttemptInterop : public ::testing::Test {
protected:
    // A missing runtime or program makes these tests fail with instructions, not skip, so a run
    // without the interop check cannot pass unnoticed.
    void SetUp() override {
        ASSERT_TRUE(std::string(EXAM_MONO) != "" && fs::exists(EXAM_MONO))
            << "mono is not installed: run scripts/install-deps.sh (mono-runtime)";
        ASSERT_TRUE(std::string(EXAM_INTEROP_EXE) != "" && fs::exists(EXAM_INTEROP_EXE))
            << "AttemptInterop.cs was not compiled: install mono-mcs (scripts/install-deps.sh) "
               "and reconfigure";
    }

    // Runs the interop program; false with its error output in `failure` when it fails.
    bool run(std::vector<std::string> args) {
        // Works on its own copy of args, so the two entries put in front do not shift the
        // positions at which callers look up their output paths.
        args.insert(args.begin(), {EXAM_MONO, EXAM_INTEROP_EXE});
        // The pointers refer to the strings inside args, which must not change from here until the
        // spawn. The list ends with a null pointer, as posix_spawn requires.
        std::vector<char*> argv;
        for (std::string& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        const std::string log = (dir.path() / "interop.log").string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The order of the two actions counts: output goes to the log first, then the error stream
        // is made a copy of it. The other way round, errors would go to the test's own output and
        // be absent from the failure text.
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        // Evaluated from left to right: waiting makes sense only if the spawn worked, and the exit
        // code has a meaning only after a normal exit. A program killed by a signal therefore also
        // counts as failed.
        if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            failure = "interop program failed: " + testing_support::readFile(log);
            return false;
        }
        return true;
    }

    // Our files read by Mono: the members it prints must be ours.
    void expectMonoReads(const std::vector<ExamData>& cases) {
        std::vector<std::string> args{"read"};
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const fs::path in = dir.path() / ("ours-" + std::to_string(i));
            writeBytes(in, AttemptFile::encode(cases[i]));
            args.push_back(in.string());
            args.push_back((dir.path() / ("mono-read-" + std::to_string(i))).string());
        }
        ASSERT_TRUE(run(args)) << failure;
        for (std::size_t i = 0; i < cases.size(); ++i) {
            EXPECT_EQ(testing_support::readFile(args[2 + 2 * i]), describe(cases[i])) << i;
        }
    }

    // Files Mono wrote from the given members, read by our reader.
    std::vector<Bytes> monoWrites(const std::vector<std::string>& descriptions) {
        std::vector<std::string> args{"write"};
        for (std::size_t i = 0; i < descriptions.size(); ++i) {
            const fs::path in = dir.path() / ("case-" + std::to_string(i));
            // The temporary stream is closed at the end of this statement, so the text is on disk
            // before the program starts.
            std::ofstream(in) << descriptions[i];
            args.push_back(in.string());
            args.push_back((dir.path() / ("mono-" + std::to_string(i))).string());
        }
        std::vector<Bytes> files;
        // An EXPECT, because ASSERT cannot be used in a function that returns a value. After a
        // failure the loop is skipped and the list comes back empty, which callers catch by
        // checking its size.
        EXPECT_TRUE(run(args)) << failure;
        for (std::size_t i = 0; i < descriptions.size() && failure.empty(); ++i) {
            files.push_back(readBytes(args[2 + 2 * i]));
        }
        return files;
    }

    testing_support::TempDir dir;
    std::string failure;
};

// Builds count pages with a fixed pattern. Each third page has a user answer, taken one key
// further on than the correct one so that swapped lists would be noticed; each fifth page is
// marked. Question numbers start at 1.
ExamData pages(int count) {
    ExamData d;
    const char* keys[] = {"A", "B", "C", "D", "AC", "BD", "ABC"};
    for (int i = 0; i < count; ++i) {
        d.UserAnswers.emplace_back(i % 3 == 0 ? keys[(i + 1) % 7] : "");
        d.markQuestions.push_back(i % 5 == 0);
        d.selectQuestions.push_back(i + 1);
        d.selectAnswers.emplace_back(keys[i % 7]);
    }
    return d;
}

std::vector<ExamData> interopCases() {
    ExamData repeated = pages(6);
    repeated.UserAnswers = {"", "A", "", "A", "BD", ""};
    repeated.currentQuestion = 4;

    ExamData longStrings = pages(4);
    // The lengths sit on the edges of a count stored with seven bits per byte: 127 fits in one
    // byte, 128 needs two and 16384 needs three.
    longStrings.UserAnswers = {std::string(127, 'a'), std::string(128, 'b'),
                               std::string(16384, 'c'), std::string(20000, 'd')};
    longStrings.selectAnswers[3] = std::string(300, 'e');

    ExamData nonAscii = pages(3);
    nonAscii.UserAnswers = {"Größe ✓ 日本語 🎉", "é", "Größe ✓ 日本語 🎉"};
    // 101 characters but 102 bytes in UTF-8, so a length counted in characters would be wrong.
    nonAscii.selectAnswers[2] = std::string(100, 'x') + "ü";

    ExamData evaluated = pages(10);
    evaluated.IsEvaluated = true;
    evaluated.leftTime = 1234.5678f;
    evaluated.currentQuestion = 10;

    ExamData practice = pages(767);
    practice.currentQuestion = 767;

    ExamData fresh = pages(767);
    for (std::string& a : fresh.UserAnswers) {
        a.clear();
    }
    fresh.markQuestions.assign(767, false);
    fresh.currentQuestion = 1;

    ExamData exam = pages(175);
    exam.leftTime = 14400.0f;

    // Ends with a default record, which covers an attempt without any pages.
    return {repeated, longStrings, nonAscii, evaluated, practice, fresh, exam, ExamData{}};
}

TEST_F(AttemptInterop, MonoReadsOurFiles) {
    expectMonoReads(interopCases());
}

TEST_F(AttemptInterop, WeReadMonosFiles) {
    const std::vector<ExamData> cases = interopCases();
    std::vector<std::string> descriptions;
    for (const ExamData& c : cases) {
        descriptions.push_back(describe(c));
    }
    const std::vector<Bytes> files = monoWrites(descriptions);
    // Guards the indexing below when the program failed and no files came back.
    ASSERT_EQ(files.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto decoded = AttemptFile::decode(files[i]);
        ASSERT_TRUE(decoded.ok()) << i << ": " << decoded.error().message;
        EXPECT_EQ(decoded.value(), cases[i]) << i;
        // Mono numbers its objects its own way, but writes the same records: a reference for
        // each repeated text, as we do.
        EXPECT_EQ(AttemptFile::encode(cases[i]).size(), files[i].size()) << i;
    }
}

// The bare word null, without the x prefix, asks the program for a real null. The lists hold
// single nulls and runs of two, three and five, so the decoder must also keep its place: the A
// after two nulls has to land on the third page.
TEST_F(AttemptInterop, WeReadMonosNullsAsEmptyAnswers) {
    const std::string description =
        "currentQuestion=3\nIsEvaluated=0\nleftTime=00000000\npages=6\n"
        "0 1 null x41\n0 2 null null\n1 3 x41 null\n0 4 null null\n0 5 null null\n"
        "0 6 null null\n";
    const std::vector<Bytes> files = monoWrites({description});
    ASSERT_EQ(files.size(), 1u);
    const auto decoded = AttemptFile::decode(files[0]);
    ASSERT_TRUE(decoded.ok()) << decoded.error().message;
    EXPECT_EQ(decoded->UserAnswers, (std::vector<std::string>{"", "", "A", "", "", ""}));
    EXPECT_EQ(decoded->selectAnswers, (std::vector<std::string>{"A", "", "", "", "", ""}));
    EXPECT_EQ(decoded->markQuestions, (std::vector<bool>{false, false, true, false, false, false}));
}

}  // namespace
}  // namespace exam

namespace exam {
namespace {

// A retry attempt is an ordinary practice file: .NET reads it like any other.
TEST_F(AttemptInterop, MonoReadsARetryAttempt) {
    // The folder is empty at this point, which is why the first name is expected to be Practice-1.
    // The question numbers are out of order on purpose: the attempt must keep the order it was
    // given.
    platform::DataDirectory data(dir.path());
    SettingsValues settings;
    const std::vector<std::int32_t> questions{700, 3, 42};
    const auto name = RetryAttempt::create(settings, data, questions);
    ASSERT_TRUE(name.ok()) << name.error().message;
    EXPECT_EQ(name.value(), "Practice-1");
    const auto record = AttemptFile::decode(readBytes(dir.path() / "Practice-1"));
    ASSERT_TRUE(record.ok());
    EXPECT_EQ(record.value().selectQuestions, questions);
    // Encodes the decoded record again for Mono, so the program reads a fresh encoding of the
    // retry attempt and not the file on disk.
    expectMonoReads({record.value()});
}

}  // namespace
}  // namespace exam
