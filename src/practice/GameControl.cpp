/*
 * Runs the practice screen from opening an attempt to leaving it. start finds the behaviours
 * beside it, loads the bank, opens the attempt, which sets opened_, and builds the first page.
 * back and forward only move the page slider, whose change runs changePage, while first and last
 * go through turnTo, which builds the page itself and moves the slider silently. An answer is
 * saved before currentQuestion changes, then the new page is built and its deferred steps are
 * started. Leaving ends in leaveForStart, which clears opened_ before it loads the start screen.
 */
#include "practice/GameControl.h"

#include <algorithm>
#include <cmath>

#include "ads/AdControl.h"
#include "bank/QuestionFingerprint.h"
#include "config/SaveFailureText.h"
#include "config/Settings.h"
#include "platform/io/DataDirectory.h"
#include "platform/io/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "practice/AnswerReveal.h"
#include "practice/ExamClock.h"
#include "practice/PageChrome.h"
#include "practice/QuestionPage.h"
#include "practice/ReviewList.h"

namespace exam {

using platform::Element;
using platform::Log;

GameControl* GameControl::control = nullptr;

void GameControl::describe(platform::Describer<GameControl>& d) {
    d.field("Score", &GameControl::Score)
        .field("ScoreMsg", &GameControl::ScoreMsg)
        .field("PassingScore", &GameControl::PassingScore)
        .field("ExamResult", &GameControl::ExamResult)
        .field("ExamResultMsg", &GameControl::ExamResultMsg)
        .field("pageProcess", &GameControl::pageProcess)
        .field("canvasQuestion", &GameControl::canvasQuestion)
        .field("canvasNavButton", &GameControl::canvasNavButton)
        .field("GameSettings", &GameControl::GameSettings)
        .field("Msg_TestResult", &GameControl::Msg_TestResult);
    // These names are how the layouts reach the operations, so a string renamed here has to be
    // renamed in the layouts too.
    d.operation("changePage", &GameControl::changePage)
        .operation("back", &GameControl::back)
        .operation("forward", &GameControl::forward)
        .operation("first", &GameControl::first)
        .operation("last", &GameControl::last)
        .operation("GoToStart", &GameControl::GoToStart)
        .operation("GoToStartNoSave", &GameControl::GoToStartNoSave)
        .operation("OpenSettings", &GameControl::OpenSettings)
        .operation("examStart", &GameControl::examStart)
        .operation("ResetLayout", &GameControl::ResetLayout)
        .operation("setFontSize", &GameControl::setFontSize)
        .operation("mark", &GameControl::mark)
        .operation("answerButton", &GameControl::answerButton)
        .operation("Review", &GameControl::Review)
        .operation("backFromReview", &GameControl::backFromReview)
        .operation("Evalute", &GameControl::Evalute)
        .operation("countUnAnswer", &GameControl::countUnAnswer)
        .operation("closeResult", &GameControl::closeResult)
        .operation("retrySave", &GameControl::retrySave)
        .operation("closeSaveFailed", &GameControl::closeSaveFailed)
        .operation("showTitleUI", &GameControl::showTitleUI)
        .operation("HideTitleUI", &GameControl::HideTitleUI)
        .operation("CloseImage", &GameControl::CloseImage)
        .operation("ZoomInImage", &GameControl::ZoomInImage)
        .operation("ZoomOutImage", &GameControl::ZoomOutImage);
}

// Reached through control only when whole: the keys, the retry bar and the other screens' code
// then find every behaviour the controller forwards to.
void GameControl::awake() {
    // A failure stays silent here and leaves control unset; start looks again, and there it is
    // reported and the screen is left.
    if (findBehaviours()) {
        control = this;
        AnswerTouch::listener = this;
    }
}

// The behaviours that do the screen's work stand on the same element; the layout names them.
bool GameControl::findBehaviours() {
    page_ = element().get<QuestionPage>();
    reveal_ = element().get<AnswerReveal>();
    review_ = element().get<ReviewList>();
    clock_ = element().get<ExamClock>();
    chrome_ = element().get<PageChrome>();
    // All five or none: nothing is attached unless each was found, because page(), reveal() and
    // the other accessors dereference these pointers unchecked.
    if (!page_ || !reveal_ || !review_ || !clock_ || !chrome_) {
        return false;
    }
    page_->attach(*this);
    reveal_->attach(*this);
    review_->attach(*this);
    clock_->attach(*this);
    chrome_->attach(*this);
    return true;
}

// Each pointer is cleared only while it still points here, so that an old screen destroyed late
// cannot unset the controller of a new one.
void GameControl::onDestroy() {
    if (control == this) {
        control = nullptr;
    }
    if (AnswerTouch::listener == this) {
        AnswerTouch::listener = nullptr;
    }
}

void GameControl::answerTouched() {
    // changePage reads this flag, so that it saves only a page whose answer was touched.
    HasClickOption = true;
}

namespace {

// Null while no ad control is set, so callers test the result.
AdControl* ads() {
    return AdControl::control;
}

}  // namespace

void GameControl::show(const platform::Handle<Element>& element, bool visible) {
    if (Element* e = element.get()) {
        e->setActive(visible);
    }
}

void GameControl::start() {
    if (!findBehaviours()) {
        Log::error(
            "The practice screen's layout lacks one of QuestionPage, AnswerReveal, ReviewList, "
            "ExamClock and PageChrome beside GameControl");
        if (Settings* settings = Settings::control) {
            settings->startNotice = "Cannot open the practice screen: its layout is incomplete.";
        }
        leaveForStart();
        return;
    }
    control = this;
    platform::EventSystem& events = runtime().events();
    const int threshold = events.dragThreshold();
    // The drag threshold grows with the density: 10 at density 320 becomes 10 * 320 / 160 = 20. At
    // density 80 it would drop to 5, and the max below keeps it at 10.
    const int scaled =
        static_cast<int>(static_cast<float>(threshold) * runtime().density() / 160.0f);
    events.setDragThreshold(std::max(threshold, scaled));

    review_->showPage();
    saveNotice_ = platform::Handle<Element>(runtime().find("SaveNotice"));
    // Zero when the screen has no such element.
    saveNoticeHeight_ = saveNotice_ ? saveNotice_->size().y : 0.0f;
    show(saveNotice_, false);
    saveFailed_ = platform::Handle<Element>(runtime().find("SaveFailed"));
    show(saveFailed_, false);
    lastSave_ = platform::Status::success();
    leavingAfterSave_ = false;

    Settings* settings = Settings::control;
    auto* data = runtime().service<platform::DataDirectory>();
    if (!settings || !data) {
        Log::error("The practice screen needs the configuration and the data directory");
        leaveForStart();
        return;
    }
    Log::info(data->path().string());
    if (AdControl* ad = ads()) {
        ad->loadGoogleAd();
    }
    // The bank comes first: openAttempt asks hasBank to decide whether the attempt gets a page
    // printer.
    page_->loadBank(*settings);
    // This also hides the start message, which clock_->open shows for a new exam, so it has to run
    // before showModeControls.
    clock_->prepare(settings->ExamTime);
    show(chrome_->ImageUI, false);
    // When this is false, openAttempt has already set the notice and gone back to the start
    // screen.
    if (!openAttempt(*settings, *data)) {
        return;
    }
    showModeControls(*settings);
    chrome_->open(*settings);
    if (platform::Slider* slider = pageProcess.get()) {
        // Pages count from 1, and the range can be set only now, because QuestionsCount belongs to
        // the opened attempt.
        slider->setRange(1.0f, static_cast<float>(attempt_.QuestionsCount));
    }
    review_->CreateReviewItems();
    page_->getQuestionData();
    startPageSteps();
    if (AdControl* ad = ads()) {
        ad->showBanner();
    }
    chrome_->placeForScreen();
    if (platform::Slider* slider = pageProcess.get()) {
        // Unlike setValueWithoutNotify in turnTo, this can run changePage; with no answer touched
        // yet, that run builds the page without saving an answer.
        slider->setValue(static_cast<float>(attempt_.currentQuestion));
    }
    if (attempt_.isPractice() && settings->isNewExam) {
        chrome_->startStep(chrome_->showMsg_Swipt());
    }
}

// Opens or makes the attempt of the start name. One that does not open goes back to the start
// screen, which says why, on the list the user came from.
bool GameControl::openAttempt(Settings& settings, platform::DataDirectory& data) {
    // The settings and data, the page printer and the seed all go in before Load, the call that
    // opens the attempt or makes a new one.
    attempt_.attach(settings, data);
    if (page_->hasBank()) {
        // The printer refers to this controller, which owns attempt_, and asks for the parser at
        // each call instead of keeping one.
        attempt_.setPagePrinter([this](std::int32_t question) {
            return QuestionFingerprint::of(page_->parser(), question);
        });
    } else {
        attempt_.setPagePrinter(nullptr);  // no bank: no question to tell a page's from
    }
    if (const auto* configuration = runtime().service<ExamConfiguration>();
        configuration != nullptr && configuration->drawSeed) {
        attempt_.seed(*configuration->drawSeed);
    }
    const platform::Status loaded = attempt_.Load(settings.startFileName);
    if (loaded) {
        // Set only after a successful Load: the clock, page turning and saving test it before they
        // touch the attempt.
        opened_ = true;
        return true;
    }
    Log::error("The attempt could not be opened, back to the start screen: " + loaded.message());
    const std::string& name = settings.startFileName;
    // The reason comes from the error code. Code 0 has none to give, so for a file named x the
    // notice reads "Cannot open x: it is not a readable attempt file."
    settings.startNotice = name == Attempt::kNewPractice
                               ? "No new practice: " + SaveFailureText::reason(loaded.code()) + "."
                           : name == Attempt::kNewExam
                               ? "No new exam: " + SaveFailureText::reason(loaded.code()) + "."
                               : "Cannot open " + name + ": " +
                                     (loaded.code() != 0 ? SaveFailureText::reason(loaded.code())
                                                         : "it is not a readable attempt file") +
                                     ".";
    (attempt_.isPractice() ? settings.isFromPractice : settings.isFromExam) = true;
    leaveForStart();
    return false;
}

// The attempt's mode is known once it is open: a practice has the answer button and no clock; a
// new exam waits for the start message, a resumed one runs at once.
void GameControl::showModeControls(Settings& settings) {
    show(reveal_->AnswerButton, attempt_.isPractice());
    clock_->open(settings, attempt_.isPractice(), settings.startFileName == Attempt::kNewExam);
}

void GameControl::leaveForStart() {
    // Cleared first, so that the clock and the steps still waiting, which test it, leave the
    // attempt alone. It stays false even when the start screen fails to load.
    opened_ = false;
    if (const platform::Status s = runtime().loadScreen("start"); !s) {
        Log::error(s.message());
    }
}

// The page is drawn once, when its steps are done: the frames between would show it half laid
// out. The hold outlasts the steps by a few frames in case one of them never comes.
// Each step is its behaviour's own, so that it dies with the behaviour it works on.
void GameControl::startPageSteps() {
    constexpr double kPageStepsSeconds = 0.1;
    constexpr double kHoldMargin = 0.15;
    // The hold lasts at most 0.1 + 0.15 = 0.25 s; showBuiltPage normally ends it after 0.1 s.
    runtime().holdRender(kPageStepsSeconds + kHoldMargin);
    // The first page has no page before it: its back arrow is drawn disabled.
    Element* backArrow = canvasNavButton ? canvasNavButton->findPath("NavLeft/back") : nullptr;
    if (auto* button = backArrow ? backArrow->get<platform::Button>() : nullptr) {
        // Set again for each page built, so the arrow is enabled from page 2 on and disabled on
        // returning to page 1.
        button->setInteractable(attempt_.currentQuestion > 1);
    }
    page_->startStep(page_->checkOption());
    page_->startStep(page_->ReLayout());
    reveal_->startStep(reveal_->checkIsEvaluted());
    // Started after the others: checkIsEvaluted waits the same 0.1 s, and the answer it reveals
    // belongs in the first frame drawn.
    startStep(showBuiltPage());
}

platform::Step GameControl::showBuiltPage() {
    co_await platform::waitSeconds(0.1);
    runtime().releaseRender();
}

void GameControl::scrollTo(const char* name, platform::Vec2 position) {
    // A missing element, or one without a ScrollView, is passed over quietly.
    if (Element* e = runtime().find(name)) {
        if (auto* scroll = e->get<platform::ScrollView>()) {
            scroll->setNormalizedPosition(position);
        }
    }
}

void GameControl::changePage() {
    if (!opened_) {
        return;
    }
    Log::info("Change Page");
    reveal_->reset();
    // The slider already stands on the new page while currentQuestion still names the one being
    // left, so the answer has to be saved before currentQuestion is set below. After the review
    // list, or with no answer touched, this save is skipped.
    if (!IsBackFromReview && HasClickOption) {
        reveal_->saveUserAnswer();
    }
    IsBackFromReview = false;
    HasClickOption = false;
    if (platform::Slider* slider = pageProcess.get()) {
        // The slider value is rounded, so 2.7 gives page 3. The upper bound is at least 1 because
        // std::clamp needs low <= high; with no questions the page is 1.
        const auto page = static_cast<std::int32_t>(std::nearbyint(slider->value()));
        attempt_.currentQuestion = std::clamp(page, 1, std::max(1, attempt_.QuestionsCount));
    }
    page_->getQuestionData();
    startPageSteps();
    scrollTo("PanelQuestion", {0.0f, 1.0f});
}

void GameControl::back() {
    // Only the slider moves here; the change runs changePage, which updates currentQuestion. On
    // page 1 nothing happens.
    if (attempt_.currentQuestion > 1) {
        if (platform::Slider* slider = pageProcess.get()) {
            slider->setValue(slider->value() - 1.0f);
        }
    }
}

void GameControl::forward() {
    // Tested before the turn, so the ad comes on going forward from page 10, 20 and so on, even
    // when that page is the last and no turn follows.
    if (attempt_.currentQuestion % 10 == 0) {
        if (AdControl* ad = ads()) {
            ad->showGoogleAd();
        }
    }
    if (attempt_.currentQuestion < attempt_.QuestionsCount) {
        if (platform::Slider* slider = pageProcess.get()) {
            slider->setValue(slider->value() + 1.0f);
        }
    }
    if (AdControl* ad = ads()) {
        ad->showBanner();
    }
    chrome_->setNavPosition();
}

void GameControl::first() {
    turnTo(1);
}

void GameControl::last() {
    turnTo(attempt_.QuestionsCount);
}

// The page slider follows without running changePage, so the page is saved and built once.
void GameControl::turnTo(std::int32_t page) {
    if (!opened_) {
        return;
    }
    reveal_->reset();
    // Saved while currentQuestion still names the old page and, unlike in changePage, whether or
    // not an answer was touched.
    reveal_->saveUserAnswer();
    IsBackFromReview = false;
    attempt_.currentQuestion = page;
    page_->getQuestionData();
    startPageSteps();
    if (platform::Slider* slider = pageProcess.get()) {
        slider->setValueWithoutNotify(static_cast<float>(page));
    }
}

void GameControl::GoToStart() {
    leaveAttempt(true);
}

void GameControl::GoToStartNoSave() {
    leaveAttempt(false);
}

void GameControl::leaveAttempt(bool save) {
    if (attempt_.currentQuestion % 10 == 0) {
        if (AdControl* ad = ads()) {
            ad->showGoogleAd();
        }
    }
    // Without an open attempt there is nothing to save, and leaving goes straight on.
    if (save && opened_) {
        saveUserAnswer();
        // saveUserAnswer leaves its result in lastSave_. A failure keeps the user here only if the
        // layout has the dialog; without it there would be nothing to choose from, so leaving goes
        // on.
        if (!lastSave_.ok() && saveFailed_.get() != nullptr) {
            openSaveFailed(true);  // the user stays, and chooses: try again or leave knowingly
            return;
        }
    }
    // The user may be leaving from this very dialog, so it is closed on the way out.
    show(saveFailed_, false);
    if (Settings* settings = Settings::control) {
        (attempt_.isPractice() ? settings->isFromPractice : settings->isFromExam) = true;
    }
    leaveForStart();
}

void GameControl::OpenSettings() {
    // One operation both opens and closes the panel, so the flag has to follow what is shown.
    IsSettingOpen = !IsSettingOpen;
    show(GameSettings, IsSettingOpen);
}

bool GameControl::pageInRange() const {
    // With 60 questions, pages 1 to 60 pass while 0 and 61 do not; with no questions no page
    // passes.
    return opened_ && attempt_.currentQuestion >= 1 &&
           attempt_.currentQuestion <= attempt_.QuestionsCount;
}

}  // namespace exam
