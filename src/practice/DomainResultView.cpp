/*
 * Shows an evaluated attempt's results by domain in a panel and makes room for it by moving the
 * element below. Each update fills the text if that is still to be done, then works out visibility
 * afresh from the review title and the sheet. The panel and the shift follow that one result, so
 * they change together.
 */
#include "practice/DomainResultView.h"

#include "attempt/DomainResult.h"
#include "config/Settings.h"
#include "platform/ui/Label.h"
#include "practice/GameControl.h"

namespace exam {

void DomainResultView::describe(platform::Describer<DomainResultView>& d) {
    d.field("Panel", &DomainResultView::Panel)
        .field("Text", &DomainResultView::Text)
        .field("ReviewTitle", &DomainResultView::ReviewTitle)
        .field("Sheet", &DomainResultView::Sheet)
        .field("heading", &DomainResultView::heading)
        .field("evenHeading", &DomainResultView::evenHeading)
        .field("separator", &DomainResultView::separator)
        .field("Below", &DomainResultView::Below)
        .length("belowShift", &DomainResultView::belowShift);
}

// An evaluated attempt's answers are frozen, so its rows are made once.
void DomainResultView::update(float) {
    const GameControl* game = GameControl::control;
    const Settings* settings = Settings::control;
    const bool evaluated = game != nullptr && settings != nullptr && game->attempt().IsEvaluated;
    if (evaluated && !filled_) {
        filled_ = true;
        const auto rows =
            DomainResult::of(settings->Domains, game->attempt().selectQuestions,
                             game->attempt().UserAnswers, game->attempt().selectAnswers);
        // With no rows the panel stays hidden, whatever the review shows.
        any_ = !rows.empty();
        // The even heading is used only when no row counts as weakest and the layout supplies such
        // a heading.
        const bool even = !DomainResult::weakest(rows) && !evenHeading.empty();
        std::string text = even ? evenHeading : heading;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            text += (i == 0 ? "" : separator) + DomainResult::rowText(rows[i]);
        }
        if (platform::Label* label = Text.get()) {
            label->setText(text);
        }
    }
    // Without a ReviewTitle the review counts as open, and without a Sheet nothing counts as
    // covering it.
    const bool review = !ReviewTitle || ReviewTitle->activeInHierarchy();
    const bool underSheet = Sheet && Sheet->activeInHierarchy();
    const bool visible = evaluated && any_ && review && !underSheet;
    if (Panel && Panel->activeSelf() != visible) {
        Panel->setActive(visible);
    }
    shiftBelow(visible);
}

// The shift is relative, so shifted_ lets it happen once per change of visibility. With belowShift
// 40, a top of -10 goes to -50 and back to -10; belowShift must not change in between.
void DomainResultView::shiftBelow(bool visible) {
    if (!Below || visible == shifted_) {
        return;
    }
    shifted_ = visible;
    auto& rect = Below->editTransform();
    const platform::Vec2 top = rect.offsetMax();
    rect.setOffsetMax({top.x, top.y + (visible ? -belowShift : belowShift)});
}

}  // namespace exam
