/*
 * Paints a line chart from filled rectangles alone. paint() draws the dashed reference first, then
 * the joining lines, then the point squares, so later shapes cover earlier ones. Both the lines
 * and the squares take their places from pointAt(), which keeps them aligned, and every vertical
 * position goes through clampPercent().
 */
#include "platform/ui/ChartView.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/ComponentType.h"

namespace platform {

void ChartView::describe(ComponentDescriber<ChartView>& d) {
    d.field("lineColor", &ChartView::lineColor)
        .field("pointColor", &ChartView::pointColor)
        .field("referenceColor", &ChartView::referenceColor);
}
namespace {

// The plot area inside the rectangle: room for the points at the edges.
Rect plotArea(const Rect& box) {
    // A box 200 high gets a margin of 16, one 50 high gets 8 rather than 4. The sizes below stop
    // at zero when the margins are wider than the box.
    const float margin = std::max(8.0f, box.h * 0.08f);
    return {box.x + margin, box.y + margin, std::max(0.0f, box.w - 2 * margin),
            std::max(0.0f, box.h - 2 * margin)};
}

// NaN and both infinities become 0, so they land on the bottom edge; 150 becomes 100.
float clampPercent(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 100.0f) : 0.0f;
}

}  // namespace

void ChartView::setValues(std::vector<float> values) {
    values_ = std::move(values);
    markChanged();
}

void ChartView::setReference(float value) {
    reference_ = value;
    markChanged();
}

Vec2 ChartView::pointAt(std::size_t i, const Rect& box) const {
    const Rect area = plotArea(box);
    // Five values in an area 400 wide stand 100 apart. A single value has no gap to divide by and
    // is centred instead.
    const float step = values_.size() > 1 ? area.w / static_cast<float>(values_.size() - 1) : 0.0f;
    const float x =
        values_.size() > 1 ? area.x + step * static_cast<float>(i) : area.x + area.w / 2;
    // The index is not checked, so i must be below the number of values.
    return {x, area.y + area.h * clampPercent(values_[i]) / 100.0f};
}

// A line as a run of small squares, a square every half thickness.
void ChartView::drawSegment(Painter& painter, Vec2 from, Vec2 to, float thickness, Color colour) {
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // A length of 10 at thickness 2 gives 10 steps and 11 squares. At least one step keeps t from
    // dividing by zero when both ends coincide.
    const int steps = std::max(1, static_cast<int>(length / (thickness * 0.5f)));
    for (int s = 0; s <= steps; ++s) {
        const float t = static_cast<float>(s) / static_cast<float>(steps);
        painter.fillRect({from.x + dx * t - thickness / 2, from.y + dy * t - thickness / 2,
                          thickness, thickness},
                         colour);
    }
}

void ChartView::paint(Painter& painter, const Rect& box) const {
    if (box.w <= 0 || box.h <= 0) {
        return;
    }
    const Rect area = plotArea(box);
    const float thickness = std::max(2.0f, std::round(box.h / 90.0f));
    if (reference_ >= 0.0f) {
        const float y = area.y + area.h * clampPercent(reference_) / 100.0f;
        const float dash = thickness * 6;
        // With a thickness of 2 a dash is 12 long and the next starts 19.2 further on, leaving a
        // gap of 7.2. The last dash is cut at the area's right edge.
        for (float x = area.x; x < area.x + area.w; x += dash * 1.6f) {
            painter.fillRect({x, y - thickness / 2, std::min(dash, area.x + area.w - x), thickness},
                             referenceColor);
        }
    }
    for (std::size_t i = 1; i < values_.size(); ++i) {
        drawSegment(painter, pointAt(i - 1, box), pointAt(i, box), thickness, lineColor);
    }
    const float point = thickness * 4;
    for (std::size_t i = 0; i < values_.size(); ++i) {
        const Vec2 p = pointAt(i, box);
        painter.fillRect({p.x - point / 2, p.y - point / 2, point, point}, pointColor);
    }
}

}  // namespace platform
