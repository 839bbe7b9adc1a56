#pragma once

#include "platform/render/Geometry.h"

namespace platform {

class Element;
class Scene;
class ScrollView;
class VerticalLayoutGroup;

// Lays the scene out top-down when something marked it dirty: rectangles from anchors and
// offsets, size fitters, vertical layout groups, labels' lines, scroll content placement.
class LayoutPass {
public:
    explicit LayoutPass(Scene& scene);

    // Runs until nothing is dirty; false when there was nothing to do.
    static bool run(Scene& scene);

private:
    void layOutRoots();
    // parentUnits: canvas layout units per unit of the parent (Element::unitFactor).
    void layOut(Element& e, const Rect& given, Vec2 parentOrigin, Vec2 givenScale,
                float parentUnits, ScrollView* scroll);
    void fitHeight(Element& e, const Rect& parent);
    float measure(Element& e, float width, const Rect& parent);
    float childHeight(const VerticalLayoutGroup& group, Element& child, float width,
                      const Rect& groupRect);
    void arrange(Element& e, const VerticalLayoutGroup& group, const Rect& own);

    Scene& scene_;
    float canvasScale_;
    unsigned pass_;
};

}  // namespace platform
