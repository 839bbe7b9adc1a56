#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "attempt/Attempt.h"
#include "drag/AnswerTouch.h"
#include "platform/render/Geometry.h"
#include "platform/runtime/Behaviour.h"
#include "platform/ui/Handle.h"

namespace platform {
class Label;
class Slider;
}  // namespace platform

namespace exam {

class AnswerReveal;
class ExamClock;
class PageChrome;
class QuestionPage;
class ReviewList;
class ReviewRows;

// The controller of the practice screen: runs one practice or exam attempt. It holds the
// attempt (attempt(): currentQuestion, UserAnswers, ..., Load/Save and its mode), turns the
// pages, leaves the screen, evaluates, and tells when a save failed. The rest is done by the
// behaviours beside it on the same element, one concern each: the page's building
// (QuestionPage), the answer and its reveal (AnswerReveal), the review list (ReviewList), the
// exam clock (ExamClock) and what is around the page (PageChrome). Its operations of theirs
// forward to them, so that the layouts and the other screens' code call one controller.
class GameControl : public platform::BehaviourOf<GameControl>, public AnswerTouch {
public:
    static constexpr const char* kTypeName = "GameControl";
    static void describe(platform::Describer<GameControl>& d);
    static GameControl* control;

    Attempt& attempt() { return attempt_; }
    const Attempt& attempt() const { return attempt_; }
    // The attempt opened and runs on this screen (false before, and once leaving).
    bool opened() const { return opened_; }
    // Whether the current page is one of the attempt's.
    bool pageInRange() const;

    QuestionPage& page() const { return *page_; }
    AnswerReveal& reveal() const { return *reveal_; }
    ReviewList& review() const { return *review_; }
    ExamClock& clock() const { return *clock_; }
    PageChrome& chrome() const { return *chrome_; }

    // Page control flags.
    bool HasClickOption = false;
    bool IsBackFromReview = false;
    bool IsSettingOpen = false;

    // View elements of the screen that the controller itself drives.
    platform::Handle<platform::Label> Score;
    platform::Handle<platform::Label> ScoreMsg;
    platform::Handle<platform::Label> PassingScore;
    platform::Handle<platform::Label> ExamResult;
    platform::Handle<platform::Label> ExamResultMsg;
    platform::Handle<platform::Slider> pageProcess;
    platform::Handle<platform::Element> canvasQuestion;
    platform::Handle<platform::Element> canvasNavButton;
    platform::Handle<platform::Element> GameSettings;
    platform::Handle<platform::Element> Msg_TestResult;

    // Navigation.
    void changePage();
    void back();
    void forward();
    void first();
    void last();
    void GoToStart();
    void GoToStartNoSave();
    void OpenSettings();

    // Evaluation.
    void Evalute();
    void CountResult();
    // Closes the result message and the time-up message that led to it.
    void closeResult();
    bool checkIfAnswerCorrect(const std::string& userAnswer, const std::string& correctAnswer);

    // Page building (QuestionPage).
    void getQuestionData();
    void ResetLayout();
    // The option mark size for a font size, in single precision.
    static float optionMarkSize(std::int32_t fontSize);
    // The inline image size for an image's natural size, whole units.
    static platform::Vec2 inlineImageSize(platform::Vec2 natural);

    // Answers and the reveal (AnswerReveal).
    void saveUserAnswer();
    void checkUserAnswer();
    void checkDragAnswer();
    void mark();
    void answerButton();
    void showAnswer();
    void hideAnswer();
    // checkIsEvaluted, checkOption, ReLayout and showMsg_Swipt are deferred steps of
    // AnswerReveal, QuestionPage and PageChrome: each runs as its own behaviour's step.

    // The review list (ReviewList).
    void CreateReviewItems();
    void Review();
    void backFromReview();
    void countUnAnswer();
    const ReviewRows& reviewRows() const;

    // The exam clock (ExamClock).
    void setTimerText(float t);
    void examStart();
    // A timed exam is open and its clock runs (not evaluated, time left).
    bool examRunning() const;

    // Around the page (PageChrome).
    void setNavPosition();
    void showTitleUI();
    void HideTitleUI();
    void EnlargeImage(const std::string& imageName, float imageWidth, float imageHeight);
    void CloseImage();
    void ZoomInImage();
    void ZoomOutImage();
    void setFontSize();

    void answerTouched() override;

    void awake() override;
    void start() override;
    void onDestroy() override;
    // Leaving the app, or going to the background where the system may end it unwarned,
    // saves the attempt as leaving for the start screen would.
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;

    // Writes the attempt file and shows whether it was kept ("Not saved: ..." when not).
    void saveAttempt();
    // The save-failure dialog's buttons: save again (and go on leaving when that was asked),
    // or close it and stay on the page.
    void retrySave();
    void closeSaveFailed();
    // Shows the "Not saved" strip for a write of this screen that failed (errno value).
    void tellSaveFailure(int errorCode) { showSaveResult(platform::Error{"", errorCode}); }
    // Why the save on quitting failed, when it did: the app then says so and exits non-zero.
    static const std::optional<std::string>& unsavedAtQuit();

    // Shows or hides an element the layout may lack.
    static void show(const platform::Handle<platform::Element>& element, bool visible);

private:
    bool findBehaviours();
    bool openAttempt(Settings& settings, platform::DataDirectory& data);
    void showModeControls(Settings& settings);
    void startPageSteps();
    platform::Step showBuiltPage();
    void turnTo(std::int32_t page);
    void showSaveResult(const platform::Status& saved);
    void openSaveFailed(bool leaving);
    void scrollTo(const char* name, platform::Vec2 position);
    void leaveForStart();
    void leaveAttempt(bool save);

    Attempt attempt_;
    QuestionPage* page_ = nullptr;
    AnswerReveal* reveal_ = nullptr;
    ReviewList* review_ = nullptr;
    ExamClock* clock_ = nullptr;
    PageChrome* chrome_ = nullptr;
    bool opened_ = false;
    // "Not saved: ..." while the last save failed (an element of the screen, found by name).
    platform::Handle<platform::Element> saveNotice_;
    float saveNoticeHeight_ = 0.0f;  // as the screen draws it: one line's
    // The dialog that stops a leave or an evaluation whose save failed, and what it stopped.
    platform::Handle<platform::Element> saveFailed_;
    platform::Status lastSave_ = platform::Status::success();
    bool leavingAfterSave_ = false;
};

}  // namespace exam
