/*
 * Checks the element tree: lookups by name, tag and component, activation hooks, deferred
 * destruction, reparenting and cloning. The tests build small hierarchies under the fixture's root
 * and query them through the scene, whose indexes have to follow each rename, retag, move and
 * removal. Probe and NameCall write to a log owned by the test, so hook order and call targets can
 * be compared as plain strings. Destruction has two stages: destroy detaches an element at once,
 * and freeDestroyed releases it later.
 */
#include "platform/ui/Element.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/support/UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/CloneMap.h"
#include "platform/ui/Label.h"
#include "platform/ui/Scene.h"
#include "platform/ui/Signal.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace platform {
namespace {

using testing_support::UiFixture;

// Records its activation hooks.
class Probe : public Component {
public:
    explicit Probe(std::vector<std::string>* log) : log_(log) {}
    // The copy shares the log pointer, so hooks of a clone and of its source land in one sequence.
    std::unique_ptr<Component> clone() const override { return std::make_unique<Probe>(log_); }

protected:
    void onActivated() override { log_->push_back("on " + element().name()); }
    void onDeactivated() override { log_->push_back("off " + element().name()); }
    void onFreed() override { log_->push_back("freed " + element().name()); }

private:
    std::vector<std::string>* log_;
};

// Logs the name of the element it is invoked on, which reveals the target a bound call really has
// after cloning.
class NameCall : public Invocation {
public:
    explicit NameCall(std::vector<std::string>* log) : log_(log) {}
    void invoke(Element& target) const override { log_->push_back(target.name()); }
    std::string text() const override { return "log"; }

private:
    std::vector<std::string>* log_;
};

TEST(Element, LookupsSeeOnlyActiveElementsInHierarchyOrder) {
    UiFixture ui;
    Element* a = UiFixture::box(*ui.root, "A", 0, 0, 10, 10);
    Element* hidden = UiFixture::box(*a, "X", 0, 0, 10, 10);
    Element* b = UiFixture::box(*ui.root, "B", 0, 0, 10, 10);
    Element* x = UiFixture::box(*b, "X", 0, 0, 10, 10);
    hidden->setTag("t");
    x->setTag("t");
    // Switching off A also hides its child X, though that child's own flag stays on, so the search
    // moves on to the X under B.
    a->setActive(false);
    EXPECT_EQ(ui.scene.findActive("X"), x);
    EXPECT_EQ(ui.scene.findActive("A"), nullptr);
    a->setActive(true);
    EXPECT_EQ(ui.scene.findActive("X"), hidden);
    std::vector<Element*> tagged;
    ui.scene.findAllActiveWithTag("t", tagged);
    EXPECT_EQ(tagged, (std::vector<Element*>{hidden, x}));
    EXPECT_EQ(ui.root->findPath("B/X"), x);

    hidden->setName("Y");  // the scene's name index follows renames and removals
    EXPECT_EQ(ui.scene.findActive("X"), x);
    EXPECT_EQ(ui.scene.findActive("Y"), hidden);
    // removeChild hands ownership to the caller. The element stays alive here, but the scene no
    // longer finds it.
    std::unique_ptr<Element> removed = b->removeChild(*x);
    EXPECT_EQ(ui.scene.findActive("X"), nullptr);
    // A already holds the renamed Y at index 0, so the moved element becomes child 1.
    a->appendChild(std::move(removed));
    EXPECT_EQ(ui.scene.findActive("X"), a->child(1));
}

// Many elements share a name (every history entry has its "delete" child); removing them in
// any order leaves the index naming exactly the ones that remain.
TEST(Element, NameIndexFollowsRemovalsInAnyOrder) {
    UiFixture ui;
    std::vector<Element*> named;
    for (int i = 0; i < 6; ++i) {
        Element* entry = UiFixture::box(*ui.root, "Entry" + std::to_string(i), 0, 0, 10, 10);
        named.push_back(UiFixture::box(*entry, "delete", 0, 0, 10, 10));
        // With the entries inactive by default, the check below can switch on one at a time, and a
        // lookup can then match only that entry's own child.
        entry->setActive(false);
    }
    for (int gone : {2, 0, 5, 3, 1}) {
        // The returned owner is discarded, so the child is destroyed right here and its pointer in
        // named must not be followed again.
        named[static_cast<std::size_t>(gone)]->parent()->removeChild(
            *named[static_cast<std::size_t>(gone)]);
        for (int i = 0; i < 6; ++i) {
            Element* entry = ui.root->child(static_cast<std::size_t>(i));
            entry->setActive(true);
            // Whether the child remains is read from the entry, since the pointer kept in named
            // says nothing about that.
            const bool kept = entry->childCount() == 1;
            EXPECT_EQ(ui.scene.findActive("delete"),
                      kept ? named[static_cast<std::size_t>(i)] : nullptr)
                << "entry " << i << " after removing " << gone;
            entry->setActive(false);
        }
    }
}

// Tag lookups go through the scene's index: they follow retagging and moves, and still give
// hierarchy order when the elements were tagged or attached in another order.
TEST(Element, TagIndexKeepsHierarchyOrderAndFollowsChanges) {
    UiFixture ui;
    Element* panel = UiFixture::box(*ui.root, "Panel", 0, 0, 10, 10);
    Element* second = UiFixture::box(*panel, "Second", 0, 0, 10, 10);
    Element* third = UiFixture::box(*panel, "Third", 0, 0, 10, 10);
    // Tagged in reverse, and First is inserted ahead of both afterwards, so neither tagging order
    // nor creation order matches the expected result.
    third->setTag("toggle");
    second->setTag("toggle");
    Element* first = panel->insertChild(0, std::make_unique<Element>("First"));
    first->setTag("toggle");
    std::vector<Element*> found;
    ui.scene.findAllActiveWithTag("toggle", found);
    EXPECT_EQ(found, (std::vector<Element*>{first, second, third}));
    EXPECT_EQ(ui.scene.findActiveWithTag("toggle"), first);

    // Second leaves by its tag and First by its activity, which leaves Third as the only match.
    second->setTag("text");
    first->setActive(false);
    found.clear();
    ui.scene.findAllActiveWithTag("toggle", found);
    EXPECT_EQ(found, (std::vector<Element*>{third}));
    std::unique_ptr<Element> moved = panel->removeChild(*third);
    EXPECT_EQ(ui.scene.findActiveWithTag("toggle"), nullptr);
    // Panel is child 0 of the root, so the reattached element is child 1. Its tag survived the
    // time outside the scene.
    ui.root->appendChild(std::move(moved));
    EXPECT_EQ(ui.scene.findActiveWithTag("toggle"), ui.root->child(1));
    EXPECT_EQ(ui.scene.findActiveWithTag("text"), second);

    // Many tagged elements, tagged last to first, come back first to last all the same.
    std::vector<Element*> rows;
    for (int i = 0; i < 100; ++i) {
        rows.push_back(UiFixture::box(*ui.root, "Row", 0, 0, 10, 10));
    }
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        (*row)->setTag("row");
    }
    // The first round has all 100 rows active, the second only the first three, so both a full and
    // a mostly filtered result are checked for order.
    for (std::size_t shown : {100u, 3u}) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            rows[i]->setActive(i < shown);
        }
        found.clear();
        ui.scene.findAllActiveWithTag("row", found);
        EXPECT_EQ(found, std::vector<Element*>(rows.begin(), rows.begin() + shown)) << shown;
    }
}

TEST(Element, ComponentLookupsOnSelfChildrenAndParents) {
    UiFixture ui;
    Element* a = UiFixture::box(*ui.root, "A", 0, 0, 10, 10);
    Element* b = UiFixture::box(*a, "B", 0, 0, 10, 10);
    Element* c = UiFixture::box(*b, "C", 0, 0, 10, 10);
    Label& deep = c->add<Label>("deep");
    Label& mid = b->add<Label>("mid");
    Button& top = ui.root->add<Button>();
    // The search starts at the element itself and goes down. From A it meets B's label before the
    // deeper one on C; from C it finds C's own.
    EXPECT_EQ(a->getInChildren<Label>(), &mid);
    EXPECT_EQ(c->getInChildren<Label>(), &deep);
    EXPECT_EQ(c->getInParent<Button>(), &top);
    // With B off, its whole subtree is skipped, C included. Passing true lifts that filter, and
    // the answer is B's label again.
    b->setActive(false);
    EXPECT_EQ(a->getInChildren<Label>(), nullptr);
    EXPECT_EQ(a->getInChildren<Label>(true), &mid);
}

TEST(Element, ActivationHooksFollowTheHierarchy) {
    UiFixture ui;
    std::vector<std::string> log;
    auto detached = std::make_unique<Element>("P");
    detached->add<Probe>(&log);
    Element* child = detached->appendChild(std::make_unique<Element>("C"));
    child->add<Probe>(&log);
    EXPECT_TRUE(log.empty());  // not in a scene yet

    // Attaching to an active parent in a scene is what activates the subtree, parent before child.
    Element* p = ui.root->appendChild(std::move(detached));
    EXPECT_EQ(log, (std::vector<std::string>{"on P", "on C"}));
    log.clear();
    p->setActive(false);
    EXPECT_EQ(log, (std::vector<std::string>{"off P", "off C"}));
    log.clear();
    // P is already off, so C was not active in the hierarchy and no hook runs. C's own flag is now
    // off, which is why switching P back on logs P alone.
    child->setActive(false);
    p->setActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"on P"}));
}

TEST(Element, DestroyDetachesNowAndFreesAtTheEndOfTheFrame) {
    UiFixture ui;
    std::vector<std::string> log;
    Element* a = UiFixture::box(*ui.root, "A", 0, 0, 10, 10);
    Element* inner = UiFixture::box(*a, "Inner", 0, 0, 10, 10);
    inner->add<Probe>(&log);
    Label& label = inner->add<Label>("x");
    // Handles, unlike the raw pointer inner, turn empty as soon as the element or an ancestor is
    // destroyed, even though the memory is still there.
    Handle<Element> handle(inner);
    Handle<Label> labelHandle(&label);
    // Drops the "on Inner" entry written when the probe was added to an active element.
    log.clear();

    a->destroy();
    EXPECT_EQ(ui.scene.findActive("Inner"), nullptr);
    EXPECT_EQ(ui.root->childCount(), 0u);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(labelHandle);
    EXPECT_EQ(log, (std::vector<std::string>{"off Inner"}));
    EXPECT_EQ(inner->name(), "Inner");  // still readable until the frame ends

    // Frees the detached subtree and runs onFreed. From here on a, inner and label are dangling
    // pointers.
    ui.scene.freeDestroyed();
    EXPECT_EQ(log, (std::vector<std::string>{"off Inner", "freed Inner"}));
    EXPECT_FALSE(ui.scene.hasPendingFrees());
}

TEST(Element, SetParentKeepsLocalValuesAndRunsNoHooks) {
    UiFixture ui;
    std::vector<std::string> log;
    Element* from = UiFixture::box(*ui.root, "From", 0, 0, 100, 100);
    Element* to = UiFixture::box(*ui.root, "To", 500, 500, 100, 100);
    Element* item = UiFixture::box(*from, "Item", 5, 6, 10, 10);
    item->add<Probe>(&log);
    log.clear();
    // The item stays active in the same scene throughout, so there is no change for the hooks to
    // report. Its local (5, 6) now counts from To's corner at (500, 500), giving (505, 506) on the
    // screen.
    item->setParent(*to);
    EXPECT_EQ(item->parent(), to);
    EXPECT_EQ(item->transform().anchoredPosition, (Vec2{5, 6}));
    EXPECT_TRUE(log.empty());
    ui.layOut();
    EXPECT_EQ(item->screenRect(), (Rect{505, 506, 10, 10}));

    item->setParent(*from, false);  // keeps its place on the screen instead
    ui.layOut();
    EXPECT_EQ(item->screenRect(), (Rect{505, 506, 10, 10}));
    // The rectangle's corner ends up exactly at (40, 50), because the fixture's boxes have their
    // pivot at the lower left.
    item->setPivotScreenPosition({40, 50});
    ui.layOut();
    EXPECT_EQ(item->screenRect(), (Rect{40, 50, 10, 10}));

    item->setParent(*item);  // refused: no cycles
    to->setParent(*item);
    EXPECT_EQ(item->parent(), from);
}

TEST(Element, CloneCopiesSettingsAndRemapsReferencesIntoTheSubtree) {
    UiFixture ui;
    std::vector<std::string> calls;
    ToggleGroup& group = ui.root->add<ToggleGroup>();
    Element* option = UiFixture::box(*ui.root, "Option", 0, 0, 100, 50);
    option->setTag("toggle");
    Element* mark = UiFixture::box(*option, "Check", 0, 0, 10, 10);
    mark->add<Image>();
    option->add<Label>("text").setFontSize(33);
    Toggle& toggle = option->add<Toggle>();
    toggle.setCheckMark(mark);
    toggle.setGroup(&group);
    // One call targets the cloned element itself and the other an element outside it, so the two
    // remapping cases show up as different names in the log.
    toggle.onValueChanged().bind({Handle<Element>(option), std::make_shared<NameCall>(&calls)});
    toggle.onValueChanged().bind({Handle<Element>(ui.root), std::make_shared<NameCall>(&calls)});

    // The clone comes back detached and owned by the caller; appending it puts it in the scene.
    Element* copy = ui.root->appendChild(option->clone());
    copy->setName("Copy");
    auto* copied = copy->get<Toggle>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copy->tag(), "toggle");
    EXPECT_EQ(copy->get<Label>()->fontSize(), 33);
    EXPECT_EQ(copied->checkMark(), copy->child(0));  // inside: remapped
    EXPECT_EQ(copied->group(), &group);              // outside: kept
    // The original is off, so the group has nothing to switch off and only the copy's two calls
    // run, in the order they were bound.
    copied->setIsOn(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"Copy", "Root"}));
    // The copied toggle has joined the group as a member of its own, beside the original.
    EXPECT_EQ(group.members().size(), 2u);
}

}  // namespace
}  // namespace platform
