/*
 * Writes a small starter package: the shared files come from a source package, the exam file, bank
 * and drag layouts from text and JSON built here. create() makes its checks on the target, name
 * and source before the first write, then copies, then writes the generated files, and returns the
 * first error it meets. The answer key, the bank text and the two drag layouts describe the same
 * three questions and must be changed together.
 */
#include "tools/NewPackage.h"

#include <fstream>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/io/ResourceStore.h"
#include "tools/AnswerKeyWriter.h"

namespace exam {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Entry i answers question i + 1, and the size sets the question counts and the total score in
// exam.json. "BA" is an ordered answer: B in Field (0), A in Field (1).
const std::vector<std::string> kKey = {"B", "AC", "BA"};

// Question pictures and drag layouts belong to the source's own questions: "Q" + a digit.
bool isQuestionFile(const fs::path& file) {
    // "Q3_DragQuestion.json" matches, "Question.json" does not, as a digit must follow the Q. The
    // length is tested first because name[1] is read.
    const std::string name = file.filename().string();
    return name.size() > 1 && name[0] == 'Q' && name[1] >= '0' && name[1] <= '9';
}

platform::Status writeFile(const fs::path& file, const std::string& text) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    // Binary mode keeps the LF line ends that the lint asks of the bank; text mode would write CR
    // LF on Windows.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing before the test flushes the buffer, so that a full disk shows up in the stream's
    // state.
    out.close();
    if (ec || !out) {
        return platform::Error{file.string() + ": cannot be written"};
    }
    return platform::Status::success();
}

// Copies the files of one folder of the source (not its sub-folders) but its question files.
platform::Status copyFolder(const fs::path& from, const fs::path& to, const std::string& folder) {
    std::error_code ec;
    if (!fs::is_directory(from / folder, ec)) {
        return platform::Error{(from / folder).string() + ": not found in the source package"};
    }
    // Makes the parent folders as well, as "layouts/Prefabs" needs.
    fs::create_directories(to / folder, ec);
    for (const auto& entry : fs::directory_iterator(from / folder, ec)) {
        if (entry.is_regular_file(ec) && !isQuestionFile(entry.path())) {
            // Without a copy option an existing target is an error, so nothing is overwritten.
            fs::copy_file(entry.path(), to / folder / entry.path().filename(), ec);
            if (ec) {
                return platform::Error{(to / folder / entry.path().filename()).string() +
                                       ": cannot be written: " + ec.message()};
            }
        }
    }
    if (ec) {
        return platform::Error{(from / folder).string() + ": cannot be listed: " + ec.message()};
    }
    return platform::Status::success();
}

json rect(int x, int y, int width, int height) {
    // nlohmann reads a braced list as an object when each entry is a pair that starts with a
    // string, and as an array otherwise. This gives {"position": [x, y], "size": [width, height]};
    // the builders below depend on the same rule, so a brace more or less changes the JSON.
    return {{"position", {x, y}}, {"size", {width, height}}};
}

// Numbers start at 0 and must have no gaps, which the lint checks. The image has the cell's
// `empty` colour, as no item lies in the field yet.
json field(int index, int x) {
    return {{"name", "Field (" + std::to_string(index) + ")"},
            {"tag", "DragField"},
            {"rect", rect(x, -30, 300, 160)},
            {"components",
             {{{"type", "Image"}, {"color", "#7C8AA0"}},
              {{"type", "DragAndDropCell"},
               {"cellType", "Swap"},
               {"unlimitedSource", false},
               {"empty", "#7C8AA0"},
               {"full", "#1D4ED8"}}}}};
}

// The element's name is the letter used in the answer; the text to read is in the child label.
// Renaming an item therefore means changing the key and the bank's answer line.
json item(const std::string& letter, const std::string& text, int x) {
    return {
        {"name", letter},
        {"rect", rect(x, 0, 280, 140)},
        {"components", {{{"type", "Image"}, {"color", "#D6E4F5"}}, {{"type", "DragAndDropItem"}}}},
        {"children",
         {{{"name", "Label"},
           {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"size", {0, 0}}}},
           {"components",
            {{{"type", "Label"},
              {"text", text},
              {"fontSize", 36},
              {"color", "#1E2430"},
              {"align", "center"},
              {"valign", "middle"}}}}}}}};
}

// The fields stand 400 apart and are 300 wide, which leaves 100 between them. Field (0) is on the
// left, under "first".
json dragQuestion() {
    json heading = {{"name", "Heading"},
                    {"rect", rect(0, 100, 800, 60)},
                    {"components",
                     {{{"type", "Label"},
                       {"text", "first                    second"},
                       {"fontSize", 40},
                       {"color", "#1E2430"},
                       {"align", "center"},
                       {"valign", "middle"}}}}};
    return {{"name", "DragQuestion"},
            {"tag", "DragQuestion"},
            {"rect", rect(0, 0, 843, 300)},
            {"children", {heading, field(0, -200), field(1, 200)}}};
}

// Both items lie in one pool cell. "Write" is A and "Plan" is B, so the right order, plan then
// write, reads BA and not simply AB.
json dragAnswers() {
    json pool = {{"name", "Pool"},
                 {"rect", rect(0, 0, 826, 184)},
                 {"components",
                  {{{"type", "Image"}, {"color", "#E8ECF2"}},
                   {{"type", "DragAndDropCell"},
                    {"cellType", "DragOnly"},
                    {"unlimitedSource", true},
                    {"empty", "#E8ECF2"},
                    {"full", "#E8ECF2"}}}},
                 {"children", {item("A", "Write", -200), item("B", "Plan", 200)}}};
    return {{"name", "DragAnswers"},
            {"tag", "DragAnswers"},
            {"rect", rect(0, 0, 843, 204)},
            {"children", {pool}}};
}

std::string examJson(const std::string& examName) {
    const json head = {{"BrandName", "Brand"},         {"ExamName", examName},
                       {"ExamFullName", "New Exam"},   {"TotalQuestionsPro", kKey.size()},
                       {"ExamQuestions", kKey.size()}, {"ExamTime", 600},
                       {"TotalScores", kKey.size()},   {"PassScores", 2},
                       {"AdsEnabled", false}};
    std::string text = "{\n";
    // A json object keeps its keys sorted by name, so the fields are written one by one to fix
    // their order. Each name listed must also be in `head`, as at() throws for one that is not.
    for (const char* name :
         {"BrandName", "ExamName", "ExamFullName", "TotalQuestionsPro", "ExamQuestions", "ExamTime",
          "TotalScores", "PassScores", "AdsEnabled"}) {
        text += "  \"" + std::string(name) + "\": " + head.at(name).dump() + ",\n";
    }
    // The key comes last and ends without a comma; the fields above each end with one.
    text += "  \"QuestionAnswers\": " + AnswerKeyWriter::keyArray(kKey) + "\n}\n";
    return text;
}

}  // namespace

// The answer lines must agree with kKey, where "A,C" is written "AC". Question 3 has a single
// option line because its real choices are the items of the drag layout; the lint still expects
// options in each block. The closing "End" header comes after the last question.
std::string NewPackage::bankText() {
    return "Question No : 1\n"
           "A single-answer question: the answer line names one option.\n"
           "Which of these is a primary colour?\n"
           "A. Green\n"
           "B. Red\n"
           "C. Orange\n"
           "D. Purple\n"
           "Answer : B\n"
           "Red, yellow and blue are the primary colours of paint.\n"
           "Question No : 2\n"
           "A multiple-answer question: the answer line names every right option.\n"
           "Which two of these are even numbers?\n"
           "A. 2\n"
           "B. 3\n"
           "C. 4\n"
           "D. 5\n"
           "Answer : A,C\n"
           "2 and 4 divide by two without a rest.\n"
           "Question No : 3\n"
           "A drag question: drag the two steps into the fields in the order in which they are "
           "done.\n"
           "A. Drag\n"
           "Answer : BA\n"
           "A text is planned (B) before it is written (A).\n"
           "Question No : End\n";
}

platform::Status NewPackage::create(const Options& options) {
    std::error_code ec;
    // An existing empty folder is accepted. This comes before any write, which is what lets the
    // message say that nothing was written.
    if (fs::exists(options.dir, ec) &&
        (!fs::is_directory(options.dir, ec) || !fs::is_empty(options.dir, ec))) {
        return platform::Error{options.dir.string() +
                               ": already exists and is not an empty folder; nothing written"};
    }
    // The name becomes the file text/NAME.txt, and a slash in it would put the bank into a
    // sub-folder.
    if (!platform::ResourceStore::isSafeName(options.examName) ||
        options.examName.find('/') != std::string::npos) {
        return platform::Error{"--name: \"" + options.examName +
                               "\" cannot name the bank; use letters and digits"};
    }
    if (!fs::is_directory(options.from, ec)) {
        return platform::Error{options.from.string() +
                               ": source package not found (name one with --from DIR)"};
    }
    // From here on an error leaves what is already copied in place, so the target is no longer
    // empty and a new attempt needs it cleared first.
    for (const char* folder : {"screens", "layouts/Prefabs", "images"}) {
        if (auto copied = copyFolder(options.from, options.dir, folder); !copied) {
            return copied;
        }
    }
    // The layouts name their colours in the source's theme.
    if (fs::is_regular_file(options.from / "theme.json", ec)) {
        fs::copy_file(options.from / "theme.json", options.dir / "theme.json", ec);
        if (ec) {
            return platform::Error{(options.dir / "theme.json").string() +
                                   ": cannot be written: " + ec.message()};
        }
    }
    const fs::path& dir = options.dir;
    // The Q3 in the two layout names ties them to the third question of the bank; moving the drag
    // question means renaming both.
    const struct {
        fs::path file;
        std::string text;
    } files[] = {
        {dir / "exam.json", examJson(options.examName)},
        {dir / "text" / (options.examName + ".txt"), bankText()},
        {dir / "layouts/Prefabs/Q3_DragQuestion.json", dragQuestion().dump(2) + "\n"},
        {dir / "layouts/Prefabs/Q3_DragAnswers.json", dragAnswers().dump(2) + "\n"},
    };
    for (const auto& [file, text] : files) {
        if (auto written = writeFile(file, text); !written) {
            return written;
        }
    }
    return platform::Status::success();
}

}  // namespace exam
