/*
 * Shows the attempt's pages as a scrolling list of recycled rows and switches the screen between
 * that list and the current page. CreateReviewItems clears the list's own state and builds the row
 * pool with bindReviewRow as its callback. As a row is bound to other pages during scrolling,
 * nothing may be kept in the row itself: bindReviewRow draws it from the attempt, results_ and
 * answers_. showAnswer and showResults therefore change that state first and then refresh the
 * rows. Review and backFromReview open and close the list, and do nothing until a game is attached
 * and opened.
 */
#include "practice/ReviewList.h"

#include <algorithm>
#include <string>
#include <vector>

#include "attempt/KeyChange.h"
#include "attempt/UserAnswerEncoding.h"
#include "config/Settings.h"
#include "platform/render/Palette.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "practice/AnswerReveal.h"
#include "practice/GameControl.h"
#include "practice/QuestionPage.h"

namespace exam {

using platform::Element;

namespace {

const platform::Color kCorrect =
    platform::Palette::named("resultCorrect", {0.41f, 0.6f, 0.12f, 1.0f});
const platform::Color kWrong = platform::Palette::named("resultWrong", {0.97f, 0.38f, 0.32f, 1.0f});

// Goes depth first, an element before its children, so a label's place in the template fixes its
// index in `out`. Reordering the template's labels changes which text setRowLabel writes where.
void collectLabels(Element& element, std::vector<platform::Label*>& out) {
    if (auto* label = element.get<platform::Label>()) {
        out.push_back(label);
    }
    for (const auto& child : element.children()) {
        collectLabels(*child, out);
    }
}

void scrollTo(platform::Runtime& runtime, const char* name, platform::Vec2 position) {
    if (Element* e = runtime.find(name)) {
        if (auto* scroll = e->get<platform::ScrollView>()) {
            scroll->setNormalizedPosition(position);
        }
    }
}

}  // namespace

void ReviewList::describe(platform::Describer<ReviewList>& d) {
    d.field("ParentPanelReview", &ReviewList::ParentPanelReview)
        .field("PanelReview", &ReviewList::PanelReview)
        .field("ReviewTitle", &ReviewList::ReviewTitle)
        .field("EvaluateButton", &ReviewList::EvaluateButton)
        .field("ExamResultText", &ReviewList::ExamResultText)
        .field("unAnsweredCountText", &ReviewList::unAnsweredCountText)
        .field("reviewItemTemplate", &ReviewList::reviewItemTemplate);
}

void ReviewList::CreateReviewItems() {
    if (!game_) {
        return;
    }
    Element* list = ParentPanelReview.get();
    // A negative count is raised to 0 before the cast, which would otherwise turn -1 into a huge
    // size.
    const auto count = static_cast<std::size_t>(std::max(game_->attempt().QuestionsCount, 0));
    results_.assign(count, 0);
    answers_.clear();
    if (!list) {
        return;
    }
    resultColour_.reset();
    // The colour is taken from the first row made, before any binding can paint it, so it is the
    // template's own and can be put back later.
    const auto makeRow = [this, list]() -> Element* {
        Element* row = game_->page().cloneInto(reviewItemTemplate, *list);
        if (row && !resultColour_) {
            if (auto* result = row->findChild("Result")) {
                if (const auto* label = result->get<platform::Label>()) {
                    resultColour_ = label->color();
                }
            }
        }
        return row;
    };
    auto* scroll = PanelReview ? PanelReview->get<platform::ScrollView>() : nullptr;
    rows_.build(*list, scroll, count, makeRow,
                [this](Element& row, std::size_t index) { bindReviewRow(row, index); });
    // results_ was zeroed above, so an evaluated attempt has to be counted again once the rows are
    // built.
    if (game_->attempt().IsEvaluated) {
        game_->CountResult();
    }
}

// Writes each label on every call, even with an empty text, because the row may still show the
// page it was bound to before.
void ReviewList::bindReviewRow(Element& row, std::size_t index) {
    const Attempt& attempt = game_->attempt();
    setRowLabel(row, 0, std::to_string(index + 1) + ".");
    if (auto* toggle = row.getInChildren<platform::Toggle>(true)) {
        toggle->setIsOn(index < attempt.markQuestions.size() && attempt.markQuestions[index]);
    }
    // An answer passed to showAnswer wins over the stored one; a page with neither shows an empty
    // text.
    const auto answer = answers_.find(index);
    setRowLabel(row, 1,
                answer != answers_.end()             ? answer->second
                : index < attempt.UserAnswers.size() ? attempt.UserAnswers[index]
                                                     : std::string());
    const std::uint8_t result = index < results_.size() ? results_[index] : 0;
    if (result == 1) {
        setRowLabel(row, 2, "Correct", &kCorrect);
    } else if (result == 2) {
        // A wrong page shows the expected answer instead of a word, so selectAnswers must reach as
        // far as results_ does.
        setRowLabel(row, 2, attempt.selectAnswers[index], &kWrong);
    } else {
        // Puts the template's colour back, or a row last bound to a counted page would keep that
        // page's colour.
        setRowLabel(row, 2, "", resultColour_ ? &*resultColour_ : nullptr);
    }
    // The mark shows when the page has moved or its key as made differs from the one in Settings;
    // without Settings it is hidden.
    if (Element* mark = row.findChild("KeyChanged")) {
        const Settings* settings = Settings::control;
        const bool changed =
            settings && index < attempt.selectQuestions.size() &&
            (attempt.pageMoved(index) ||
             KeyChange::changed(attempt.selectQuestions[index], attempt.keyAsMade(index),
                                settings->QuestionAnswers));
        if (mark->activeSelf() != changed) {
            mark->setActive(changed);
        }
    }
}

// An index past the row's last label is ignored, and a null colour leaves the label's colour as it
// is.
void ReviewList::setRowLabel(Element& row, std::size_t labelIndex, const std::string& text,
                             const platform::Color* colour) {
    std::vector<platform::Label*> labels;
    collectLabels(row, labels);
    if (labelIndex < labels.size()) {
        labels[labelIndex]->setText(text);
        if (colour) {
            labels[labelIndex]->setColor(*colour);
        }
    }
}

// The entry stays until CreateReviewItems clears the map and hides the stored answer meanwhile, so
// a later change to this page's answer must come through here again to be seen.
void ReviewList::showAnswer(std::size_t page, const std::string& answer) {
    answers_[page] = answer;
    rows_.refresh(page);
}

void ReviewList::showResults(const std::vector<bool>& correct) {
    // Takes its length from `correct`, so {true, false} becomes {1, 2} and pages beyond it read as
    // 0, not counted.
    results_.assign(correct.size(), 0);
    for (std::size_t i = 0; i < correct.size(); ++i) {
        results_[i] = correct[i] ? 1 : 2;
    }
    rows_.refreshAll();
}

void ReviewList::showPage() {
    if (game_) {
        GameControl::show(game_->canvasQuestion, true);
        GameControl::show(game_->canvasNavButton, true);
    }
    GameControl::show(EvaluateButton, false);
    GameControl::show(ExamResultText, false);
    GameControl::show(ReviewTitle, false);
}

void ReviewList::showEvaluated(bool evaluated) {
    GameControl::show(EvaluateButton, !evaluated);
    GameControl::show(ExamResultText, evaluated);
}

void ReviewList::Review() {
    if (!game_ || !game_->opened()) {
        return;
    }
    // Saving comes first, while the page is still shown and before countUnAnswer reads the stored
    // answers.
    game_->saveUserAnswer();
    GameControl::show(game_->canvasQuestion, false);
    GameControl::show(game_->canvasNavButton, false);
    GameControl::show(ReviewTitle, true);
    const Attempt& attempt = game_->attempt();
    showEvaluated(attempt.IsEvaluated);
    // Falls as the page number rises: page 10 of 50 gives 1 - 7/50 = 0.86. Pages 1 and 2 give
    // slightly more than 1, such as 1.04 for page 1 of 50. The lower bound of 1 avoids a division
    // by zero.
    const float y = 1.0f - static_cast<float>(attempt.currentQuestion - 3) /
                               static_cast<float>(std::max(attempt.QuestionsCount, 1));
    scrollTo(runtime(), "PanelReview", {0.5f, y});
    countUnAnswer();
}

void ReviewList::backFromReview() {
    if (!game_ || !game_->opened()) {
        return;
    }
    showPage();
    // Set before the slider moves or changePage runs, so the page is rebuilt with the flag already
    // on.
    game_->IsBackFromReview = true;
    if (platform::Slider* slider = game_->pageProcess.get()) {
        const float page = static_cast<float>(game_->attempt().currentQuestion);
        if (slider->value() != page) {
            slider->setValue(page);
        } else {
            // The page shown may not be currentQuestion (first and last leave the slider
            // behind), so it is built again, without saving, as a slider change would.
            game_->changePage();
        }
    }
    game_->reveal().startStep(game_->reveal().checkIsEvaluted());
}

void ReviewList::countUnAnswer() {
    if (platform::Label* label = unAnsweredCountText.get(); label && game_) {
        label->setText(
            std::to_string(UserAnswerEncoding::countUnanswered(game_->attempt().UserAnswers)));
    }
}

}  // namespace exam
