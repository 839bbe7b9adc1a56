/*
 * Forwards a script's requests to a runtime held by reference, which must outlive this host.
 * Injected events wait in the runtime's queue until runFrame() is called. Rectangle and tree
 * queries run a layout pass first, so they reflect changes made since the last frame.
 */
#include "platform/script/RuntimeScriptHost.h"

#include "platform/runtime/Behaviour.h"  // Runtime.h needs the complete type
#include "platform/runtime/GeometryCheck.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/ElementTree.h"
#include "platform/ui/LayoutPass.h"

namespace platform {

// The frame length is only stored for frameSeconds() to report; runFrame() does not pass it on.
RuntimeScriptHost::RuntimeScriptHost(Runtime& runtime, double frameSeconds)
    : runtime_(runtime), frameSeconds_(frameSeconds) {}

std::optional<Rect> RuntimeScriptHost::elementRect(std::string_view name) {
    LayoutPass::run(runtime_.scene());  // rectangles as the user sees them now
    const Element* element = runtime_.find(name);
    if (element == nullptr) {
        return std::nullopt;
    }
    return element->screenRect();
}

std::optional<std::string> RuntimeScriptHost::whyNotPressable(std::string_view name) {
    const Element* element = runtime_.find(name);
    // A name that finds no element also gives nullopt, so use elementRect() to tell whether it
    // exists.
    return element ? GeometryCheck::whyNotPressable(runtime_, *element) : std::nullopt;
}

void RuntimeScriptHost::inject(const InputEvent& event) {
    runtime_.inject(event);
}

bool RuntimeScriptHost::runFrame() {
    runtime_.runFrame();
    // Read after the frame, so a quit requested during it already returns false.
    return !runtime_.quitRequested();
}

void RuntimeScriptHost::requestQuit() {
    runtime_.requestQuit();
}

Vec2 RuntimeScriptHost::screenSize() const {
    // Asks the backend directly, whereas Runtime::screenSize() returns the scene's own value.
    return runtime_.backend().screenSize();
}

bool RuntimeScriptHost::resize(int width, int height) {
    return runtime_.backend().resizeScreen(width, height);
}

std::optional<std::string> RuntimeScriptHost::elementTree() {
    LayoutPass::run(runtime_.scene());  // the tree as the user sees it now
    return visibleElementsJson(runtime_.scene(), runtime_.focus().focused());
}

bool RuntimeScriptHost::saveScreenshot(const std::filesystem::path& pngFile) {
    return runtime_.backend().painter().saveScreenshot(pngFile);
}

}  // namespace platform
