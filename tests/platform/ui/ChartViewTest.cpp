/*
 * Checks how a chart maps its values to points in a rectangle and what it then paints. Positions
 * come straight from pointAt, while drawing goes to a RecordingPainter whose recorded calls are
 * compared with the same rectangle.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/support/RecordingPainter.h"
#include "platform/ui/ChartView.h"

namespace {

using platform::ChartView;
using platform::Rect;

// The 0.01 slack absorbs float rounding: with a right edge at 700, a call ending at 700.005 still
// counts as inside.
bool inside(const Rect& r, const Rect& box) {
    return r.x >= box.x - 0.01f && r.y >= box.y - 0.01f && r.x + r.w <= box.x + box.w + 0.01f &&
           r.y + r.h <= box.y + box.h + 0.01f;
}

// Values out of range (or not numbers) are drawn at the edges, never outside the rectangle.
TEST(ChartView, PointsRunLeftToRightByValueAndStayInsideTheRectangle) {
    ChartView chart;
    chart.setValues({0.0f, 100.0f, 50.0f, 140.0f, -5.0f, std::numeric_limits<float>::quiet_NaN()});
    chart.setReference(70.0f);
    const Rect box{100.0f, 200.0f, 600.0f, 300.0f};
    const auto p0 = chart.pointAt(0, box);
    const auto p1 = chart.pointAt(1, box);
    const auto p2 = chart.pointAt(2, box);
    EXPECT_LT(p0.x, p1.x);
    EXPECT_LT(p1.x, p2.x);
    EXPECT_FLOAT_EQ(p2.y, (p0.y + p1.y) / 2);  // 50 halfway between 0 and 100
    EXPECT_FLOAT_EQ(chart.pointAt(3, box).y, p1.y);
    EXPECT_FLOAT_EQ(chart.pointAt(4, box).y, p0.y);
    EXPECT_FLOAT_EQ(chart.pointAt(5, box).y, p0.y);

    testing_support::RecordingPainter painter;
    chart.paint(painter, box);
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(painter.calls.empty());
    for (const auto& call : painter.calls) {
        EXPECT_TRUE(inside(call.rect, box)) << call.rect.x << "," << call.rect.y;
    }
}

TEST(ChartView, OneValueStandsInTheMiddleAndAnEmptyBoxDrawsNothing) {
    ChartView chart;
    chart.setValues({80.0f});
    const Rect box{0.0f, 0.0f, 400.0f, 200.0f};
    // A lone value has no left-to-right spread, so it sits at half the width: 400 / 2 = 200.
    EXPECT_FLOAT_EQ(chart.pointAt(0, box).x, 200.0f);
    testing_support::RecordingPainter painter;
    chart.paint(painter, Rect{0.0f, 0.0f, 0.0f, 0.0f});
    EXPECT_TRUE(painter.calls.empty());
    chart.paint(painter, box);
    EXPECT_EQ(painter.calls.size(), 1u);  // the point; no reference line was set
}

}  // namespace
