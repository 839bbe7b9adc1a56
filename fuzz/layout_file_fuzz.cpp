// Any text as a screen layout file: building it never crashes; a refusal names the file; an
// accepted tree lays out on a phone-sized canvas.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "app/AppBehaviours.h"
#include "platform/render/FixedMetricText.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/BehaviourRegistry.h"
#include "platform/runtime/LayoutBuild.h"
#include "platform/ui/LayoutPass.h"
#include "platform/ui/Scene.h"

namespace {

// Filled on the first call and reused for each later input, because the static pointer is
// initialised once. The registry is never deleted, so no destructor runs on it at exit.
const platform::BehaviourRegistry& registry() {
    static const auto* r = [] {
        auto* made = new platform::BehaviourRegistry;
        exam::registerAppBehaviours(*made);
        return made;
    }();
    return *r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    platform::LayoutContext context;
    context.registry = &registry();
    // Each picture request gets a null pointer, so an accepted tree is laid out without any image.
    context.picture = [](std::string_view) { return std::shared_ptr<platform::Picture>(); };
    auto built = platform::LayoutBuild::buildAll("screens/fuzz.json", text, context);
    if (!built.ok()) {
        // rfind with a start of 0 can match only at position 0, which makes this a prefix test.
        if (built.error().message.rfind("screens/fuzz.json", 0) != 0) {
            std::abort();
        }
        return 0;
    }
    // Declared before the scene, which holds a pointer to it and is destroyed first.
    platform::FixedMetricText metrics;
    platform::Scene scene(&metrics);
    scene.setScreen({1080.0f, 1920.0f}, 480.0f);
    scene.addRoot(std::move(built).value());
    platform::LayoutPass::run(scene);
    scene.freeDestroyed();
    return 0;
}
