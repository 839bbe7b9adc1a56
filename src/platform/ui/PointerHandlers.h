#pragma once

#include "platform/render/Geometry.h"

namespace platform {

// What a pointer handler is told; positions in screen pixels, origin bottom-left.
struct PointerData {
    int pointerId = 0;
    Vec2 position;
    Vec2 delta;  // movement since the previous event of this pointer
    Vec2 pressPosition;
};

// Components take part in pointer routing by implementing these. An element "handles
// presses" when it has a down or a click handler, and "handles drags" with a drag handler.
class PointerDownHandler {
public:
    virtual void onPointerDown(PointerData& event) = 0;

protected:
    ~PointerDownHandler() = default;
};

class PointerUpHandler {
public:
    virtual void onPointerUp(PointerData& event) = 0;

protected:
    ~PointerUpHandler() = default;
};

class PointerClickHandler {
public:
    virtual void onPointerClick(PointerData& event) = 0;

protected:
    ~PointerClickHandler() = default;
};

class DragHandler {
public:
    virtual void onBeginDrag(PointerData& event) = 0;
    virtual void onDrag(PointerData& event) = 0;
    virtual void onEndDrag(PointerData& event) = 0;

protected:
    ~DragHandler() = default;
};

class DropHandler {
public:
    virtual void onDrop(PointerData& event) = 0;

protected:
    ~DropHandler() = default;
};

}  // namespace platform
