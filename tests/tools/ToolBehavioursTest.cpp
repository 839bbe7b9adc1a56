/*
 * Runs each tool as the app does, as a behaviour on a screen, and checks what it logs or writes.
 * Files go into the content folder first, then the harness boots without a screen, then the tool's
 * screen is loaded and one frame lets it work.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/io/LogCapture.h"
#include "support/Harness.h"
#include "support/TempDir.h"

namespace exam {
namespace {

using testing_support::Harness;
using testing_support::HarnessOptions;
using testing_support::TempDir;

// A screen whose one element carries the tool behaviour of that type.
std::string screenWith(const std::string& type) {
    return R"({"name": "Tools", "children": [{"name": "Tool", "components": [{"type": ")" + type +
           R"("}]}]})";
}

// Call boot() before start(), which uses the harness made there. Content has to be written before
// the boot, files for the data folder after it, as that folder is reached through the harness.
// Members are destroyed in reverse order, so the harness goes before the content folder and the
// log capture it runs with.
struct ToolScreen {
    explicit ToolScreen(const std::string& type) {
        content.write("screens/tools.json", screenWith(type));
    }
    // Boots without a screen, so that the data folder can be filled before the tool starts.
    Harness& boot() {
        HarnessOptions options;
        options.contentDir = content.path();
        options.screen.clear();
        harness = std::make_unique<Harness>(options);
        return *harness;
    }
    void start() {
        ASSERT_TRUE(harness->runtime().loadScreen("tools").ok());
        harness->frames(1);
    }

    platform::LogCapture log;
    TempDir content;
    std::unique_ptr<Harness> harness;
};

TEST(ToolBehaviours, CollectAnswersLogsTheKeyOfTheConfiguredBank) {
    ToolScreen tool("collectAnswers");
    // The total says 3 but the bank holds two questions. The third therefore gives an empty entry
    // in the key and a line of its own in the log, while the answer "B,C" is joined to "BC".
    tool.content.write("exam.json", R"({"ExamName": "Netf", "TotalQuestionsPro": 3,
        "ExamQuestions": 1, "QuestionAnswers": ["A", "A", "A"]})");
    tool.content.write("text/Netf.txt",
                       "Question No : 1\nOne?\nA. one\nB. two\nAnswer : A\nBecause.\n"
                       "Question No : 2\nTwo?\nA. x\nB. y\nC. z\nAnswer : B,C\nBecause.\n");
    tool.boot();
    tool.start();
    EXPECT_TRUE(tool.log.contains(R"(Answers:"A","BC","",)"));
    EXPECT_TRUE(tool.log.contains("Question 3: Doesn't exist " + std::string(143, '!')));
}

TEST(ToolBehaviours, ReadVceDumpsTheDataFolderFileAndReportsItsPartialEnd) {
    ToolScreen tool("readVCE");
    Harness& h = tool.boot();
    // Ten bytes make two whole values, 1 and 0xFFFFFFFE = -2, and leave two bytes over, which must
    // end in the error line.
    const char bytes[] = {1, 0, 0, 0, '\xFE', '\xFF', '\xFF', '\xFF', 7, 7};
    std::ofstream(h.dataDir() / "Velkor.vce", std::ios::binary).write(bytes, sizeof bytes);
    tool.start();
    const auto lines = tool.log.lines();
    const auto first = std::find(lines.begin(), lines.end(), "1");
    // The app may log lines of its own, so the dump is located by its first value, and both
    // asserts keep the next line from being read past the end.
    ASSERT_NE(first, lines.end());
    ASSERT_NE(first + 1, lines.end());
    EXPECT_EQ(*(first + 1), "-2");
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.rfind("readVCE: ", 0) == 0 && line.find("end of the stream") != line.npos;
    }));
}

TEST(ToolBehaviours, CompareQuestionsAppendsBothVersionsToTheReport) {
    ToolScreen tool("CompareQuestions");
    for (const char* name : {"Halvex", "Halvex-New"}) {
        const std::string file = std::string("text/") + name + ".txt";
        tool.content.write(file,
                           testing_support::readFile(EXAM_TEST_DATA_DIR "/tools/compare/" + file));
    }
    Harness& h = tool.boot();
    tool.start();
    // The banks are read from the content folder, but the report is written to the data folder.
    const std::string report = testing_support::readFile(h.dataDir() / "Halvex-Compare.txt");
    EXPECT_EQ(report.rfind("Question No : 1\n", 0), 0u);
    EXPECT_NE(report.find("Question No : 79 ---- As is Q1\nNew question one.\n"), report.npos);
    EXPECT_TRUE(tool.log.contains("All Done!"));
}

}  // namespace
}  // namespace exam
