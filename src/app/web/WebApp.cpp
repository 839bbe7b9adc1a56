#include "app/web/WebApp.h"

#include <cerrno>
#include <charconv>

#include "app/AppSession.h"
#include "app/ScreenBehaviours.h"
#include "platform/io/DataDirectory.h"
#include "platform/io/StorageState.h"
#include "platform/io/TransferPack.h"
#include "platform/runtime/Runtime.h"
#include "platform/script/RuntimeScriptHost.h"
#include "platform/script/ScriptParser.h"
#include "platform/script/ScriptRunner.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutPass.h"
#include "platform/web/WebBackend.h"
#include "platform/web/WebFileTransfer.h"
#include "platform/web/WebHost.h"
#include "practice/GameControl.h"
#include "start/StartKeys.h"

namespace exam {
namespace {

const std::filesystem::path kContent = "/content";
const std::filesystem::path kData = "/data";
constexpr double kScriptFrameSeconds = 1.0 / 60.0;

// "script:LINE: reason" as the runner and the parser word a failure.
WebApp::ScriptOutcome failedScript(const std::string& message) {
    WebApp::ScriptOutcome outcome{false, 0, message};
    constexpr std::string_view prefix = "script:";
    if (message.starts_with(prefix)) {
        const char* first = message.data() + prefix.size();
        const char* last = message.data() + message.size();
        auto [end, ec] = std::from_chars(first, last, outcome.line);
        if (ec == std::errc() && end != last && *end == ':') {
            outcome.message = std::string(end + 1);
            if (!outcome.message.empty() && outcome.message.front() == ' ') {
                outcome.message.erase(0, 1);
            }
        }
    }
    return outcome;
}

// Hands each change of the data folder to the page, which keeps it before the app counts it
// saved; a refusal fails the save as a full or failing disk would.
int keepInPage(const platform::DataDirectory::Change& change) {
    const int refused = change.removed ? webForgetFile(change.name.data(), change.name.size())
                                       : webKeepFile(change.name.data(), change.name.size(),
                                                     change.bytes.data(), change.bytes.size());
    switch (refused) {
        case 0:
            return 0;
        case kWebKeepFull:
            return EDQUOT;
        default:
            return EIO;
    }
}

}  // namespace

struct WebApp::Parts {
    platform::WebBackend backend;
    platform::WebFileTransfer transfer;
    platform::StorageState storage;
    std::optional<std::uint32_t> seed;
    AppSession session;
    std::size_t lastRendered = 0;
    int savesAfterInput = 0;  // frames left that save the attempt after a release or a key

    platform::Runtime* runtime() { return session.isOpen() ? &session.runtime() : nullptr; }
};

WebApp::WebApp() : parts_(std::make_unique<Parts>()) {}

WebApp::~WebApp() = default;

void WebApp::seed(std::uint32_t value) {
    parts_->seed = value;
}

platform::Status WebApp::start(float widthPx, float heightPx, float devicePixelRatio) {
    Parts& p = *parts_;
    if (p.session.isOpen()) {
        return platform::Error{"the app has started already"};
    }
    const auto settings = AppSession::checkPackage(kContent);
    if (!settings) {
        return settings.error();
    }
    p.backend.resize(widthPx, heightPx, devicePixelRatio);
    AppSession::Setup setup;
    setup.contentDir = kContent;
    setup.dataDir = kData;
    setup.drawSeed = p.seed;
    setup.registerBehaviours = registerScreenBehaviours;
    setup.keepChange = keepInPage;
    setup.transfer = &p.transfer;
    setup.storage = &p.storage;
    return p.session.open(p.backend, *settings, std::move(setup));
}

WebApp::Next WebApp::frame(double seconds) {
    Parts& p = *parts_;
    platform::Runtime* runtime = p.runtime();
    if (runtime == nullptr) {
        return Next::Idle;
    }
    p.backend.setClock(seconds);
    p.transfer.deliver();
    const bool hadInput = p.backend.hasPendingInput();
    // A tap or key may have changed an answer: it is saved after its own frame and the next (a
    // drop settles a frame late), as a background save does, so that a tab closed right after
    // keeps it. Bytes equal to the last save are not written again.
    if (p.backend.hasPendingRelease()) {
        p.savesAfterInput = 2;
    }
    runtime->runFrame();
    if (p.savesAfterInput > 0) {
        --p.savesAfterInput;
        runtime->enterBackground();
    }
    const bool rendered = runtime->framesRendered() != p.lastRendered;
    p.lastRendered = runtime->framesRendered();
    // A step that waits for the next frame (a page being built) runs at the next display
    // frame, not after a timer: the runtime says when it next has work, as the native loop asks.
    if (hadInput || rendered || runtime->input().touchCount() > 0 || p.backend.hasPendingInput() ||
        runtime->idleSeconds() <= 0.0) {
        return Next::Now;
    }
    return runtime->steps().pending() > 0 ? Next::Soon : Next::Idle;
}

void WebApp::pointer(int phase, int id, float x, float yFromTop) {
    // Any phase other than 0 and 1 ends the touch, so 2 and 7 both count as Up.
    const auto kind = phase == 0   ? platform::PointerPhase::Down
                      : phase == 1 ? platform::PointerPhase::Move
                                   : platform::PointerPhase::Up;
    parts_->backend.pointer(kind, id, x, yFromTop);
}

void WebApp::key(std::string text, bool shift) {
    // A page cannot quit: where Back would end the app, the browser's own Back leaves the site
    // instead, and an app ended under its page would stop playing scripts.
    if ((text == "Escape" || text == "AC Back") && backsInApp() == 0) {
        return;
    }
    parts_->backend.key(std::move(text), shift);
}

int WebApp::backsInApp() {
    return parts_->runtime() ? StartKeys::backsInApp(*parts_->runtime()) : 0;
}

void WebApp::setPrefersDarkColours(bool dark) {
    parts_->backend.setPrefersDarkColours(dark);
}

void WebApp::resize(float widthPx, float heightPx, float devicePixelRatio) {
    parts_->backend.resize(widthPx, heightPx, devicePixelRatio);
}

void WebApp::setStoragePersisted(bool persisted) {
    parts_->storage.persisted = persisted;
}

void WebApp::background() {
    if (parts_->runtime()) {
        parts_->runtime()->enterBackground();
    }
}

WebApp::ScriptOutcome WebApp::runScript(std::string_view text) {
    Parts& p = *parts_;
    if (!p.runtime()) {
        return {false, 0, "the app has not started"};
    }
    const auto commands = platform::ScriptParser::parse(text);
    if (!commands) {
        return failedScript(commands.error().message);
    }
    p.backend.setFixedFrame(kScriptFrameSeconds);
    platform::RuntimeScriptHost host(*p.runtime(), kScriptFrameSeconds);
    platform::ScriptRunner runner(host, "/screenshots");
    const platform::Status played = runner.run(*commands);
    p.backend.setFixedFrame(0.0);
    if (!played) {
        return failedScript(played.message());
    }
    return {};
}

void WebApp::filesChosen(std::span<const std::uint8_t> pack) {
    parts_->transfer.chosen(pack);
}

void WebApp::filesRefused(std::string reason) {
    parts_->transfer.refused(std::move(reason));
}

platform::Result<AttemptArchive::Restored> WebApp::restorePacked(
    std::span<const std::uint8_t> pack) {
    Parts& p = *parts_;
    if (!p.runtime()) {
        return platform::Error{"the app has not started"};
    }
    auto files = platform::TransferPack::unpack(pack);
    if (!files) {
        return files.error();
    }
    return AttemptArchive::restore(p.session.data(), *files,
                                   p.session.configuration().values.TotalQuestionsPro);
}

std::optional<std::pair<float, float>> WebApp::centreOf(std::string_view name) {
    Parts& p = *parts_;
    if (!p.runtime()) {
        return std::nullopt;
    }
    platform::LayoutPass::run(p.runtime()->scene());
    const platform::Element* e = p.runtime()->scene().findActive(name);
    if (e == nullptr) {
        return std::nullopt;
    }
    const platform::Rect r = e->screenRect();
    return std::pair{r.x + r.w / 2.0f, p.backend.screenSize().y - (r.y + r.h / 2.0f)};
}

std::optional<std::string> WebApp::textOf(std::string_view name) {
    Parts& p = *parts_;
    const platform::Element* e = p.runtime() ? p.runtime()->scene().findActive(name) : nullptr;
    const platform::Label* label = e ? e->getInChildren<platform::Label>() : nullptr;
    return label ? std::optional<std::string>(label->text()) : std::nullopt;
}

void WebApp::redraw() {
    if (parts_->runtime()) {
        parts_->runtime()->scene().markChanged();
    }
}

bool WebApp::examRunning() const {
    return parts_->runtime() && GameControl::control && GameControl::control->examRunning();
}

}  // namespace exam
