/*
 * Walks a practice attempt through the headless app once per screen shape and turns what the
 * layout checks find into lint problems. RenderLint::run calls runShape for each shape, which
 * loads the settings, makes a scratch data folder and a backend, and hands them to a RenderSession
 * that owns the running app and drives it by script lines. Each page reached is checked, checked
 * again with its answer shown, and then turned. The current attempt is read through the global
 * GameControl::control, which has to be set by the time the opening script ends.
 */
#include "tools/RenderLint.h"

#include <stdlib.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

#include "bank/AnswerKeyOrder.h"
#include "bank/BankText.h"
#include "config/ExamConfigLoader.h"
#include "config/Settings.h"
#include "platform/ads/AdsSdk.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/io/DataDirectory.h"
#include "platform/io/ResourceStore.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/BehaviourRegistry.h"
#include "platform/runtime/GeometryCheck.h"
#include "platform/runtime/Runtime.h"
#include "platform/script/RuntimeScriptHost.h"
#include "platform/script/ScriptParser.h"
#include "platform/script/ScriptRunner.h"
#include "platform/sdl/FontLocator.h"
#include "platform/ui/Element.h"
#include "platform/ui/Label.h"
#include "practice/GameControl.h"
#include "tools/BankIndex.h"

namespace exam {
namespace {

namespace fs = std::filesystem;

// A data folder of its own for one render, removed afterwards.
class ScratchFolder {
public:
    // mkdtemp fills in the six X's in place, so it needs the string's own writable buffer. When it
    // fails, path_ stays empty, and runShape takes that as its sign to give up.
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "exam-lint-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
        }
    }
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    ~ScratchFolder() {
        std::error_code ec;
        if (!path_.empty()) {
            fs::remove_all(path_, ec);
        }
    }
    // A copy would remove the same folder a second time, possibly while the other owner still uses
    // it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

platform::Result<std::unique_ptr<platform::HeadlessBackend>> makeBackend(
    const RenderShape& shape, const fs::path& contentDir) {
    platform::HeadlessOptions options;
    options.width = shape.width;
    options.height = shape.height;
    options.density = shape.density;
    options.paint = false;  // the check reads the element tree, not pixels
    // The real font where one is found, as the app's headless mode draws.
    const auto font = platform::FontLocator::find({}, {contentDir / "fonts"});
    options.text =
        font ? platform::HeadlessOptions::Text::Font : platform::HeadlessOptions::Text::FixedMetric;
    options.fontFile = font.value_or(fs::path());
    auto backend = platform::HeadlessBackend::create(options);
    // A font that was found may still be unusable, so a second try goes without it. Where no font
    // was found, the first try used fixed metrics already and its error is returned.
    if (!backend && font) {
        options.text = platform::HeadlessOptions::Text::FixedMetric;
        backend = platform::HeadlessBackend::create(options);
    }
    return backend;
}

// The 1-based line of each bank question's header, where the bank can be read.
std::map<std::int32_t, std::size_t> headerLines(const fs::path& contentDir,
                                                const SettingsValues& settings) {
    std::map<std::int32_t, std::size_t> lines;
    const auto path = platform::ResourceStore(contentDir).find("text", settings.ExamName, ".txt");
    const auto text = path ? platform::readWholeFile(*path) : std::nullopt;
    if (!text) {
        return lines;
    }
    const std::vector<std::string> bank = splitLines(*text);
    const BankIndex index(bank);
    for (std::int32_t n = 1; n <= settings.TotalQuestionsPro; ++n) {
        if (const auto header = index.headerLine(n)) {
            lines[n] = *header + 1;
        }
    }
    return lines;
}

// Where the label's lines break inside a word rather than at a space or a line end: the word
// is too wide for a line and the renderer cut it between characters. None when the lines do
// not follow the text as expected (nothing is claimed then).
std::optional<std::string> brokenWord(const platform::Label& label) {
    const std::string_view text = platform::Label::laidOutPart(label.text());
    const std::vector<std::string>& lines = label.textLayout().lines;
    std::size_t at = 0;
    // The last line is left out, since no break follows it. Take "see abcdefgh" laid out as "see",
    // "abcde", "fgh": after "see" the position is 3, a space, so that break is fine; after "abcde"
    // it is 9, the "f", so that break is inside a word.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        while (at < text.size() && text[at] == ' ') {
            ++at;
        }
        if (text.substr(at, lines[i].size()) != lines[i]) {
            return std::nullopt;
        }
        at += lines[i].size();
        if (at >= text.size() || text[at] == ' ' || text[at] == '\n' || lines[i].empty() ||
            lines[i].back() == ' ') {
            continue;
        }
        // Finds the word around the break: in the example start is 3 and end is npos, so
        // everything from index 4 is taken. With no space before the word, start is npos and end -
        // start - 1 wraps round to end itself, the length wanted from index 0.
        const std::size_t start = text.find_last_of(" \n", at);
        const std::size_t end = text.find_first_of(" \n", at);
        return std::string(text.substr(start == std::string_view::npos ? 0 : start + 1,
                                       end == std::string_view::npos ? end : end - start - 1));
    }
    return std::nullopt;
}

// Appends at most one line per label, as brokenWord stops at the first broken word. An inactive
// element ends the descent, while a hidden label is only passed over and its children are still
// visited.
void findBrokenWords(const platform::Element& e, std::vector<std::string>& out) {
    if (!e.activeInHierarchy()) {
        return;
    }
    if (const auto* label = e.getKind<platform::Label>();
        label && !label->hidden() && label->wraps()) {
        if (const auto word = brokenWord(*label)) {
            const std::string shown = word->size() > 40 ? word->substr(0, 40) + "..." : *word;
            std::string path = e.name();
            // Puts the names of at most two ancestors in front, as in "page/row/text", to tell
            // labels of one name apart. The loop also ends early once the path has 60 characters.
            for (const platform::Element* p = e.parent(); p && path.size() < 60; p = p->parent()) {
                path = p->name() + "/" + path;
                if (p->parent() == nullptr || path.find('/') != path.rfind('/')) {
                    break;
                }
            }
            out.push_back("text \"" + path + "\": the word \"" + shown +
                          "\" is wider than a line and is broken inside");
        }
    }
    for (const auto& child : e.children()) {
        findBrokenWords(*child, out);
    }
}

// The app on one screen, with a practice attempt walked by script gestures.
class RenderSession {
public:
    // The services and the advert overlay are in place before open() loads a screen. The
    // loadPicture callback captures this, so a session has to stay at its address.
    RenderSession(std::unique_ptr<platform::HeadlessBackend> backend, const fs::path& contentDir,
                  const fs::path& dataDir, const SettingsValues& settings,
                  const platform::BehaviourRegistry& registry)
        : backend_(std::move(backend)), data_(dataDir), configuration_{settings, 1u} {
        platform::AdsSdkOptions ads;
        ads.contentDir = contentDir;
        ads.enabled = settings.AdsEnabled;
        ads.openUrl = [](const std::string&) { return false; };  // no store is opened
        ads.loadPicture = [this](const fs::path& file) { return backend_->loadPicture(file); };
        ads_ = std::make_unique<platform::AdsSdk>(std::move(ads));
        runtime_ = std::make_unique<platform::Runtime>(
            *backend_, platform::ResourceStore(contentDir), registry);
        runtime_->provide(&data_);
        runtime_->provide(&configuration_);
        runtime_->provide(ads_.get());
        runtime_->addOverlay(*ads_);
        host_ = std::make_unique<platform::RuntimeScriptHost>(*runtime_, backend_->frameSeconds());
        runner_ = std::make_unique<platform::ScriptRunner>(*host_, dataDir);
    }

    platform::Status open() { return runtime_->loadScreen("start"); }

    // A script that does not parse runs none of its lines; the parse error comes back as the
    // status, like that of a failed step.
    platform::Status play(const std::string& lines) {
        const auto script = platform::ScriptParser::parse(lines);
        return script ? runner_->run(*script) : platform::Status(script.error());
    }

    // An interstitial after every tenth page covers the page until Back closes it.
    platform::Status closeAdvert() {
        return ads_->interstitialOpen() ? play("key Escape\nwait 0.3") : platform::Status();
    }

    std::vector<std::string> check() {
        std::vector<std::string> problems = platform::GeometryCheck::run(*runtime_);
        for (const auto& root : runtime_->scene().roots()) {
            findBrokenWords(*root, problems);
        }
        return problems;
    }

private:
    // The order of declaration matters: members are destroyed from the last to the first, so the
    // runner goes before the host, the host before the runtime, and the runtime before the
    // adverts, configuration, data folder and backend it was given.
    std::unique_ptr<platform::HeadlessBackend> backend_;
    platform::DataDirectory data_;
    ExamConfiguration configuration_;
    std::unique_ptr<platform::AdsSdk> ads_;
    std::unique_ptr<platform::Runtime> runtime_;
    std::unique_ptr<platform::RuntimeScriptHost> host_;
    std::unique_ptr<platform::ScriptRunner> runner_;
};

}  // namespace

// Only a reference to the registry is kept, so the registry has to outlive this object.
RenderLint::RenderLint(std::filesystem::path contentDir,
                       const platform::BehaviourRegistry& registry)
    : contentDir_(std::move(contentDir)), registry_(registry) {}

// In dp (pixels * 160 / dpi) the first is about 427 x 948 and the second about 411 x 914.
std::vector<RenderShape> RenderLint::phoneShapes() {
    return {{720, 1600, 270.0f}, {1080, 2400, 420.0f}};
}

std::vector<LintProblem> RenderLint::run(const std::vector<RenderShape>& shapes) const {
    std::vector<LintProblem> problems;
    for (const RenderShape& shape : shapes) {
        if (!runShape(shape, problems)) {
            break;  // what stops the app on one screen stops it on every screen
        }
    }
    return problems;
}

// Returns false only when no attempt could be opened. A walk that stops midway records why and
// returns true, so the next shape is still tried.
bool RenderLint::runShape(const RenderShape& shape, std::vector<LintProblem>& problems) const {
    const std::string at = " at " + shape.name() + ": ";
    auto settings = ExamConfigLoader::loadContent(contentDir_);
    if (!settings) {
        problems.push_back({"exam.json", 0, "not rendered: " + settings.error().message});
        return false;
    }
    AnswerKeyOrder::applyTo(platform::ResourceStore(contentDir_), *settings);
    const std::string bankFile = "text/" + settings->ExamName + ".txt";
    const auto fail = [&](const std::string& file, const std::string& why) {
        problems.push_back({file, 0, "not rendered: " + why});
        return false;
    };
    // Declared before the session and so destroyed after it: the folder is removed only once the
    // app using it is gone.
    ScratchFolder data;
    if (data.path().empty()) {
        return fail(bankFile, "no temporary data folder");
    }
    auto backend = makeBackend(shape, contentDir_);
    if (!backend) {
        return fail(bankFile, backend.error().message);
    }
    RenderSession app(std::move(backend).value(), contentDir_, data.path(), *settings, registry_);
    if (const platform::Status opened = app.open(); !opened) {
        return fail("screens/start.json", opened.message());
    }
    // The script's success alone does not prove that an attempt opened, so the global is checked
    // too before it is dereferenced below.
    if (const platform::Status started =
            app.play("wait 0.2\ntap ShowPracticeUI\nwait 0.4\ntap NewPractice\nwait 4");
        !started || GameControl::control == nullptr) {
        return fail("screens/start.json", "no practice attempt opens: " + started.message());
    }
    const GameControl& game = *GameControl::control;
    const auto lines = headerLines(contentDir_, *settings);
    // Pages count from 1 and selectQuestions from 0: page 3 takes entry 2, the number of its
    // question in the bank.
    for (std::int32_t page = 1; page <= game.attempt().QuestionsCount; ++page) {
        const std::int32_t n =
            game.attempt().selectQuestions.at(static_cast<std::size_t>(page - 1));
        const auto line = lines.find(n);
        const std::size_t lineNo = line == lines.end() ? 0 : line->second;
        const std::string where = "question " + std::to_string(n) + at;
        // Remembers what was wrong before the answer was shown, so that a problem still there
        // afterwards is not reported twice.
        std::set<std::string> seen;
        for (const std::string& problem : app.check()) {
            seen.insert(problem);
            problems.push_back({bankFile, lineNo, where + problem});
        }
        // A failure here is recorded but does not end the walk, as the next page may still be
        // reached.
        const platform::Status revealed = app.play("tap AnswerButton\nwait 0.3");
        if (!revealed) {
            problems.push_back({bankFile, lineNo, where + revealed.message()});
        } else {
            for (const std::string& problem : app.check()) {
                if (seen.insert(problem).second) {
                    problems.push_back({bankFile, lineNo,
                                        "question " + std::to_string(n) + " with its answer shown" +
                                            at + problem});
                }
            }
        }
        if (page == game.attempt().QuestionsCount) {
            break;
        }
        // When the page does not turn, the later ones cannot be reached, so the walk ends with
        // what was found so far.
        const platform::Status turned = app.play("tap forward\nwait 0.3");
        if (!turned) {
            problems.push_back({bankFile, lineNo, where + "stopped: " + turned.message()});
            return true;
        }
        if (const platform::Status closed = app.closeAdvert(); !closed) {
            problems.push_back({bankFile, lineNo, where + "stopped: " + closed.message()});
            return true;
        }
    }
    return true;
}

}  // namespace exam
