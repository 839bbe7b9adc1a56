/*
 * Plays parsed commands against a host, which owns the app's frame loop and input. Each command
 * either acts on the host directly or becomes a list of input frames, whose events are injected
 * just before the frame that is to see them. Script positions count down from the top while the
 * host's count up, and the flip happens here. One quit flag is shared by all steps: the quit
 * command or a frame that reports the end sets it, and nothing clears it.
 */
#include "platform/script/ScriptRunner.h"

#include <cmath>
#include <cstring>
#include <system_error>

#include "platform/io/Log.h"
#include "platform/io/PosixFiles.h"
#include "platform/script/ScriptParser.h"

namespace platform {

using Kind = ScriptCommand::Kind;

// The host is kept by reference and must outlive the runner.
ScriptRunner::ScriptRunner(ScriptHost& host, std::filesystem::path screenshotDir)
    : host_(host), screenshotDir_(std::move(screenshotDir)) {}

Status ScriptRunner::run(const std::vector<ScriptCommand>& commands) {
    // A quit is a normal end, not an error, so a run cut short here still succeeds. A second run
    // after a quit plays nothing.
    if (Status s = frames(1); !s || quit_) {
        return s;
    }
    for (const ScriptCommand& c : commands) {
        if (Status s = execute(c); !s) {
            return Error{"script:" + std::to_string(c.line) + ": " + s.message()};
        }
        if (quit_) {
            break;
        }
    }
    return Status::success();
}

Status ScriptRunner::execute(const ScriptCommand& c) {
    switch (c.kind) {
        case Kind::Tap:
        case Kind::Drag:
        case Kind::Swipe:
        case Kind::Pinch:
            return elementGesture(c);
        case Kind::Press:
            // The braces make one frame holding one event. Nothing here pairs a press with a
            // release; the script has to spell out both.
            return play({{Gestures::pointer(PointerPhase::Down, fromTopLeft(c.x, c.y))}});
        case Kind::Move:
            return play({{Gestures::pointer(PointerPhase::Move, fromTopLeft(c.x, c.y))}});
        case Kind::Release:
            return play({{Gestures::pointer(PointerPhase::Up, fromTopLeft(c.x, c.y))}});
        case Kind::Key:
            return play({{Gestures::key(c.text)}});
        case Kind::Wait:
            // Rounds up to whole frames. The small subtraction keeps a quotient that lands just
            // above 6 through rounding at 6 frames, while 6.2 still gives 7.
            return frames(static_cast<int>(std::ceil(c.seconds / host_.frameSeconds() - 1e-9)));
        case Kind::Frames:
            return frames(c.count);
        case Kind::Screenshot:
            return screenshot(c.text);
        case Kind::Tree:
            return tree(c.text);
        case Kind::Resize:
            if (!host_.resize(c.count, static_cast<int>(c.y))) {
                return Error{"cannot resize the screen here"};
            }
            // Lets the app see the new size before the next command looks for elements.
            return frames(1);
        case Kind::Background: {
            InputEvent background;
            background.kind = InputEvent::Kind::Background;
            return play({{background}});
        }
        case Kind::Quit:
            host_.requestQuit();
            // Set at once, so no further frame runs after the request.
            quit_ = true;
            return Status::success();
    }
    return Status::success();
}

namespace {

const char* verbOf(ScriptCommand::Kind kind) {
    switch (kind) {
        case Kind::Drag:
            return "dragged";
        case Kind::Swipe:
            return "swiped";
        case Kind::Pinch:
            return "pinched";
        default:
            return "tapped";
    }
}

}  // namespace

// A gesture starts only where a finger could press the element: its centre is on the screen
// and nothing else takes the press first.
Status ScriptRunner::elementGesture(const ScriptCommand& c) {
    const Result<Vec2> at = centreOf(c.name);
    if (!at) {
        return Error{at.error().message};
    }
    if (const auto why = host_.whyNotPressable(c.name)) {
        return Error{"\"" + c.name + "\" cannot be " + verbOf(c.kind) + ": " + *why};
    }
    switch (c.kind) {
        case Kind::Tap:
            return play(Gestures::tap(*at));
        case Kind::Swipe:
            return play(Gestures::swipe(*at, {c.x, -c.y}));  // the script's y goes down
        case Kind::Pinch:
            return play(Gestures::pinch(*at, c.x));
        default:
            break;
    }
    // Only a drag gets this far. Its target need only have its centre on the screen; unlike the
    // start, it may be covered by something else.
    const Result<Vec2> to = centreOf(c.target);
    if (!to) {
        return Error{to.error().message};
    }
    const Vec2 screen = host_.screenSize();
    // The far edges are outside: on a screen 800 wide, 799.5 passes and 800 does not.
    if (to->x < 0.0f || to->y < 0.0f || to->x >= screen.x || to->y >= screen.y) {
        return Error{"\"" + c.target + "\" cannot be dragged to: its centre is off the screen"};
    }
    return play(Gestures::drag(*at, *to));
}

// Each entry takes one frame, even one without events. If the app quits midway, the remaining
// events, a release among them, are never injected.
Status ScriptRunner::play(const Gestures::Frames& input) {
    for (const std::vector<InputEvent>& frame : input) {
        for (const InputEvent& event : frame) {
            host_.inject(event);
        }
        if (Status s = frames(1); !s || quit_) {
            return s;
        }
    }
    return Status::success();
}

// A count of zero or less runs nothing.
Status ScriptRunner::frames(int count) {
    for (int i = 0; i < count && !quit_; ++i) {
        quit_ = !host_.runFrame();
    }
    return Status::success();
}

Result<Vec2> ScriptRunner::centreOf(const std::string& name) {
    const std::optional<Rect> rect = host_.elementRect(name);
    if (!rect) {
        return Error{"no active element named " + ScriptParser::shown(name)};
    }
    return Vec2{rect->x + rect->w / 2.0f, rect->y + rect->h / 2.0f};
}

// A script's X Y name a pixel as a screenshot shows it; the event lands on that pixel's centre.
Vec2 ScriptRunner::fromTopLeft(float x, float y) const {
    // On a screen 600 high, pixel (10, 0) in the top row becomes (10.5, 599.5), and row 599
    // becomes 0.5.
    return {x + 0.5f, host_.screenSize().y - y - 0.5f};
}

std::filesystem::path ScriptRunner::screenshotPath(const std::string& file) const {
    const std::filesystem::path path(file);
    return path.is_absolute() ? path : screenshotDir_ / path;
}

Status ScriptRunner::tree(const std::string& file) {
    // Asked for before the disk is touched, so a host without a tree leaves an earlier file in
    // place.
    const std::optional<std::string> json = host_.elementTree();
    if (!json) {
        return Error{"no element tree to write here"};
    }
    const std::filesystem::path path = screenshotPath(file);
    std::string ignored;
    // The write appends, so an old file must go first or the new JSON would follow the old. The
    // chain stops at the first step that fails.
    if (!PosixFiles::createDirectories(path.parent_path()) ||
        (PosixFiles::exists(path) && !PosixFiles::removeFile(path, ignored)) ||
        !PosixFiles::appendToFile(path, *json)) {
        return Error{"cannot write the tree " + path.string() + ": " + std::strerror(errno)};
    }
    return Status::success();
}

Status ScriptRunner::screenshot(const std::string& file) {
    const std::filesystem::path path = screenshotPath(file);
    if (!PosixFiles::createDirectories(path.parent_path())) {
        return Error{"cannot make the folder " + path.parent_path().string() + ": " +
                     std::strerror(errno)};
    }
    if (!host_.saveScreenshot(path)) {
        return Error{"cannot save the screenshot " + path.string()};
    }
    Log::info("Screenshot " + path.string());
    return Status::success();
}

}  // namespace platform
