/*
 * Checks a list whose few row elements move to the items in view while the content keeps the
 * height of the whole list. The fixture builds the scroll view and content, then build() or
 * resize() sets the item count. After a change of count or scroll position, ui.layOut() runs
 * before rows and rectangles are read, and the helpers compare them with a list that has a row for
 * every item.
 */
#include "platform/ui/RecycledRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/support/UiFixture.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace platform {
namespace {

using testing_support::UiFixture;

// A 400-unit viewport over a list of 100-unit rows 10 apart (pitch 110): the canvas's 1920
// units take 18 rows, so the pool holds 21.
class RecycledList : public ::testing::Test {
protected:
    RecycledList() {
        Element* frame = UiFixture::box(*ui.root, "Scroll", 0, 0, 600, 400);
        view = &frame->add<ScrollView>();
        content = UiFixture::box(*frame, "Content", 0, 0, 600, 0);
        UiFixture::pinToTop(*content);
        content->add<ContentSizeFitter>();
        group = &content->add<VerticalLayoutGroup>();
        group->setSpacing(10);
        group->setPadding({0, 0, 20, 30});
        view->setContent(content);
    }
    // Naming each row after its item lets the checks tell which item a reused row shows at the
    // moment.
    void build(std::size_t count, bool scrolls = true) {
        rows.build(
            *content, scrolls ? view : nullptr, count,
            [this] { return UiFixture::box(*content, "", 0, 0, 100, 100); },
            [](Element& row, std::size_t i) { row.setName("Row" + std::to_string(i)); });
        ui.layOut();
    }
    float contentTop() const { return content->screenRect().y + content->screenRect().h; }
    // Every row shows the item whose place in the whole list it takes, in order.
    void expectRowsInPlace() {
        for (std::size_t k = 0; k < rows.poolSize(); ++k) {
            // Slot k of the pool stands for item first() + k, so the rows cover one unbroken
            // stretch of items.
            const std::size_t i = rows.first() + k;
            const Element* row = rows.rowOf(i);
            ASSERT_NE(row, nullptr) << i;
            EXPECT_EQ(row->name(), "Row" + std::to_string(i));
            const Rect r = row->screenRect();
            // Y grows upwards, so a top edge is y + h. Item 3 belongs 20 + 3 * 110 = 350 units
            // below the content's top, whichever row shows it.
            EXPECT_FLOAT_EQ(contentTop() - (r.y + r.h), 20.0f + 110.0f * static_cast<float>(i));
        }
    }
    // The item at the top edge of the viewport has a row.
    void expectTopOfViewShown() {
        // The viewport's top edge is at y 400. At the end of 100 items the content is 11040 high
        // with its bottom at 0, so 10640 units are scrolled past and (10640 - 20) / 110 gives item
        // 96. The clamp keeps negative values out of the unsigned cast.
        const float scrolled = contentTop() - 400.0f;
        const auto top = static_cast<std::size_t>(std::max(0.0f, scrolled - 20.0f) / 110.0f);
        EXPECT_NE(rows.rowOf(std::min<std::size_t>(top, rows.count() - 1)), nullptr) << top;
    }

    UiFixture ui;
    ScrollView* view = nullptr;
    Element* content = nullptr;
    VerticalLayoutGroup* group = nullptr;
    RecycledRows rows;
};

TEST_F(RecycledList, HoldsRowsForOneScreenAndTheHeightOfEveryItem) {
    build(100);
    EXPECT_EQ(rows.poolSize(), 21U);
    EXPECT_EQ(content->children().size(), 21U);
    EXPECT_FLOAT_EQ(content->rect().h, 20 + 100 * 100 + 99 * 10 + 30);
    // 1 is the top of the list and 0 its end, so the jumps move rows both ways. The last stop,
    // 0.8, has 2128 units scrolled past, which is about item 19.
    for (const float at : {1.0f, 0.5f, 0.137f, 0.0f, 0.8f}) {
        SCOPED_TRACE(at);
        view->setNormalizedPosition({0, at});
        ui.layOut();
        expectRowsInPlace();
        expectTopOfViewShown();
    }
    EXPECT_EQ(rows.rowOf(99), nullptr);  // back near the top
    view->setNormalizedPosition({0, 0});
    ui.layOut();
    EXPECT_NE(rows.rowOf(99), nullptr);
    EXPECT_FLOAT_EQ(content->screenRect().y, 0.0f);
}

TEST_F(RecycledList, ResizingKeepsThePoolTheRowsAndTheScrollInStep) {
    build(100);
    view->setNormalizedPosition({0, 0});  // at the end
    ui.layOut();
    // The 21 rows stood at items 79 to 99 and must step back to 78 to 98, or the last one would
    // have no item.
    rows.resize(99);  // an item removed
    ui.layOut();
    EXPECT_EQ(rows.poolSize(), 21U);
    EXPECT_NE(rows.rowOf(98), nullptr);
    expectRowsInPlace();
    rows.resize(5);
    ui.layOut();
    EXPECT_EQ(rows.poolSize(), 5U);
    EXPECT_EQ(rows.first(), 0U);
    EXPECT_EQ(content->children().size(), 5U);
    EXPECT_FLOAT_EQ(content->rect().h, 20 + 5 * 100 + 4 * 10 + 30);
    expectRowsInPlace();
    rows.resize(0);
    ui.layOut();
    EXPECT_EQ(rows.poolSize(), 0U);
    EXPECT_TRUE(content->children().empty());
    rows.resize(40);  // items added to an empty list
    ui.layOut();
    EXPECT_EQ(rows.poolSize(), 21U);
    view->setNormalizedPosition({0, 0});
    ui.layOut();
    EXPECT_NE(rows.rowOf(39), nullptr);
    expectRowsInPlace();
}

// Nothing could bring further items into view.
TEST_F(RecycledList, WithoutAScrollViewEveryItemHasARow) {
    build(30, false);
    EXPECT_EQ(rows.poolSize(), 30U);
    EXPECT_NE(rows.rowOf(29), nullptr);
    expectRowsInPlace();
}

}  // namespace
}  // namespace platform
