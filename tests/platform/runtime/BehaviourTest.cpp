/*
 * Checks how behaviours live inside a scene: when their hooks run, what a clone carries over, how
 * handles react to destroyed elements and how messages climb the tree. Probe writes its hooks to
 * the shared journal, so a test reads the exact order from there; RuntimeFixture supplies the
 * scene and advances it frame by frame.
 */
#include "platform/runtime/Behaviour.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/RuntimeFixture.h"
#include "platform/ui/Label.h"

namespace platform {
namespace {

using testing_support::journal;
using testing_support::Probe;
using testing_support::RuntimeFixture;

TEST(Behaviour, HooksRunInTheUsualOrder) {
    RuntimeFixture fx;
    auto owned = std::make_unique<Element>("P");
    Probe& probe = owned->add<Probe>();
    probe.logUpdates = true;
    EXPECT_TRUE(journal().empty());  // nothing runs outside a scene
    Element* e = fx.runtime.scene().addRoot(std::move(owned));
    // Awake and enable run as soon as the element joins the scene; start waits for the first
    // frame.
    EXPECT_EQ(journal(), (std::vector<std::string>{"P awake", "P enable"}));
    fx.frames(2);
    e->setActive(false);
    fx.frames(1);
    e->setActive(true);
    e->destroy();
    fx.frames(1);
    // Start appears once, before the first update, and is not repeated on the second enable. The
    // frame spent inactive adds no update, and destroying an active element disables it first.
    EXPECT_EQ(journal(),
              (std::vector<std::string>{"P awake", "P enable", "P start", "P update",
                                        "P afterUpdate", "P update", "P afterUpdate", "P disable",
                                        "P enable", "P disable", "P destroy"}));
}

TEST(Behaviour, InactiveElementsAwakeWhenFirstActive) {
    RuntimeFixture fx;
    auto owned = std::make_unique<Element>("P");
    // Switched off before it joins the scene, so even awake is held back until the element first
    // becomes active.
    owned->setActive(false);
    owned->add<Probe>();
    Element* e = fx.runtime.scene().addRoot(std::move(owned));
    fx.frames(1);
    EXPECT_TRUE(journal().empty());
    e->setActive(true);
    fx.frames(1);
    EXPECT_EQ(journal(), (std::vector<std::string>{"P awake", "P enable", "P start"}));
}

TEST(Behaviour, CloneCopiesDescribedFieldsAndRemapsReferencesInside) {
    RuntimeFixture fx;
    Element* root = fx.runtime.scene().addRoot(std::make_unique<Element>("Root"));
    Element* outside = root->appendChild(std::make_unique<Element>("Outside"));
    auto owned = std::make_unique<Element>("T");
    Element* inner = owned->appendChild(std::make_unique<Element>("Inner"));
    Label& innerLabel = inner->add<Label>("x");
    Probe& probe = owned->add<Probe>();
    probe.count = 7;
    probe.title = "t";
    probe.mode = testing_support::Mode::DragOnly;
    probe.target = Handle<Element>(inner);
    probe.label = Handle<Label>(&innerLabel);
    // One handle points into the cloned tree and one outside it, so a single list shows both
    // treatments.
    probe.list = {Handle<Element>(inner), Handle<Element>(outside)};
    probe.logUpdates = true;  // not a described field: not copied

    Element* copy = root->appendChild(owned->clone());
    auto* cloned = copy->get<Probe>();
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->count, 7);
    EXPECT_EQ(cloned->title, "t");
    EXPECT_EQ(cloned->mode, testing_support::Mode::DragOnly);
    EXPECT_FALSE(cloned->logUpdates);
    // A reference to an element inside the original must lead to its counterpart in the copy, or
    // the clone would act on the original's children.
    EXPECT_EQ(cloned->target.get(), copy->child(0));
    EXPECT_EQ(cloned->label.get(), copy->child(0)->get<Label>());
    EXPECT_EQ(cloned->list[0].get(), copy->child(0));
    // The outside element has no counterpart in the copy, so this handle keeps its target.
    EXPECT_EQ(cloned->list[1].get(), outside);
}

TEST(Behaviour, WeakHandlesToDestroyedElementsReadAsNone) {
    RuntimeFixture fx;
    Element* root = fx.runtime.scene().addRoot(std::make_unique<Element>("Root"));
    Probe& probe = root->add<Probe>();
    probe.target = Handle<Element>(root->appendChild(std::make_unique<Element>("Gone")));
    probe.target->destroy();
    // The handle reads as empty right after destroy, before any frame has run, so code later in
    // the same frame cannot reach the element through it.
    EXPECT_FALSE(probe.target);
    fx.frames(1);
    EXPECT_EQ(probe.target.get(), nullptr);
}

TEST(Behaviour, MessagesGoUpwardsToEveryBehaviourOfferingThem) {
    RuntimeFixture fx;
    Element* root = fx.runtime.scene().addRoot(std::make_unique<Element>("Root"));
    root->add<Probe>();
    Element* mid = root->appendChild(std::make_unique<Element>("Mid"));
    Element* cell = mid->appendChild(std::make_unique<Element>("Cell"));
    cell->add<Probe>();
    cell->add<Probe>();
    std::string trail;
    sendMessageUpwards(*cell, "Ping", trail);
    // The walk starts at the sender itself, where both probes answer, passes Mid, which has none,
    // and goes on to the root instead of stopping at the first handler.
    EXPECT_EQ(trail, "Cell;Cell;Root;");
    int wrongType = 0;
    sendMessageUpwards(*cell, "Ping", wrongType);  // no handler takes an int
    trail.clear();
    // A message that no behaviour offers is no error; the argument just stays as it was.
    sendMessageUpwards(*cell, "Pong", trail);
    EXPECT_EQ(trail, "");
}

}  // namespace
}  // namespace platform
