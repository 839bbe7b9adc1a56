#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "attempt/Attempt.h"
#include "bank/QuestionParser.h"
#include "drag/AnswerTouch.h"
#include "platform/render/Geometry.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Template.h"
#include "platform/ui/Handle.h"
#include "practice/ReviewRows.h"

namespace platform {
class Label;
class Slider;
class Toggle;
class ToggleGroup;
}  // namespace platform

namespace exam {

// The controller of the practice screen: runs one practice or exam attempt. The attempt
// (currentQuestion, UserAnswers, ..., Load/Save and its mode) is attempt().
class GameControl : public platform::BehaviourOf<GameControl>, public AnswerTouch {
public:
    static constexpr const char* kTypeName = "GameControl";
    static void describe(platform::Describer<GameControl>& d);
    static GameControl* control;

    Attempt& attempt() { return attempt_; }
    const Attempt& attempt() const { return attempt_; }

    // Page control flags.
    bool HasClickOption = false;
    bool IsBackFromReview = false;
    bool isShowAnswer = false;
    bool IsSettingOpen = false;

    // The current bank question.
    // The bank's lines: views into its text, held whole in bankText_.
    std::vector<std::string_view> ExamDatabyLine;
    std::string CurrentQuestinData;
    std::string CurrentAnswerList;
    std::vector<std::string> CurrentAnswerListbyLine;
    std::string CurrentAnswer;
    std::string CurrentExplanation;
    bool IsDragQuestion = false;
    std::string UserAnswer;

    // View elements of the screen.
    platform::Handle<platform::Label> TitleText;
    platform::Handle<platform::Label> ExamTitleText;
    platform::Handle<platform::Label> Score;
    platform::Handle<platform::Label> ScoreMsg;
    platform::Handle<platform::Label> PassingScore;
    platform::Handle<platform::Label> ExamResult;
    platform::Handle<platform::Label> ExamResultMsg;
    platform::Handle<platform::Slider> fontSetting;
    platform::Handle<platform::Slider> pageProcess;
    platform::Handle<platform::Element> canvasQuestion;
    platform::Handle<platform::Element> canvasNavButton;
    platform::Handle<platform::Element> GameSettings;
    platform::Handle<platform::Element> Timer;
    platform::Handle<platform::Element> AnswerButton;
    platform::Handle<platform::Element> EvaluateButton;
    platform::Handle<platform::Element> ExamResultText;
    platform::Handle<platform::Element> ReviewTitle;
    platform::Handle<platform::Element> Msg_ExamStart;
    platform::Handle<platform::Element> Msg_TestResult;
    platform::Handle<platform::Element> Msg_TimeUp;
    platform::Handle<platform::Label> unAnsweredCountText;
    platform::Handle<platform::Element> ParentPanel;
    platform::Handle<platform::Element> ParentPanelReview;
    // The review list's rows on screen; a row bound to page index i is named "ReviewItem" + i.
    const ReviewRows& reviewRows() const { return reviewRows_; }
    platform::Handle<platform::ToggleGroup> togGroup;
    platform::Handle<platform::Label> QuestionNo;
    platform::Handle<platform::Label> QuestionCount;

    // Swipe placement, title bars and image enlargement: their elements.
    platform::Handle<platform::Element> Msg_Swipt;
    platform::Handle<platform::Element> NavLeft;
    platform::Handle<platform::Element> NavRight;
    platform::Handle<platform::Element> PanelQuestion;
    platform::Handle<platform::Element> PanelReview;
    platform::Handle<platform::Element> canvasImage;
    platform::Handle<platform::Element> EnlargeImagePanel;
    platform::Handle<platform::Element> CurrentEnlargeImage;
    platform::Handle<platform::Element> ImageUI;

    // Templates of the page, the reveal and the review list.
    platform::Template questionTextTemplate;
    platform::Template questionImageTemplate;
    platform::Template singleOptionTemplate;
    platform::Template multipleOptionTemplate;
    platform::Template answerTextTemplate;
    platform::Template answerImageTemplate;
    platform::Template correctMarkTemplate;
    platform::Template wrongMarkTemplate;
    platform::Template reviewItemTemplate;

    // Navigation.
    void changePage();
    void back();
    void forward();
    void first();
    void last();
    void GoToStart();
    void GoToStartNoSave();
    void OpenSettings();
    void examStart();

    // Page building.
    void getQuestionData();
    platform::Step checkOption();
    platform::Step ReLayout();
    void ResetLayout();
    void setFontSize();

    // Answers.
    void saveUserAnswer();
    void checkUserAnswer();
    void checkDragAnswer();
    bool checkIfAnswerCorrect(const std::string& userAnswer, const std::string& correctAnswer);
    void mark();

    // Reveal.
    void answerButton();
    void showAnswer();
    void hideAnswer();
    platform::Step checkIsEvaluted();
    platform::Step showBuiltPage();

    // Clock, review list and evaluation.
    void setTimerText(float t);
    void CreateReviewItems();
    void Review();
    void backFromReview();
    void Evalute();
    void CountResult();
    void countUnAnswer();
    // Closes the result message and the time-up message that led to it.
    void closeResult();

    // Swipe placement, title bars and image enlargement (GameControlView.cpp)
    void setNavPosition();
    platform::Step showMsg_Swipt();
    void showTitleUI();
    void HideTitleUI();
    void EnlargeImage(const std::string& imageName, float imageWidth, float imageHeight);
    void CloseImage();
    void ZoomInImage();
    void ZoomOutImage();

    // The option mark size for a font size, in single precision.
    static float optionMarkSize(std::int32_t fontSize);
    // The inline image size for an image's natural size, whole units.
    static platform::Vec2 inlineImageSize(platform::Vec2 natural);
    // An inline image size brought within the page's width (its margins kept), shape kept.
    platform::Vec2 fitPageWidth(platform::Vec2 size) const;

    void answerTouched() override;

    void awake() override;
    void start() override;
    void update(float dt) override;
    // While the exam clock runs: when its shown second changes next.
    double wakeAt(double now) const override;
    // A timed exam is open and its clock runs (not evaluated, time left).
    bool examRunning() const;
    void onDestroy() override;
    // Leaving the app, or going to the background where the system may end it unwarned,
    // saves the attempt as leaving for the start screen would.
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;

    // The save-failure dialog's buttons: save again (and go on leaving when that was asked),
    // or close it and stay on the page.
    void retrySave();
    void closeSaveFailed();
    // Shows the "Not saved" strip for a write of this screen that failed (errno value).
    void tellSaveFailure(int errorCode) { showSaveResult(platform::Error{"", errorCode}); }
    // Why the save on quitting failed, when it did: the app then says so and exits non-zero.
    static const std::optional<std::string>& unsavedAtQuit();

private:
    void showModeControls(Settings& settings);
    void startPageSteps();
    void turnTo(std::int32_t page);
    bool pageCapturable() const;
    void saveAttempt();
    void showSaveResult(const platform::Status& saved);
    void openSaveFailed(bool leaving);
    void countDown();
    void buildQuestionPieces(std::int32_t bankQuestion);
    void buildOptions();
    void buildDragLayouts(std::int32_t bankQuestion);
    void sizeOptionMarks();
    void restoreDragAnswer(const std::string& saved);
    static platform::Element* findItem(platform::Element& under, const std::string& name);
    static void placeDragItem(platform::Element& item, platform::Element& field);
    void removeTagged(std::initializer_list<const char*> tags);
    platform::Element* cloneInto(const platform::Template& from, platform::Element& parent);
    void placeInlineImage(platform::Element& element, const std::string& imageName);
    void colourAnswerLabels(bool highlight);
    void setAnswerButtonText(const std::string& text);
    void bindReviewRow(platform::Element& row, std::size_t index);
    static void setRowLabel(platform::Element& row, std::size_t labelIndex, const std::string& text,
                            const platform::Color* colour = nullptr);
    void showUserAnswerInReview();
    bool pageInRange() const;
    static void setPageLabel(platform::Element& element, const std::string& text);
    void scrollTo(const char* name, platform::Vec2 position);
    void timeUp();
    void fitPageToScreen();
    void leaveForStart();
    void leaveAttempt(bool save);
    static void show(const platform::Handle<platform::Element>& element, bool visible);

    Attempt attempt_;
    std::string bankText_;
    std::unique_ptr<QuestionParser> parser_;
    ReviewRows reviewRows_;
    // What the review list shows of the pages: the result of each page once counted (0 none,
    // 1 correct, 2 wrong), and answers read from a page's controls but not stored yet.
    std::vector<std::uint8_t> reviewResults_;
    std::unordered_map<std::size_t, std::string> reviewAnswers_;
    std::optional<platform::Color> reviewResultColour_;  // a row's result colour unevaluated
    bool opened_ = false;
    // The page whose elements are built, and whether its saved choice has been put back on
    // them: only then do its controls show its answer.
    std::int32_t builtPage_ = 0;
    bool pageRestored_ = false;
    // The exam clock in double precision; leftTime is its single-precision copy.
    double clock_ = 0.0;
    float clockCopy_ = 0.0f;
    // "Not saved: ..." while the last save failed (an element of the screen, found by name).
    platform::Handle<platform::Element> saveNotice_;
    // The dialog that stops a leave or an evaluation whose save failed, and what it stopped.
    platform::Handle<platform::Element> saveFailed_;
    platform::Status lastSave_ = platform::Status::success();
    bool leavingAfterSave_ = false;
    // The frame in which examStart ran: the clock counts from the frame after it.
    std::uint64_t examStartFrame_ = 0;
    platform::Vec2 laidOutFor_;  // the screen size the page was last fitted to
    struct Enlarged {
        std::string imageName;
        float width = 0.0f;
        float height = 0.0f;
    } enlarged_;  // the picture last enlarged, fitted again after a resize
};

}  // namespace exam
