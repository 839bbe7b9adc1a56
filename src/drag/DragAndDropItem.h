#pragma once

#include <cstdint>
#include <memory>

#include "drag/ItemDragEvent.h"
#include "platform/render/Geometry.h"
#include "platform/runtime/Behaviour.h"
#include "platform/ui/Handle.h"
#include "platform/ui/OverlayLayer.h"
#include "platform/ui/PointerHandlers.h"

namespace exam {

class DragAndDropCell;

// An element the user can drag from cell to cell. Only one drag happens at a time, so the drag
// state is class-wide; every reference in it is a weak handle that reads as none once its
// target has gone. The icon that follows the pointer is a copy of what the item shows, its
// texts included, on the top-most layer.
class DragAndDropItem : public platform::BehaviourOf<DragAndDropItem>,
                        public platform::DragHandler {
public:
    static constexpr const char* kTypeName = "DragAndDropItem";
    static constexpr const char* canvasName = "DragAndDropCanvas";
    static constexpr std::int32_t canvasSortOrder = 100;

    static inline bool dragDisabled = false;
    static inline platform::Handle<DragAndDropItem> draggedItem;
    static inline platform::Handle<platform::Element> icon;
    static inline platform::Handle<DragAndDropCell> sourceCell;
    static inline ItemDragEvent OnItemDragStartEvent;
    static inline ItemDragEvent OnItemDragEndEvent;
    static inline platform::Handle<platform::OverlayLayer> canvas;
    // The pointer that carries the running drag; a release of any other finger drops nothing.
    static inline int dragPointer = 0;
    // The cell lit as the one a release would drop on now.
    static inline platform::Handle<DragAndDropCell> hoveredCell;

    static void describe(platform::Describer<DragAndDropItem>& d);

    void awake() override;
    void onDisable() override;
    void onBeginDrag(platform::PointerData& event) override;
    void onDrag(platform::PointerData& event) override;
    void onEndDrag(platform::PointerData& event) override;

    // Whether the item's own image takes pointer hits (it does not while items are dragged).
    void setTakesHits(bool takes) const;

    // Shown as used (an outline on its cell's fill, its text muted) or as laid out.
    void showUsed(bool used);
    bool shownUsed() const { return used_; }

    // A copy keeps the look the item was laid out with, which a used original no longer shows.
    std::unique_ptr<platform::Component> clone() const override;

private:
    // The colours of an item's image and first text.
    struct Look {
        platform::Color fill;
        platform::Color border;
        platform::Color text;
    };

    void makeCanvas();
    void makeIcon();
    void hover(DragAndDropCell* cell);
    void resetDragState();
    static Look lookOf(const platform::Element& shown);
    static void applyLook(platform::Element& shown, const Look& look);

    bool used_ = false;
    Look laidOut_;  // kept while used_
};

}  // namespace exam
