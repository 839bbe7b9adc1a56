/*
 * Gives runtime tests a Runtime over a fake backend and a temporary content folder, together with
 * a behaviour whose actions can be read back. Tests write layouts or build elements, drive the
 * runtime frame by frame, and then compare the journal or the state of the tree. The journal is
 * shared by the whole test program, and constructing a RuntimeFixture empties it.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/BehaviourRegistry.h"
#include "platform/runtime/Runtime.h"
#include "platform/support/FakeBackend.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "support/TempDir.h"

namespace testing_support {

// Every hook and operation of the test behaviours writes here.
inline std::vector<std::string>& journal() {
    // Being static in an inline function, this is one list for all files that include the header.
    // Lines from one test stay until the next fixture clears them.
    static std::vector<std::string> lines;
    return lines;
}

enum class Mode { Swap, DropOnly, DragOnly };

// A behaviour with one field of every kind; it writes its hooks to the journal.
class Probe : public platform::BehaviourOf<Probe> {
public:
    static constexpr const char* kTypeName = "Probe";
    // The names given here are what layouts use: field names as JSON keys, and the operation as
    // "Probe.poke" in a binding. A field that is not listed, such as logUpdates, can only be set
    // from code.
    static void describe(platform::Describer<Probe>& d) {
        d.field("count", &Probe::count)
            .field("speed", &Probe::speed)
            .field("flag", &Probe::flag)
            .field("title", &Probe::title)
            .field("tint", &Probe::tint)
            .field("point", &Probe::point)
            .field("target", &Probe::target)
            .field("label", &Probe::label)
            .field("itemTemplate", &Probe::itemTemplate)
            .field("list", &Probe::list)
            .enumField(
                "mode", &Probe::mode,
                {{"Swap", Mode::Swap}, {"DropOnly", Mode::DropOnly}, {"DragOnly", Mode::DragOnly}})
            .operation("poke", &Probe::poke)
            .message("Ping", &Probe::ping);
    }

    void awake() override { log("awake"); }
    void onEnable() override { log("enable"); }
    void start() override { log("start"); }
    void update(float) override {
        // Off by default, as two lines per frame would bury the other hooks in the journal.
        if (logUpdates) {
            log("update");
        }
    }
    void afterUpdate(float) override {
        if (logUpdates) {
            log("afterUpdate");
        }
    }
    void onDisable() override { log("disable"); }
    void onDestroy() override { log("destroy"); }
    void poke() { log("poke"); }
    // Appends to the sender's string instead of the journal, so a trail such as "A;B;" shows who
    // received the message and in which order.
    void ping(std::string& trail) { trail += element().name() + ";"; }

    void log(const std::string& what) { journal().push_back(element().name() + " " + what); }

    int count = 0;
    float speed = 0.0f;
    bool flag = false;
    std::string title;
    platform::Color tint;
    platform::Vec2 point;
    platform::Handle<platform::Element> target;
    platform::Handle<platform::Label> label;
    platform::Template itemTemplate;
    std::vector<platform::Handle<platform::Element>> list;
    Mode mode = Mode::Swap;
    bool logUpdates = false;
};

struct RuntimeFixture {
    // The runtime takes the backend and the content path, so both must exist before it. Members
    // are built in the order of declaration, which is why runtime comes last; it is also destroyed
    // first.
    RuntimeFixture() : runtime(backend, platform::ResourceStore(content.path()), registry()) {
        journal().clear();
    }

    // Built on first use and then shared, as the behaviours known do not differ between tests.
    // Being static, it can also be had without a fixture.
    static const platform::BehaviourRegistry& registry() {
        static const platform::BehaviourRegistry r = [] {
            platform::BehaviourRegistry reg;
            reg.add<Probe>();
            return reg;
        }();
        return r;
    }

    void screen(const std::string& name, const std::string& json) {
        content.write("screens/" + name + ".json", json);
    }
    // The name may hold folders: "Prefabs/Row" is written to layouts/Prefabs/Row.json and is
    // instantiated under that same name.
    void layout(const std::string& name, const std::string& json) {
        content.write("layouts/" + name + ".json", json);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            runtime.runFrame();
        }
    }
    // Queues Down and Up before running a single frame, so the runtime has to handle a whole press
    // within one frame.
    void tap(platform::Vec2 at) {
        using platform::InputEvent;
        using platform::PointerPhase;
        for (PointerPhase phase : {PointerPhase::Down, PointerPhase::Up}) {
            InputEvent e;
            e.pointer = {phase, 0, at};
            runtime.inject(e);
        }
        runtime.runFrame();
    }

    TempDir content;
    FakeBackend backend;
    platform::Runtime runtime;
};

}  // namespace testing_support
