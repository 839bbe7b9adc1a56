/*
 * Boots the real runtime on a headless backend and drives it by element name, turning names into
 * screen points and points into pointer events. The constructor builds the backend, configuration,
 * adverts and runtime in that order, since the later ones use the earlier. Taps, drags, swipes and
 * pinches take a centre from a fresh layout pass, then go through play(), which injects events and
 * runs frames. A tap also scrolls its target into view first. Problems while booting are recorded
 * as test failures or kept in a status, and a name that isn't found comes back as a failed
 * assertion or an empty optional.
 */
#include "support/Harness.h"

#include <algorithm>
#include <cmath>

#include "app/AppBehaviours.h"
#include "bank/AnswerKeyOrder.h"
#include "config/ExamConfigLoader.h"
#include "config/Preferences.h"
#include "platform/io/ResourceStore.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutPass.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Toggle.h"

namespace testing_support {
namespace {

std::unique_ptr<platform::HeadlessBackend> makeBackend(const HarnessOptions& options) {
    platform::HeadlessOptions headless;
    headless.width = options.width;
    headless.height = options.height;
    headless.density = options.density;
    headless.paint = options.paint;
    headless.text = options.realFont ? platform::HeadlessOptions::Text::Font
                                     : platform::HeadlessOptions::Text::FixedMetric;
    auto backend = platform::HeadlessBackend::create(headless);
    if (!backend) {
        // ADD_FAILURE marks the test failed without leaving the function, so a second try with
        // fixed-metric text can still give the constructor a backend to work with.
        ADD_FAILURE() << "headless backend: " << backend.error().message;
        headless.text = platform::HeadlessOptions::Text::FixedMetric;
        backend = platform::HeadlessBackend::create(headless);
    }
    return std::move(backend).value();
}

}  // namespace

// An empty dataDir option selects the harness's own temporary folder; data_ is declared before
// dataDirectory_, so its path exists by the time it is read here.
Harness::Harness(HarnessOptions options)
    : dataDirectory_(options.dataDir.empty() ? data_.path() : options.dataDir),
      backend_(makeBackend(options)) {
    const platform::BehaviourRegistry* registry = options.registry;
    if (registry == nullptr) {
        // Kept in a member rather than a local, because the runtime is handed a reference to it.
        ownRegistry_ = std::make_unique<platform::BehaviourRegistry>();
        exam::registerAppBehaviours(*ownRegistry_);
        registry = ownRegistry_.get();
    }
    // On failure configuration_ keeps its default values and booting goes on, with the test
    // already marked failed.
    if (auto loaded = exam::ExamConfigLoader::loadContent(options.contentDir)) {
        configuration_.values = std::move(loaded).value();
        exam::AnswerKeyOrder::applyTo(platform::ResourceStore(options.contentDir),
                                      configuration_.values);
    } else {
        ADD_FAILURE() << loaded.error().message;
    }
    platform::AdsSdkOptions ads;
    ads.contentDir = options.contentDir;
    // Read only after the configuration has loaded, so the content's own setting decides.
    ads.enabled = configuration_.values.AdsEnabled;
    ads.loadDelaySeconds = options.adLoadDelaySeconds;
    // Both callbacks capture this and reach the backend through it, which ties them to this
    // harness object; copying is deleted in the class.
    ads.openUrl = [this](const std::string& url) { return backend_->openUrl(url); };
    ads.loadPicture = [this](const std::filesystem::path& file) {
        return backend_->loadPicture(file);
    };
    ads_ = std::make_unique<platform::AdsSdk>(std::move(ads));
    runtime_ = std::make_unique<platform::Runtime>(
        *backend_, platform::ResourceStore(options.contentDir), *registry);
    // Services are provided, and preferences applied, before the screen loads, so that they are in
    // place when its behaviours start.
    runtime_->provide(&dataDirectory_);
    runtime_->provide(&configuration_);
    runtime_->provide(ads_.get());
    exam::Preferences::applyTo(*runtime_);
    runtime_->addOverlay(*ads_);
    if (!options.screen.empty()) {
        // A failed load is not reported here; it stays in opened_ for the test to check.
        opened_ = runtime_->loadScreen(options.screen);
    }
    frames(1);  // started and laid out
}

// Members are destroyed in reverse order of declaration: the runtime goes first, then the adverts,
// and the backend and own registry they were built on go later.
Harness::~Harness() = default;

void Harness::frames(int count) {
    for (int i = 0; i < count; ++i) {
        runtime_->runFrame();
    }
}

void Harness::waitSeconds(double seconds) {
    // The small subtraction absorbs rounding in the division: a quotient of 30.0000000001 gives 30
    // frames, not 31, while 30.2 still gives 31.
    frames(static_cast<int>(std::ceil(seconds / backend_->frameSeconds() - 1e-9)));
}

void Harness::play(const platform::Gestures::Frames& input) {
    // The events of one entry arrive together before a single frame; an empty entry still lets a
    // frame pass.
    for (const auto& frame : input) {
        for (const platform::InputEvent& event : frame) {
            runtime_->inject(event);
        }
        frames(1);
    }
}

void Harness::key(const std::string& text) {
    play({{platform::Gestures::key(text)}});
}

platform::Element* Harness::find(std::string_view name) {
    return runtime_->find(name);
}

std::optional<platform::Vec2> Harness::centre(std::string_view name) {
    platform::LayoutPass::run(runtime_->scene());  // rectangles as the user sees them now
    const platform::Element* e = find(name);
    if (e == nullptr) {
        return std::nullopt;
    }
    const platform::Rect r = e->screenRect();
    return platform::Vec2{r.x + r.w / 2.0f, r.y + r.h / 2.0f};
}

::testing::AssertionResult Harness::missing(std::string_view name) const {
    return ::testing::AssertionFailure() << "no active element named \"" << name << "\"";
}

// The scroll view an element scrolls in, when its centre lies outside that view's viewport: a
// user drags the list until the row shows before tapping it.
platform::Element* Harness::scrolledOutOfView(std::string_view name) {
    // centre() runs the layout pass, so it must come before the viewport rectangle is read below.
    const auto at = centre(name);
    const platform::Element* e = find(name);
    // The walk starts at the parent, so a scroll view on the element itself is not considered; an
    // unknown name ends it at once.
    for (platform::Element* up = e ? e->parent() : nullptr; at && up; up = up->parent()) {
        const auto* scroll = up->get<platform::ScrollView>();
        platform::Element* viewport = scroll ? scroll->viewport() : nullptr;
        if (!viewport) {
            continue;
        }
        const platform::Rect v = viewport->screenRect();
        // The nearest scroll view with a viewport decides, and only vertically. With v.y = 200 and
        // v.h = 1000, a centre at 1200 counts as in view and one at 1201 does not.
        return at->y < v.y || at->y > v.y + v.h ? viewport : nullptr;
    }
    return nullptr;
}

void Harness::scrollIntoView(std::string_view name) {
    // The limit of eight drags ends the loop even for an element that never comes into view.
    for (int attempt = 0; attempt < 8; ++attempt) {
        platform::Element* viewport = scrolledOutOfView(name);
        if (!viewport) {
            return;
        }
        const platform::Rect v = viewport->screenRect();
        const float middle = v.y + v.h / 2.0f;
        // Safe to dereference because scrolledOutOfView() returns a viewport only for an element
        // that has a centre.
        const float y = centre(name)->y;
        // At most half the viewport a drag, so that the drag starts and ends inside it.
        const float by = std::clamp(middle - y, -v.h / 2.5f, v.h / 2.5f);
        // The drag is centred on the viewport's middle. With v.y = 0, v.h = 1000 and y = -700, the
        // wanted 1200 is clamped to 400, so the pointer moves from 300 up to 700 and later
        // attempts cover the rest.
        play(platform::Gestures::drag({v.x + v.w / 2.0f, middle - by / 2.0f},
                                      {v.x + v.w / 2.0f, middle + by / 2.0f}));
        waitSeconds(0.5);
    }
}

::testing::AssertionResult Harness::tap(std::string_view name) {
    // Does nothing for an unknown name, which is then reported below; the centre is measured
    // afterwards because scrolling moves the element.
    scrollIntoView(name);
    const auto at = centre(name);
    if (!at) {
        return missing(name);
    }
    play(platform::Gestures::tap(*at));
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult Harness::drag(std::string_view from, std::string_view to) {
    const auto start = centre(from);
    const auto end = centre(to);
    if (!start || !end) {
        // When both names are unknown, the message gives the first. Neither end is scrolled into
        // view beforehand.
        return missing(start ? to : from);
    }
    play(platform::Gestures::drag(*start, *end));
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult Harness::swipe(std::string_view name, platform::Vec2 delta) {
    const auto at = centre(name);
    if (!at) {
        return missing(name);
    }
    play(platform::Gestures::swipe(*at, delta));
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult Harness::pinch(std::string_view name, float pixels) {
    const auto at = centre(name);
    if (!at) {
        return missing(name);
    }
    play(platform::Gestures::pinch(*at, pixels));
    return ::testing::AssertionSuccess();
}

std::optional<std::string> Harness::text(std::string_view name) {
    const platform::Element* e = find(name);
    const platform::Label* label = e ? e->getInChildren<platform::Label>() : nullptr;
    // A label with empty text gives an empty string, which differs from the nullopt for no element
    // or no label.
    return label ? std::optional<std::string>(label->text()) : std::nullopt;
}

std::optional<bool> Harness::isOn(std::string_view name) {
    const platform::Element* e = find(name);
    const platform::Toggle* toggle = e ? e->get<platform::Toggle>() : nullptr;
    return toggle ? std::optional<bool>(toggle->isOn()) : std::nullopt;
}

::testing::AssertionResult Harness::screenshot(const std::filesystem::path& pngFile) {
    if (!backend_->painter().saveScreenshot(pngFile)) {
        return ::testing::AssertionFailure() << "cannot save the screenshot " << pngFile;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace testing_support
