/*
 * Builds a content folder in a temporary directory, boots the harness on it and gives tests short
 * calls to open, steer and inspect the practice screen. The harness starts on the first call of
 * h(), so changes to the content belong before that. open() hands the attempt name to the screen
 * through the shared Settings object, then loads the screen and lets its deferred steps finish.
 * Attempts travel as files in the harness's data directory, encoded and decoded with AttemptFile.
 */
#include "practice/PracticeScreen.h"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "attempt/AttemptFile.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "support/BankGenerator.h"

namespace testing_support {

namespace fs = std::filesystem;

namespace {

// Merges into an existing folder: files of the same name are replaced and others stay.
void copyTree(const fs::path& from, const fs::path& to) {
    fs::create_directories(to);
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

// Visits an element before its children, and children in order. This order defines the label
// numbers that reviewText takes.
void collectLabels(const platform::Element& e, std::vector<const platform::Label*>& out) {
    if (const auto* label = e.get<platform::Label>()) {
        out.push_back(label);
    }
    for (const auto& child : e.children()) {
        collectLabels(*child, out);
    }
}

}  // namespace

bool loggedStartingWith(const platform::LogCapture& log, std::string_view prefix) {
    for (const std::string& line : log.lines()) {
        if (line.starts_with(prefix)) {
            return true;
        }
    }
    return false;
}

PracticeContent::PracticeContent() {
    const fs::path app = EXAM_CONTENT_DIR;
    const fs::path& root = dir_.path();
    fs::create_directories(root / "screens");
    fs::copy_file(app / "screens/practice.json", root / "screens/practice.json");
    fs::create_directories(root / "layouts/Prefabs");
    for (const auto& entry : fs::directory_iterator(app / "layouts/Prefabs")) {
        if (entry.path().filename().string().find("_Drag") == std::string::npos) {
            fs::copy_file(entry.path(), root / "layouts/Prefabs" / entry.path().filename());
        }
    }
    fs::create_directories(root / "images");
    for (const auto& entry : fs::directory_iterator(app / "images")) {
        if (entry.path().filename().string().starts_with("icon-")) {
            fs::copy_file(entry.path(), root / "images" / entry.path().filename());
        }
    }
    // Comes last, because the fixture's files must win over app files of the same name.
    copyTree(fs::path(EXAM_TEST_DATA_DIR) / "practice", root);
}

void PracticeContent::useGeneratedExam(int questions, int examQuestions, int passScores,
                                       int totalScores) {
    BankOptions options;
    options.questions = questions;
    const GeneratedBank bank = generateBank(options);
    dir_.write("text/Gen.txt", bank.text);
    std::string key;
    // Builds the inside of a JSON array: the answers A and BD become "A", "BD". Only the first
    // goes without a comma. Answers are inserted unescaped, so they must not contain quotes or
    // backslashes.
    for (const std::string& answer : bank.answerKey) {
        key += (key.empty() ? "\"" : ", \"") + answer + "\"";
    }
    dir_.write("exam.json",
               "{\"ExamName\": \"Gen\", \"TotalQuestionsPro\": " + std::to_string(questions) +
                   ", \"ExamQuestions\": " + std::to_string(examQuestions) +
                   ", \"ExamTime\": 14400, \"TotalScores\": " + std::to_string(totalScores) +
                   ", \"PassScores\": " + std::to_string(passScores) + ", \"QuestionAnswers\": [" +
                   key + "]}");
}

exam::ExamData domainsExam() {
    // Positional values in the field order of ExamData. The page shown is 3, whose answer, at
    // index 2, is the empty one.
    return exam::ExamData{3,
                          {"AB", "B", "", "A", "C"},
                          {false, false, false, false, false},
                          {9, 2, 7, 4, 1},
                          {"AB", "BD", "A", "A", "B"},
                          false,
                          30.0f};
}

void PracticeContent::addDomains(int lateFirst) {
    const auto file = dir_.path() / "exam.json";
    std::string json = readFile(file);
    // The last closing brace ends the outer object. The inserted text starts with a comma, so the
    // object must already have a member. With lateFirst 4 the second domain reads "Questions": [4,
    // 9].
    const auto brace = json.rfind('}');
    json.insert(brace, R"(, "Domains": [{"Name": "Early", "Questions": [1, 3]},
                                        {"Name": "Late", "Questions": [)" +
                           std::to_string(lateFirst) + ", 9]}]");
    // The file is read in full above, since opening it here empties it. The temporary stream
    // closes at the end of the statement, so the text is on disk on return.
    std::ofstream(file) << json;
}

void PracticeContent::useAdverts() {
    copyTree(fs::path(EXAM_CONTENT_DIR) / "ads", dir_.path() / "ads");
    // Replaces the start screen but keeps the Settings component, which settings() needs. The
    // harness boots on this screen, so call this before the first h().
    dir_.write("screens/start.json", R"({"name": "Start", "children": [
        {"name": "Settings", "components": [{"type": "Settings"}]},
        {"name": "AdControl", "components": [{"type": "AdControl"}]},
        {"name": "StartLabel", "components": [{"type": "Label", "text": "start"}]}]})");
}

// Only stores the options. The harness isn't booted yet, which leaves a test time to change
// content().
PracticeScreen::PracticeScreen(int width, int height, bool realFont, float density)
    : width_(width), height_(height), density_(density), realFont_(realFont) {}

Harness& PracticeScreen::h() {
    if (!harness_) {
        HarnessOptions options;
        options.contentDir = content_.path();
        options.width = width_;
        options.height = height_;
        options.density = density_;
        options.realFont = realFont_;
        harness_ = std::make_unique<Harness>(options);
        // A failed boot is recorded without leaving the function, because a reference has to be
        // returned.
        EXPECT_TRUE(harness_->opened().ok()) << harness_->opened().message();
    }
    return *harness_;
}

void PracticeScreen::open(const std::string& startFileName) {
    Harness& harness = h();
    exam::Settings& s = settings();
    // Set before the screen is loaded, as this is how it learns which attempt to open. Any name
    // but the two new ones counts as a saved file.
    s.startFileName = startFileName;
    s.isNewExam = startFileName == "NewPractice" || startFileName == "NewExam";
    s.isExamStart = false;
    // On failure this leaves open() only; the calling test carries on.
    ASSERT_TRUE(harness.runtime().loadScreen("practice").ok());
    harness.frames(1);
    settle();
}

exam::GameControl& PracticeScreen::game() {
    exam::GameControl* control = exam::GameControl::control;
    if (control == nullptr) {
        ADD_FAILURE() << "no practice screen is running";
        // There is no object to return a reference to, so the whole test program ends here, not
        // just the one test.
        std::abort();
    }
    return *control;
}

exam::Settings& PracticeScreen::settings() {
    // Boots the harness if needed, since the Settings object comes from the start screen.
    h();
    exam::Settings* control = exam::Settings::control;
    if (control == nullptr) {
        ADD_FAILURE() << "no Settings on the start screen";
        std::abort();
    }
    return *control;
}

exam::ExamData PracticeScreen::saved(const std::string& fileName) {
    std::ifstream in(h().dataDir() / fileName, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration. A file that
    // can't be opened gives no bytes, which are passed to the decoder like any others.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    auto decoded = exam::AttemptFile::decode(bytes);
    EXPECT_TRUE(decoded.ok()) << fileName << ": " << (decoded.ok() ? "" : decoded.error().message);
    // After a failed decode the test goes on with an empty attempt, so later comparisons may fail
    // as well.
    return decoded.ok() ? *decoded : exam::ExamData{};
}

exam::ExamData PracticeScreen::newPracticeLeftUnsaved() {
    open("NewPractice");
    EXPECT_TRUE(h().tap("OpenSettings"));
    EXPECT_TRUE(h().tap("GoToStartNoSave"));
    h().frames(2);
    // The name holds only if no practice exists yet. The file can be read although the attempt was
    // left without saving, because it is written when the attempt is created.
    return saved("Practice-1");
}

std::string PracticeScreen::fileStamp(const std::string& fileName) {
    struct stat info {};
    if (::stat((h().dataDir() / fileName).c_str(), &info) != 0) {
        return "missing";
    }
    // The inode changes when a save replaces the file, and the time when it is written in place.
    // The nanoseconds aren't padded, so compare stamps for equality only, not for order. Two
    // missing files compare equal.
    return std::to_string(info.st_ino) + ":" + std::to_string(info.st_mtim.tv_sec) + "." +
           std::to_string(info.st_mtim.tv_nsec);
}

void PracticeScreen::writeFile(const std::string& fileName, const std::string& bytes) {
    // The stream closes when the function returns, so the file is complete for the next open().
    std::ofstream out(h().dataDir() / fileName, std::ios::binary);
    out << bytes;
}

std::string PracticeScreen::reviewText(std::size_t item, std::size_t label) {
    const platform::Element* e = h().find("ReviewItem" + std::to_string(item));
    std::vector<const platform::Label*> labels;
    if (e) {
        collectLabels(*e, labels);
    }
    // A missing row or label gives a readable text for the failed comparison instead of a crash.
    return label < labels.size() ? labels[label]->text() : "<none>";
}

bool PracticeScreen::reviewMarked(std::size_t item) {
    const platform::Element* e = h().find("ReviewItem" + std::to_string(item));
    const auto* toggle = e ? e->getInChildren<platform::Toggle>(true) : nullptr;
    // False also stands for a row or toggle that isn't there, so check the row separately where
    // that matters.
    return toggle && toggle->isOn();
}

void PracticeScreen::writeAttempt(const std::string& fileName, const exam::ExamData& data) {
    const std::vector<std::uint8_t> bytes = exam::AttemptFile::encode(data);
    writeFile(fileName, std::string(bytes.begin(), bytes.end()));
}

void PracticeScreen::goTo(int page) {
    // The slider's value is the page number itself, counted from 1. The practice screen must be
    // open.
    h().find("pageProcess")->get<platform::Slider>()->setValue(static_cast<float>(page));
    settle();
}

int PracticeScreen::shownPage() {
    const auto text = h().text("QuestionCount");
    // std::atoi stops at the slash, so "3/9" gives 3. Pages start at 1, so 0 can stand for a
    // missing counter.
    return text ? std::atoi(text->c_str()) : 0;
}

}  // namespace testing_support
