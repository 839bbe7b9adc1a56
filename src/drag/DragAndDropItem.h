#pragma once

#include <cstdint>

#include "drag/ItemDragEvent.h"
#include "platform/runtime/Behaviour.h"
#include "platform/ui/Handle.h"
#include "platform/ui/OverlayLayer.h"
#include "platform/ui/PointerHandlers.h"

namespace exam {

class DragAndDropCell;

// An element the user can drag from cell to cell. Only one drag happens at a time, so the drag
// state is class-wide; every reference in it is a weak handle that reads as none once its
// target has gone.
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

    static void describe(platform::Describer<DragAndDropItem>& d);

    void awake() override;
    void onDisable() override;
    void onBeginDrag(platform::PointerData& event) override;
    void onDrag(platform::PointerData& event) override;
    void onEndDrag(platform::PointerData& event) override;

    // Whether the item's own image takes pointer hits (it does not while items are dragged).
    void setTakesHits(bool takes) const;

private:
    void makeCanvas();
    void makeIcon();
    void resetDragState();
};

}  // namespace exam
