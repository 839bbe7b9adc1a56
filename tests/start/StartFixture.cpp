#include "start/StartFixture.h"

#include <algorithm>
#include <cstdlib>

#include "app/AppBehaviours.h"
#include "attempt/AttemptName.h"
#include "attempt/AttemptState.h"
#include "config/Settings.h"
#include "platform/io/DataDirectory.h"
#include "platform/runtime/Describer.h"
#include "platform/runtime/Runtime.h"
#include "platform/script/Gestures.h"
#include "platform/ui/LayoutPass.h"
#include "start/StartControl.h"

namespace testing_support {
namespace {

namespace fs = std::filesystem;

// Leaves for the start screen as the attempt controller does, with the list to reopen.
class PracticeStandIn : public platform::BehaviourOf<PracticeStandIn> {
public:
    static constexpr const char* kTypeName = "PracticeStandIn";
    static void describe(platform::Describer<PracticeStandIn>& d) {
        d.operation("GoToStart", &PracticeStandIn::GoToStart);
    }
    void awake() override { ++StartScreenFixture::practiceScreensOpened; }
    void GoToStart() {
        exam::Settings& s = *exam::Settings::control;
        // The list to reopen follows from startFileName, so a test that changes that name while
        // the attempt is open also changes which flag is set.
        const bool practice =
            exam::AttemptName::modeOf(s.startFileName) == exam::AttemptKind::Practice;
        (practice ? s.isFromPractice : s.isFromExam) = true;
        static_cast<void>(runtime().loadScreen("start"));
    }
};

const char* kPracticeStandIn = R"({"name": "Practice",
  "components": [{"type": "Image", "color": "#FFFFFF"}, {"type": "PracticeStandIn"}],
  "children": [{"name": "GoToStart", "rect": {"size": [300, 150]},
    "components": [{"type": "Image", "color": "#2563EB"},
                   {"type": "Button", "onClick": [{"target": "", "call": "PracticeStandIn.GoToStart"}]}]}]})";

}  // namespace

int StartScreenFixture::practiceScreensOpened = 0;

bool StartScreenFixture::usesBundledPracticeScreen() {
    return fs::exists(fs::path(EXAM_CONTENT_DIR) / "screens" / "practice.json");
}

int StartScreenFixture::openedAttempts() {
    if (!usesBundledPracticeScreen()) {
        return practiceScreensOpened;
    }
    // The case-sensitive match takes in the whole data folder, so practice files a test wrote
    // itself count too.
    int files = 0;  // each new attempt writes its file when it opens
    for (const auto& file : fs::directory_iterator(app().dataDir())) {
        files += file.path().filename().string().find("Practice") != std::string::npos;
    }
    return files;
}

::testing::AssertionResult StartScreenFixture::leaveAttempt() {
    if (app().find("examStart") != nullptr) {  // a new exam asks first
        if (auto started = app().tap("examStart"); !started) {
            return started;
        }
    }
    if (auto left = app().tap("GoToStart"); !left) {
        return left;
    }
    if (!waitForScreen("start")) {
        return ::testing::AssertionFailure() << "the start screen did not open again";
    }
    return ::testing::AssertionSuccess();
}

StartScreenFixture::StartScreenFixture()
    : registry_(std::make_unique<platform::BehaviourRegistry>()) {
    fs::copy(EXAM_CONTENT_DIR, content_.path(), fs::copy_options::recursive);
    if (!usesBundledPracticeScreen()) {
        content_.write("screens/practice.json", kPracticeStandIn);
    }
    // The counter is static and would otherwise carry over from the previous test.
    practiceScreensOpened = 0;
    exam::registerAppBehaviours(*registry_);
    registry_->add<PracticeStandIn>();
}

Harness& StartScreenFixture::boot(bool realFont) {
    HarnessOptions options;
    options.contentDir = content_.path();
    options.registry = registry_.get();
    options.realFont = realFont;
    options.screen = "";
    harness_.reset();  // one app at a time: the surviving controllers are class-wide
    harness_ = std::make_unique<Harness>(options);
    // The start screen builds its lists from the data folder, so the files must be there before it
    // loads.
    for (const auto& file : fs::directory_iterator(early_.path())) {
        fs::copy(file.path(), harness_->dataDir() / file.path().filename());
    }
    EXPECT_TRUE(harness_->runtime().loadScreen("start").ok());
    harness_->frames(1);
    return *harness_;
}

void StartScreenFixture::writeAttempt(const std::string& name, const std::vector<PageAnswer>& pages,
                                      bool evaluated) {
    exam::SettingsValues settings;
    settings.TotalQuestionsPro = 68;
    // Until boot() there is no data folder, so the file waits in early_.
    platform::DataDirectory data(harness_ ? harness_->dataDir() : early_.path());
    exam::AttemptState attempt(settings, data);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        attempt.UserAnswers.push_back(pages[i].user);
        attempt.selectAnswers.push_back(pages[i].correct);
        // Question numbers run from 1 to 68 and then repeat: page index 19 gets question 20, index
        // 68 gets 1 again.
        attempt.selectQuestions.push_back(static_cast<std::int32_t>(i % 68) + 1);
        attempt.markQuestions.push_back(false);
    }
    attempt.QuestionsCount = static_cast<std::int32_t>(pages.size());
    attempt.IsEvaluated = evaluated;
    attempt.leftTime = name.find("Exam") != std::string::npos ? 600.0f : 0.0f;
    ASSERT_TRUE(attempt.Save(name).ok()) << name;
}

bool StartScreenFixture::waitForScreen(const std::string& screen, int maxFrames) {
    for (int i = 0; i < maxFrames && app().runtime().screenName() != screen; ++i) {
        app().frames(1);
    }
    // These frames run even when the limit was reached, so the name is checked once more after
    // them.
    app().frames(2);  // started, and its first deferred steps run
    return app().runtime().screenName() == screen;
}

::testing::AssertionResult StartScreenFixture::tapElement(const platform::Element* element) {
    if (element == nullptr || !element->activeInHierarchy()) {
        return ::testing::AssertionFailure() << "no active element to tap";
    }
    // The rectangle comes from the layout, which may be behind the latest changes. Success means
    // that the tap was played at the centre, not that the element received it.
    platform::LayoutPass::run(app().runtime().scene());
    const platform::Rect r = element->screenRect();
    app().play(platform::Gestures::tap({r.x + r.w / 2.0f, r.y + r.h / 2.0f}));
    return ::testing::AssertionSuccess();
}

// The rows in the panel show a run of the list's entries, in order (a long list has rows for
// one screen only); the names are those of the whole list.
std::vector<std::string> StartScreenFixture::entries(const std::string& panel) {
    std::vector<std::string> shown;
    const platform::Element* holder = app().find(panel);
    if (holder == nullptr) {
        return shown;
    }
    for (const auto& child : holder->children()) {
        if (!child->destroyed()) {
            shown.push_back(child->name());
        }
    }
    const exam::StartControl* control = exam::StartControl::control;
    const exam::HistoryRows* list = control ? control->historyOf(*holder) : nullptr;
    if (list == nullptr) {
        return shown;
    }
    std::vector<std::string> names = list->names();
    const std::size_t first = list->rows().first();
    // With 40 names, 12 rows and first = 5, the rows must equal names 5 to 16. The size check
    // comes first so that std::equal stays inside names. A mismatch fails the test, yet the whole
    // list is still returned.
    const bool run = first + shown.size() <= names.size() &&
                     std::equal(shown.begin(), shown.end(), names.begin() + first);
    EXPECT_TRUE(run) << "the rows of " << panel << " do not show entries " << first << " on";
    return names;
}

}  // namespace testing_support
