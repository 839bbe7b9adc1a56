#pragma once

#include <memory>
#include <vector>

#include "platform/render/Backend.h"
#include "platform/ui/Component.h"

namespace platform {

// A small line chart in the element's rectangle: values of 0..100 from left to right, joined by
// lines and marked by points, and a dashed reference line across (none when below 0). Drawn
// from rectangles alone, so that no picture is needed.
class ChartView : public Component {
public:
    static constexpr const char* kTypeName = "ChartView";
    // The fields a layout file may set (docs/layout-format.md).
    static void describe(ComponentDescriber<ChartView>& d);
    static constexpr unsigned kKind = kChartKind;

    const std::vector<float>& values() const { return values_; }
    void setValues(std::vector<float> values);
    float reference() const { return reference_; }
    void setReference(float value);
    Color lineColor = {0.11f, 0.31f, 0.85f, 1.0f};
    Color pointColor = {0.11f, 0.31f, 0.85f, 1.0f};
    Color referenceColor = {0.18f, 0.49f, 0.2f, 1.0f};

    // Where value i stands in the rectangle, in screen pixels.
    Vec2 pointAt(std::size_t i, const Rect& box) const;
    void paint(Painter& painter, const Rect& box) const;

    std::unique_ptr<Component> clone() const override { return std::make_unique<ChartView>(*this); }
    unsigned kind() const override { return kKind; }

private:
    static void drawSegment(Painter& painter, Vec2 from, Vec2 to, float thickness, Color colour);

    std::vector<float> values_;
    float reference_ = -1.0f;
};

}  // namespace platform
