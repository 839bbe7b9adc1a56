/*
 * Wraps the caller's bind so that a row taking over a page is renamed first; GoToQuestion reads
 * that name to learn which page a tap opens.
 */
#include "practice/ReviewRows.h"

#include "platform/ui/Element.h"
#include "practice/ReviewItemName.h"

namespace exam {

void ReviewRows::build(platform::Element& list, platform::ScrollView* scroll, std::size_t count,
                       const MakeRow& makeRow, Bind bind) {
    rows_.build(list, scroll, count, makeRow,
                [bind = std::move(bind)](platform::Element& row, std::size_t page) {
                    row.setName(ReviewItemName::of(page));
                    if (bind) {
                        bind(row, page);
                    }
                });
}

}  // namespace exam
