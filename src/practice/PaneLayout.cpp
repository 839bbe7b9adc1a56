/*
 * Switches the practice screen between one pane and two by moving panel edges. Each frame update
 * asks questionWidth for the question pane's width and calls place only when that differs from the
 * width last placed. Zero stands for one pane throughout, so a missing panel, a hidden question
 * page and a narrow screen all take the same path.
 */
#include "practice/PaneLayout.h"

#include <algorithm>

#include "platform/ui/Element.h"

namespace exam {

void PaneLayout::describe(platform::Describer<PaneLayout>& d) {
    d.field("PanelQuestion", &PaneLayout::PanelQuestion)
        .field("PanelReview", &PaneLayout::PanelReview)
        .field("canvasQuestion", &PaneLayout::canvasQuestion)
        .field("canvasNavButton", &PaneLayout::canvasNavButton)
        .length("wideFrom", &PaneLayout::wideFrom)
        .length("column", &PaneLayout::column)
        .length("minList", &PaneLayout::minList);
}

float PaneLayout::questionWidth() const {
    if (!PanelQuestion || !PanelReview) {
        return 0.0f;
    }
    // Opened on its own (the Review button), the list has the whole width as before.
    if (canvasQuestion && !canvasQuestion->activeSelf()) {
        return 0.0f;
    }
    const float width = PanelQuestion->canvasInOwnUnits().w;
    if (width < wideFrom) {
        return 0.0f;
    }
    // With the default lengths a width of 2205 gives min(1575, 2205 - 630) = 1575, which leaves
    // the list 630.
    return std::min(column, width - minList);
}

void PaneLayout::update(float) {
    const float width = questionWidth();
    // placed_ lets the first frame through even when the width is 0, the value placedWidth_ starts
    // with.
    if (placed_ && width == placedWidth_) {
        return;
    }
    place(width);
}

namespace {

// Sets the element's horizontal anchors and edges, keeping its vertical ones.
void spanX(platform::Element& element, float anchorMin, float anchorMax, float left, float right) {
    platform::RectTransform& t = element.editTransform();
    const platform::Vec2 low = t.offsetMin();
    const platform::Vec2 high = t.offsetMax();
    t.anchorMin.x = anchorMin;
    t.anchorMax.x = anchorMax;
    t.setOffsetMin({left, low.y});
    t.setOffsetMax({right, high.y});
}

}  // namespace

void PaneLayout::place(float questionWidth) {
    placed_ = true;
    placedWidth_ = questionWidth;
    twoPanes_ = questionWidth > 0.0f;
    if (!twoPanes_) {
        for (auto* panel : {&PanelQuestion, &PanelReview, &canvasNavButton}) {
            if (*panel) {
                spanX(**panel, 0.0f, 1.0f, 0.0f, 0.0f);
            }
        }
        return;
    }
    // Both panels exist here: questionWidth returns 0 when either is missing.
    spanX(*PanelQuestion, 0.0f, 0.0f, 0.0f, questionWidth);
    spanX(*PanelReview, 0.0f, 1.0f, questionWidth, 0.0f);
    if (canvasNavButton) {
        spanX(*canvasNavButton, 0.0f, 0.0f, 0.0f, questionWidth);
    }
}

}  // namespace exam
