#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "attempt/ExamData.h"
#include "platform/io/LogCapture.h"
#include "practice/GameControl.h"
#include "support/Harness.h"
#include "support/TempDir.h"

namespace testing_support {

// Whether the log holds a line that starts with the prefix.
bool loggedStartingWith(const platform::LogCapture& log, std::string_view prefix);

// A content folder for the practice screen: the screen layout and page templates of the app's
// content, its icons, and a small exam of its own (tests/data/practice) or a generated one.
class PracticeContent {
public:
    PracticeContent();
    // Replaces the fixture's exam with a generated bank of `questions` questions whose exams
    // have `examQuestions` pages and the pass mark passScores of totalScores.
    void useGeneratedExam(int questions, int examQuestions, int passScores, int totalScores);
    // Gives the fixture's exam two domains: questions 1..3 ("Early") and lateFirst..9 ("Late").
    void addDomains(int lateFirst = 4);
    // Adds the advertising controller to the start screen and the house adverts it serves.
    void useAdverts();
    const std::filesystem::path& path() const { return dir_.path(); }

private:
    TempDir dir_;
};

// An exam attempt of five pages on bank questions 9, 2, 7, 4, 1 (with addDomains: Late right,
// Early wrong, Late unanswered, Late right, Early wrong; 40 %), not evaluated. Page 3 is shown,
// so that opening the review list captures no other answer.
exam::ExamData domainsExam();

// The harness booted on a PracticeContent, on its small start screen, from which an attempt is
// opened as the start screen's launcher would open it.
class PracticeScreen {
public:
    explicit PracticeScreen(int width = 1080, int height = 1920, bool realFont = false,
                            float density = 420.0f);
    PracticeContent& content() { return content_; }
    Harness& h();
    // Opens an attempt: "NewPractice", "NewExam" or the name of a saved attempt file.
    void open(const std::string& startFileName);
    exam::GameControl& game();
    exam::Settings& settings();

    // The saved attempt of that name, decoded; fails the test when it does not read.
    exam::ExamData saved(const std::string& fileName);
    // Changes whenever the file is written again (saves replace the file).
    std::string fileStamp(const std::string& fileName);
    void writeFile(const std::string& fileName, const std::string& bytes);
    void writeAttempt(const std::string& fileName, const exam::ExamData& data);
    // Starts a new practice attempt, leaves it through the settings panel without saving and
    // gives the record of Practice-1 as created, for a test to change and write back.
    exam::ExamData newPracticeLeftUnsaved();
    // Turns to a page as a user dragging the page slider would.
    void goTo(int page);

    // The text of label k (in tree order) of review item i.
    std::string reviewText(std::size_t item, std::size_t label);
    bool reviewMarked(std::size_t item);
    // The page shown, read from the page counter ("3/9" gives 3).
    int shownPage();
    // Lets the page's deferred steps (restore, layout, reveal) run.
    void settle() { harness_->waitSeconds(0.25); }

private:
    PracticeContent content_;
    std::unique_ptr<Harness> harness_;
    int width_;
    int height_;
    float density_;
    bool realFont_;
};

}  // namespace testing_support
