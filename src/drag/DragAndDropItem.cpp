#include "drag/DragAndDropItem.h"

#include <memory>

#include "config/Settings.h"
#include "drag/AnswerTouch.h"
#include "drag/DragAndDropCell.h"
#include "platform/render/Palette.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Image.h"

namespace exam {
namespace {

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
        onDrag(event);
        OnItemDragStartEvent.raise(*this);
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
    auto& picture = element->add<platform::Image>();
    picture.setTakesHits(false);
    if (const auto* own = this->element().get<platform::Image>()) {
        picture.setPicture(own->picture(), own->resourceName());
        picture.setColor(own->color());
        picture.setBorder(own->border());
    }
    setTakesHits(false);
    icon = canvas->element().appendChild(std::move(element));
}

void DragAndDropItem::onDrag(platform::PointerData& event) {
    if (draggedItem == this && icon) {
        icon->setPivotScreenPosition(event.position);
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

}  // namespace exam
