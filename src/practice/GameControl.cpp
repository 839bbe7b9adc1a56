#include "practice/GameControl.h"

#include <algorithm>
#include <cmath>

#include "ads/AdControl.h"
#include "attempt/AttemptName.h"
#include "bank/BankCoverage.h"
#include "bank/BankText.h"
#include "bank/QuestionFingerprint.h"
#include "config/SaveFailureText.h"
#include "config/Settings.h"
#include "platform/io/DataDirectory.h"
#include "platform/io/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/ToggleGroup.h"

namespace exam {

using platform::Element;
using platform::Log;

GameControl* GameControl::control = nullptr;

void GameControl::describe(platform::Describer<GameControl>& d) {
    d.field("TitleText", &GameControl::TitleText)
        .field("ExamTitleText", &GameControl::ExamTitleText)
        .field("Score", &GameControl::Score)
        .field("ScoreMsg", &GameControl::ScoreMsg)
        .field("PassingScore", &GameControl::PassingScore)
        .field("ExamResult", &GameControl::ExamResult)
        .field("ExamResultMsg", &GameControl::ExamResultMsg)
        .field("fontSetting", &GameControl::fontSetting)
        .field("pageProcess", &GameControl::pageProcess)
        .field("canvasQuestion", &GameControl::canvasQuestion)
        .field("canvasNavButton", &GameControl::canvasNavButton)
        .field("GameSettings", &GameControl::GameSettings)
        .field("Timer", &GameControl::Timer)
        .field("AnswerButton", &GameControl::AnswerButton)
        .field("EvaluateButton", &GameControl::EvaluateButton)
        .field("ExamResultText", &GameControl::ExamResultText)
        .field("ReviewTitle", &GameControl::ReviewTitle)
        .field("Msg_ExamStart", &GameControl::Msg_ExamStart)
        .field("Msg_TestResult", &GameControl::Msg_TestResult)
        .field("Msg_TimeUp", &GameControl::Msg_TimeUp)
        .field("unAnsweredCountText", &GameControl::unAnsweredCountText)
        .field("ParentPanel", &GameControl::ParentPanel)
        .field("ParentPanelReview", &GameControl::ParentPanelReview)
        .field("togGroup", &GameControl::togGroup)
        .field("QuestionNo", &GameControl::QuestionNo)
        .field("QuestionCount", &GameControl::QuestionCount)
        .field("Msg_Swipt", &GameControl::Msg_Swipt)
        .field("NavLeft", &GameControl::NavLeft)
        .field("NavRight", &GameControl::NavRight)
        .field("PanelQuestion", &GameControl::PanelQuestion)
        .field("PanelReview", &GameControl::PanelReview)
        .field("canvasImage", &GameControl::canvasImage)
        .field("EnlargeImagePanel", &GameControl::EnlargeImagePanel)
        .field("CurrentEnlargeImage", &GameControl::CurrentEnlargeImage)
        .field("ImageUI", &GameControl::ImageUI)
        .field("questionTextTemplate", &GameControl::questionTextTemplate)
        .field("questionImageTemplate", &GameControl::questionImageTemplate)
        .field("singleOptionTemplate", &GameControl::singleOptionTemplate)
        .field("multipleOptionTemplate", &GameControl::multipleOptionTemplate)
        .field("answerTextTemplate", &GameControl::answerTextTemplate)
        .field("answerImageTemplate", &GameControl::answerImageTemplate)
        .field("correctMarkTemplate", &GameControl::correctMarkTemplate)
        .field("wrongMarkTemplate", &GameControl::wrongMarkTemplate)
        .field("reviewItemTemplate", &GameControl::reviewItemTemplate);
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

void GameControl::awake() {
    control = this;
    AnswerTouch::listener = this;
}

void GameControl::onDestroy() {
    if (control == this) {
        control = nullptr;
    }
    if (AnswerTouch::listener == this) {
        AnswerTouch::listener = nullptr;
    }
}

void GameControl::answerTouched() {
    HasClickOption = true;
}

namespace {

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
    control = this;
    platform::EventSystem& events = runtime().events();
    const int threshold = events.dragThreshold();
    const int scaled =
        static_cast<int>(static_cast<float>(threshold) * runtime().density() / 160.0f);
    events.setDragThreshold(std::max(threshold, scaled));

    show(canvasQuestion, true);
    show(canvasNavButton, true);
    show(EvaluateButton, false);
    show(ExamResultText, false);
    show(ReviewTitle, false);
    saveNotice_ = platform::Handle<Element>(runtime().find("SaveNotice"));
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
    parser_.reset();
    if (auto text = loadBankText(runtime().resources(), settings->ExamName)) {
        bankText_ = std::move(*text);
        ExamDatabyLine = lineViews(bankText_);
    } else {
        Log::warn("Question bank missing: " + settings->ExamName);
        ExamDatabyLine.clear();
        bankText_.clear();
    }
    parser_ = std::make_unique<QuestionParser>(ExamDatabyLine);
    if (const std::string shortfall =
            BankCoverage::shortfall(parser_->headerIndex(), settings->TotalQuestionsPro);
        !shortfall.empty()) {
        Log::warn("Question bank " + settings->ExamName + ": " + shortfall);
    }

    show(Msg_ExamStart, false);
    setTimerText(settings->ExamTime);
    show(ImageUI, false);
    attempt_.attach(*settings, *data);
    if (!ExamDatabyLine.empty()) {
        attempt_.setPagePrinter(
            [this](std::int32_t question) { return QuestionFingerprint::of(*parser_, question); });
    } else {
        attempt_.setPagePrinter(nullptr);  // no bank: no question to tell a page's from
    }
    if (const auto* configuration = runtime().service<ExamConfiguration>();
        configuration != nullptr && configuration->drawSeed) {
        attempt_.seed(*configuration->drawSeed);
    }
    if (const platform::Status loaded = attempt_.Load(settings->startFileName); !loaded) {
        Log::error("The attempt could not be opened, back to the start screen: " +
                   loaded.message());
        const std::string& name = settings->startFileName;
        settings->startNotice =
            name == Attempt::kNewPractice
                ? "No new practice: " + SaveFailureText::reason(loaded.code()) + "."
            : name == Attempt::kNewExam
                ? "No new exam: " + SaveFailureText::reason(loaded.code()) + "."
                : "Cannot open " + name + ": " +
                      (loaded.code() != 0 ? SaveFailureText::reason(loaded.code())
                                          : "it is not a readable attempt file") +
                      ".";
        // Back to the list the user came from.
        (attempt_.isPractice() ? settings->isFromPractice : settings->isFromExam) = true;
        leaveForStart();
        return;
    }
    opened_ = true;
    showModeControls(*settings);

    if (platform::Label* title = TitleText.get()) {
        title->setText(settings->saveFileName);
    }
    if (platform::Label* title = ExamTitleText.get()) {
        title->setText(settings->ExamName);
    }
    if (platform::Slider* font = fontSetting.get()) {
        font->setValue(static_cast<float>(settings->fontSize));
    }
    if (platform::Slider* slider = pageProcess.get()) {
        slider->setRange(1.0f, static_cast<float>(attempt_.QuestionsCount));
    }
    CreateReviewItems();
    getQuestionData();
    startPageSteps();
    if (AdControl* ad = ads()) {
        ad->showBanner();
    }
    setNavPosition();
    laidOutFor_ = runtime().screenSize();
    if (platform::Slider* slider = pageProcess.get()) {
        slider->setValue(static_cast<float>(attempt_.currentQuestion));
    }
    if (attempt_.isPractice() && settings->isNewExam) {
        startStep(showMsg_Swipt());
    }
}

// The attempt's mode is known once it is open: a practice has the answer button and no clock; a
// new exam waits for the start message, a resumed one runs at once.
void GameControl::showModeControls(Settings& settings) {
    if (attempt_.isPractice()) {
        show(Timer, false);
        show(AnswerButton, true);
        settings.isExamStart = true;
    } else {
        show(Timer, true);
        show(AnswerButton, false);
        if (settings.startFileName == Attempt::kNewExam) {
            show(Msg_ExamStart, true);
        } else {
            settings.isExamStart = true;
        }
    }
}

void GameControl::leaveForStart() {
    opened_ = false;
    if (const platform::Status s = runtime().loadScreen("start"); !s) {
        Log::error(s.message());
    }
}

// The page is drawn once, when its steps are done: the frames between would show it half laid
// out. The hold outlasts the steps by a few frames in case one of them never comes.
void GameControl::startPageSteps() {
    constexpr double kPageStepsSeconds = 0.1;
    constexpr double kHoldMargin = 0.15;
    runtime().holdRender(kPageStepsSeconds + kHoldMargin);
    startStep(checkOption());
    startStep(ReLayout());
    startStep(checkIsEvaluted());
    startStep(showBuiltPage());
}

platform::Step GameControl::showBuiltPage() {
    co_await platform::waitSeconds(0.1);
    runtime().releaseRender();
}

void GameControl::setAnswerButtonText(const std::string& text) {
    if (Element* button = AnswerButton.get()) {
        if (auto* label = button->getInChildren<platform::Label>(true)) {
            label->setText(text);
        }
    }
}

void GameControl::scrollTo(const char* name, platform::Vec2 position) {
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
    isShowAnswer = false;
    setAnswerButtonText("Show Answer");
    if (!IsBackFromReview && HasClickOption) {
        saveUserAnswer();
    }
    IsBackFromReview = false;
    HasClickOption = false;
    if (platform::Slider* slider = pageProcess.get()) {
        const auto page = static_cast<std::int32_t>(std::nearbyint(slider->value()));
        attempt_.currentQuestion = std::clamp(page, 1, std::max(1, attempt_.QuestionsCount));
    }
    getQuestionData();
    startPageSteps();
    scrollTo("PanelQuestion", {0.0f, 1.0f});
}

void GameControl::back() {
    if (attempt_.currentQuestion > 1) {
        if (platform::Slider* slider = pageProcess.get()) {
            slider->setValue(slider->value() - 1.0f);
        }
    }
}

void GameControl::forward() {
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
    setNavPosition();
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
    isShowAnswer = false;
    setAnswerButtonText("Show Answer");
    saveUserAnswer();
    IsBackFromReview = false;
    attempt_.currentQuestion = page;
    getQuestionData();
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
    if (save && opened_) {
        saveUserAnswer();
        if (!lastSave_.ok() && saveFailed_.get() != nullptr) {
            openSaveFailed(true);  // the user stays, and chooses: try again or leave knowingly
            return;
        }
    }
    show(saveFailed_, false);
    if (Settings* settings = Settings::control) {
        (attempt_.isPractice() ? settings->isFromPractice : settings->isFromExam) = true;
    }
    leaveForStart();
}

void GameControl::onApplicationPause(bool paused) {
    if (paused && opened_) {
        saveUserAnswer();
    }
}

namespace {

std::optional<std::string>& quitFailure() {
    static std::optional<std::string> reason;
    return reason;
}

}  // namespace

void GameControl::onApplicationQuit() {
    if (opened_) {
        saveUserAnswer();
        if (!lastSave_.ok()) {
            quitFailure() = lastSave_.message();
        }
    }
}

const std::optional<std::string>& GameControl::unsavedAtQuit() {
    return quitFailure();
}

void GameControl::retrySave() {
    saveAttempt();
    if (!lastSave_.ok()) {
        openSaveFailed(leavingAfterSave_);
        return;
    }
    show(saveFailed_, false);
    if (leavingAfterSave_) {
        leaveAttempt(false);  // saved just now
    }
}

void GameControl::closeSaveFailed() {
    show(saveFailed_, false);
    leavingAfterSave_ = false;
}

void GameControl::OpenSettings() {
    IsSettingOpen = !IsSettingOpen;
    show(GameSettings, IsSettingOpen);
}

void GameControl::examStart() {
    if (Settings::control) {
        Settings::control->isExamStart = true;
    }
    examStartFrame_ = runtime().frame();
    show(Msg_ExamStart, false);
}

}  // namespace exam
