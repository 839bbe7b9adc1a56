// lint --render: every page of the bank and its answer, opened in the app on phone screens and
// checked for text that is cut, overlaps or breaks inside a word.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/AppRegistry.h"
#include "support/TempDir.h"
#include "tools/RenderLint.h"

namespace exam {
namespace {

using testing_support::appRegistry;

namespace fs = std::filesystem;
using testing_support::replaceIn;
using testing_support::TempDir;

std::vector<std::string> formatted(const std::vector<LintProblem>& problems) {
    std::vector<std::string> lines;
    for (const LintProblem& problem : problems) {
        lines.push_back(ContentLint::format(problem));
    }
    return lines;
}

TEST(RenderLint, NamesTheQuestionWhoseWordCannotBreakOrWhoseTextOverlaps) {
    TempDir temp;
    const fs::path dir = temp.path() / "content";
    fs::copy(EXAM_CONTENT_DIR, dir, fs::copy_options::recursive);
    const fs::path bank = dir / "text/Quenta.txt";
    replaceIn(bank, "and for choosing the path", "and for choosing the " + std::string(90, 'x'));
    replaceIn(bank, "B. 172.16.0.0/12", "B. 172.16.0.0/12/" + std::string(80, 'y'));
    // The two headings of the drag question 4 at one place.
    replaceIn(dir / "layouts/Prefabs/Q4_DragQuestion.json", "\"position\": [\n     101.5,",
              "\"position\": [\n     -59,");
    const auto lines = formatted(RenderLint(dir, appRegistry()).run({{720, 1600, 270.0f}}));
    std::string all;
    for (const std::string& line : lines) {
        all += line + "\n";
    }
    const auto has = [&](const std::string& start, const std::string& part) {
        for (const std::string& line : lines) {
            if (line.starts_with(start) && line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(has("text/Quenta.txt:1: question 1 at 720x1600: text \"",
                    "/ParentPanel/QuestionText\": the word \"xxxxxxxxxx"))
        << all;
    EXPECT_TRUE(has("text/Quenta.txt:10: question 2 at 720x1600: ", "is wider than a line")) << all;
    EXPECT_TRUE(has(
        "text/Quenta.txt:32: question 4 at 720x1600: text \"ParentPanel/DragQuestion/TcpHeading\"",
        " overlaps text \"ParentPanel/DragQuestion/UdpHeading\""))
        << all;
}

// The bundled exam renders without a geometry problem on both phones. One finding stays and is
// real: the drag item "Acknowledge" of question 45 is wider than its box on every phone.
TEST(RenderLint, TheBundledContentRendersClean) {
    const auto lines = formatted(RenderLint(EXAM_CONTENT_DIR, appRegistry()).run());
    std::string all;
    for (const std::string& line : lines) {
        all += line + "\n";
    }
    EXPECT_TRUE(lines.empty()) << all;
}

}  // namespace
}  // namespace exam
