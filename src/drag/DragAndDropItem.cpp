#include "drag/DragAndDropItem.h"

#include <memory>

#include "config/Settings.h"
#include "drag/AnswerTouch.h"
#include "drag/DragAndDropCell.h"
#include "platform/render/Palette.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace exam {
namespace {

using platform::Element;
using platform::Palette;

const platform::Color kUsedEdge = Palette::named("controlBorder", {0.49f, 0.53f, 0.6f, 1.0f});
const platform::Color kUsedText = Palette::named("textMuted", {0.29f, 0.33f, 0.39f, 1.0f});
const platform::Color kUsedFill = Palette::named("dragPool", {0.91f, 0.93f, 0.95f, 1.0f});

void setDragStart(bool value) {
    if (Settings::control != nullptr) {
        Settings::control->isDragStart = value;
    }
}

// An item that goes away mid-drag gets no end of its drag from the pointer routing. The drag
// guard then stays up until the pointer that carried the drag has been released, so the
// release still turns no page but later swipes are not blocked for good.
platform::Step releaseDragGuardAfterPointer(platform::Runtime& runtime) {
    do {
        co_await platform::endOfFrame();
    } while (runtime.events().dragging() || DragAndDropItem::draggedItem);
    setDragStart(false);
}

// Copies what an element shows (its images and texts, and its children's, shown or not) onto
// another, taking no pointer hits, so that the copy looks like it wherever it goes.
void copyLook(const Element& from, Element& to) {
    for (const auto& component : from.components()) {
        if (dynamic_cast<const platform::Image*>(component.get()) == nullptr &&
            dynamic_cast<const platform::Label*>(component.get()) == nullptr) {
            continue;
        }
        platform::Component& copy = to.addComponent(component->clone());
        if (auto* image = dynamic_cast<platform::Image*>(&copy)) {
            image->setTakesHits(false);
        } else if (auto* label = dynamic_cast<platform::Label*>(&copy)) {
            label->setTakesHits(false);
        }
    }
    for (const auto& child : from.children()) {
        auto part = std::make_unique<Element>(child->name());
        part->editTransform() = child->transform();
        part->setActive(child->activeSelf());
        copyLook(*child, *part);
        to.appendChild(std::move(part));
    }
}

}  // namespace

void DragAndDropItem::describe(platform::Describer<DragAndDropItem>&) {}

void DragAndDropItem::awake() {
    if (!canvas) {
        makeCanvas();
    }
    // An item's fill is close to its pool's; the outline is what marks it out (3:1).
    if (auto* image = element().get<platform::Image>();
        image && !image->picture() && image->border().a <= 0.0f) {
        image->setBorder(platform::Palette::named("dragItemBorder", {0.42f, 0.46f, 0.53f, 1.0f}));
    }
}

void DragAndDropItem::makeCanvas() {
    auto element = std::make_unique<platform::Element>(canvasName);
    platform::RectTransform& t = element->editTransform();
    t.anchorMin = {0.0f, 0.0f};
    t.anchorMax = {1.0f, 1.0f};
    t.sizeDelta = {0.0f, 0.0f};
    canvas = &element->add<platform::OverlayLayer>(canvasSortOrder);
    element->setSurvivesScreenLoads(true);
    runtime().scene().addRoot(std::move(element));
}

void DragAndDropItem::onDisable() {
    if (draggedItem == this) {
        resetDragState();
        runtime().steps().start(releaseDragGuardAfterPointer(runtime()), &runtime());
    }
}

void DragAndDropItem::onBeginDrag(platform::PointerData& event) {
    setDragStart(true);
    // A second finger cannot start a drag while one runs: the drag state is class-wide.
    if (!dragDisabled && !draggedItem) {
        sourceCell = element().getInParent<DragAndDropCell>();
        draggedItem = this;
        dragPointer = event.pointerId;
        makeIcon();
        OnItemDragStartEvent.raise(*this);
        onDrag(event);  // after the cells have taken their items out of the hit test
    }
    if (AnswerTouch::listener != nullptr) {
        AnswerTouch::listener->answerTouched();
    }
}

void DragAndDropItem::makeIcon() {
    if (!canvas) {
        makeCanvas();
    }
    auto element = std::make_unique<platform::Element>("Icon");
    platform::RectTransform& t = element->editTransform();
    t.anchorMin = t.anchorMax = t.pivot = {0.5f, 0.5f};
    const platform::Rect onScreen = this->element().screenRect();
    const platform::Vec2 canvasScale = canvas->element().screenScale();
    if (onScreen.w > 0.0f && canvasScale.x > 0.0f && canvasScale.y > 0.0f) {
        t.sizeDelta = {onScreen.w / canvasScale.x, onScreen.h / canvasScale.y};
    } else {
        t.sizeDelta = this->element().size();
    }
    if (this->element().get<platform::Image>() == nullptr) {
        element->add<platform::Image>().setTakesHits(false);  // a plain box, under its texts
    }
    copyLook(this->element(), *element);
    if (used_) {
        applyLook(*element, laidOut_);  // the item as it will be placed, not as it stays here
    }
    setTakesHits(false);
    icon = canvas->element().appendChild(std::move(element));
}

void DragAndDropItem::onDrag(platform::PointerData& event) {
    if (draggedItem == this && icon) {
        icon->setPivotScreenPosition(event.position);
        const Element* under = platform::EventSystem::dropTarget(runtime().scene(), event.position);
        hover(under ? under->get<DragAndDropCell>() : nullptr);
    }
}

// The cell that the release would drop on, as the pointer routing finds it, is lit while a
// drop there would act.
void DragAndDropItem::hover(DragAndDropCell* cell) {
    if (cell != nullptr && !cell->wouldTakeDrop()) {
        cell = nullptr;
    }
    if (hoveredCell.get() == cell) {
        return;
    }
    if (DragAndDropCell* before = hoveredCell.get()) {
        before->showDropHover(false);
    }
    hoveredCell = cell;
    if (cell != nullptr) {
        cell->showDropHover(true);
    }
}

void DragAndDropItem::onEndDrag(platform::PointerData&) {
    if (draggedItem && draggedItem != this) {
        return;  // this item's drag never began: another item's drag was running
    }
    resetDragState();
    setDragStart(false);
}

void DragAndDropItem::resetDragState() {
    hover(nullptr);
    if (icon) {
        icon->destroy();
    }
    OnItemDragEndEvent.raise(*this);
    // An item that stands in no cell has no cell to let it take hits again.
    setTakesHits(true);
    draggedItem.reset();
    icon.reset();
    sourceCell.reset();
}

void DragAndDropItem::setTakesHits(bool takes) const {
    if (auto* image = element().get<platform::Image>()) {
        image->setTakesHits(takes);
    }
}

DragAndDropItem::Look DragAndDropItem::lookOf(const Element& shown) {
    Look look;
    if (const auto* image = shown.get<platform::Image>()) {
        look.fill = image->color();
        look.border = image->border();
    }
    if (const auto* label = shown.getInChildren<platform::Label>(true)) {
        look.text = label->color();
    }
    return look;
}

void DragAndDropItem::applyLook(Element& shown, const Look& look) {
    if (auto* image = shown.get<platform::Image>()) {
        image->setColor(look.fill);
        image->setBorder(look.border);
    }
    if (auto* label = shown.getInChildren<platform::Label>(true)) {
        label->setColor(look.text);
    }
}

// A used item takes its cell's fill, so that only its outline and its muted text stand out.
void DragAndDropItem::showUsed(bool used) {
    if (used == used_) {
        return;
    }
    if (used) {
        laidOut_ = lookOf(element());
        const DragAndDropCell* cell = element().getInParent<DragAndDropCell>();
        const auto* cellImage = cell ? cell->element().get<platform::Image>() : nullptr;
        applyLook(element(), {cellImage ? cellImage->color() : kUsedFill, kUsedEdge, kUsedText});
    } else {
        applyLook(element(), laidOut_);
    }
    used_ = used;
}

std::unique_ptr<platform::Component> DragAndDropItem::clone() const {
    std::unique_ptr<platform::Component> copy = BehaviourOf::clone();
    auto& item = static_cast<DragAndDropItem&>(*copy);
    item.used_ = used_;
    item.laidOut_ = laidOut_;
    return copy;
}

}  // namespace exam
