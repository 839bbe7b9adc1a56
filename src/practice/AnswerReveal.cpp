/*
 * Turns the state of the page's controls into an answer string, stores it in the attempt, and
 * builds or removes the reveal under the question. Both the save and the reveal read the controls
 * through checkUserAnswer or checkDragAnswer, which set UserAnswer and update the review list;
 * only saveUserAnswer writes the answer into the attempt. The reveal consists of tagged clones in
 * the page's panel plus colours on the option rows, so hiding it means removing those tags and
 * resetting the colours. Option rows and drag fields are found by numbered names in the scene,
 * which the page must keep in step with its answer lines.
 */
#include "practice/AnswerReveal.h"

#include <string>
#include <vector>

#include "attempt/AnswerCheck.h"
#include "attempt/UserAnswerEncoding.h"
#include "bank/PieceList.h"
#include "bank/TextUtil.h"
#include "platform/io/Log.h"
#include "platform/render/Palette.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Toggle.h"
#include "practice/GameControl.h"
#include "practice/QuestionPage.h"
#include "practice/ReviewList.h"

namespace exam {

using platform::Element;
using platform::Log;

namespace {

const platform::Color kBlack = platform::Palette::named("text", {0.0f, 0.0f, 0.0f, 1.0f});
const platform::Color kClear = platform::Palette::named("transparent", {0.0f, 0.0f, 0.0f, 0.0f});

// How a revealed option shows its part in the answer: its row's fill, its text and its icon.
struct OptionLook {
    platform::Color fill;
    platform::Color text;
    platform::Color icon;
    const char* picture;
};

// Without a theme the right options keep the blue they were drawn in before they had a look.
const OptionLook kCorrectLook{
    platform::Palette::named("correctBackground", {0.91f, 0.95f, 0.85f, 1.0f}),
    platform::Palette::named("correctText", {0.0f, 0.48f, 1.0f, 1.0f}),
    platform::Palette::named("correctIcon", {0.41f, 0.6f, 0.12f, 1.0f}), "icon-check"};
const OptionLook kWrongLook{
    platform::Palette::named("wrongBackground", {0.98f, 0.89f, 0.88f, 1.0f}),
    platform::Palette::named("wrongText", {0.64f, 0.15f, 0.11f, 1.0f}),
    platform::Palette::named("wrongIcon", {0.97f, 0.38f, 0.32f, 1.0f}), "icon-cross"};

// Searches direct children only. An option without such a child still gets its colours, just no
// icon.
Element* optionStatus(Element& option) {
    for (const auto& child : option.children()) {
        if (child->tag() == "optionStatus") {
            return child.get();
        }
    }
    return nullptr;
}

// A look, or none for an option that plays no part (or a hidden reveal): then the row shows as
// before, its choice drawn in the toggle's selected fill.
void showOptionLook(platform::Runtime& rt, Element& option, const OptionLook* look) {
    auto* toggle = option.getInChildren<platform::Toggle>();
    if (auto* fill = option.get<platform::Image>()) {
        // Outlined in its text colour: a tinted row alone would hardly stand out on a dark page.
        fill->setColor(look ? look->fill : kClear);
        fill->setBorder(look ? look->text : kClear);
    }
    if (toggle) {
        // The toggle's own selected fill is cleared under a look so that it does not mix with the
        // row's colour, and restored when the look goes.
        toggle->setSelectedFill(look ? kClear : platform::Toggle::defaultSelectedFill());
    }
    if (auto* label = option.getInChildren<platform::Label>()) {
        label->setColor(look ? look->text : kBlack);
    }
    Element* status = optionStatus(option);
    auto* icon = status ? status->get<platform::Image>() : nullptr;
    if (!icon) {
        return;
    }
    if (look) {
        icon->setPicture(rt.picture(look->picture), look->picture);
        icon->setColor(look->icon);
    } else {
        icon->setPicture(nullptr, "");
        icon->setColor(kClear);
    }
}

}  // namespace

void AnswerReveal::describe(platform::Describer<AnswerReveal>& d) {
    d.field("AnswerButton", &AnswerReveal::AnswerButton)
        .field("answerTextTemplate", &AnswerReveal::answerTextTemplate)
        .field("answerImageTemplate", &AnswerReveal::answerImageTemplate)
        .field("correctMarkTemplate", &AnswerReveal::correctMarkTemplate)
        .field("wrongMarkTemplate", &AnswerReveal::wrongMarkTemplate);
}

// A missing question canvas counts as visible. The caller must have checked game_ first.
bool AnswerReveal::pageCapturable() const {
    const Element* canvas = game_->canvasQuestion.get();
    return game_->page().restored() && (!canvas || canvas->activeSelf());
}

// The page's controls are read only while they show that page: behind the review list, before
// the saved choice is back on them or after a review item changed the page, the answer already
// held is the one saved.
void AnswerReveal::saveUserAnswer() {
    if (!game_ || !game_->pageInRange()) {
        return;
    }
    Attempt& attempt = game_->attempt();
    Log::info("User Answer Before:" + UserAnswer);
    Log::info("Start Save User Answer");
    // An evaluated attempt keeps its stored answers. Skipping the capture does not skip the save
    // below, so other changes to the attempt are still written.
    if (!attempt.IsEvaluated && pageCapturable()) {
        if (game_->page().IsDragQuestion) {
            Log::info("Run checkDragAnswer");
            checkDragAnswer();
        } else {
            Log::info("Run checkUserAnswer");
            checkUserAnswer();
        }
        Log::info("User Answer After:" + UserAnswer);
        // currentQuestion counts from 1, so page 1 writes slot 0; the pageInRange check above
        // keeps the index valid.
        attempt.UserAnswers[static_cast<std::size_t>(attempt.currentQuestion - 1)] = UserAnswer;
    }
    game_->saveAttempt();
}

void AnswerReveal::checkUserAnswer() {
    Log::info("Check User Answer");
    if (!game_) {
        return;
    }
    std::vector<bool> on(game_->page().CurrentAnswerListbyLine.size(), false);
    for (std::size_t i = 0; i < on.size(); ++i) {
        Element* option = runtime().find("Answer" + std::to_string(i));
        auto* toggle = option ? option->getInChildren<platform::Toggle>() : nullptr;
        on[i] = toggle && toggle->isOn();
    }
    UserAnswer = UserAnswerEncoding::optionAnswer(on);
    showUserAnswerInReview();
}

// Builds the answer by field number, adding the name of each field's first child, or a space for
// an empty or missing field. Fields holding A, nothing and C give "A C", so the space keeps C in
// third place.
void AnswerReveal::checkDragAnswer() {
    Log::info("Check Drag Answer");
    UserAnswer.clear();
    std::vector<Element*> fields;
    runtime().scene().findAllActiveWithTag("DragField", fields);
    Log::info("Length:" + std::to_string(fields.size()));
    // The tag search supplies only the count; the order comes from the names. Three tagged fields
    // are read as Field (0) to Field (2), so the numbering must start at 0 and have no gaps.
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string name = "Field (" + std::to_string(i) + ")";
        Element* field = runtime().find(name);
        if (!field) {
            Log::warn("Drag field missing, taken as empty: " + name);
            UserAnswer += ' ';
        } else if (field->childCount() > 0) {
            UserAnswer += field->child(0)->name();
        } else {
            UserAnswer += ' ';
        }
    }
    if (UserAnswerEncoding::isUnanswered(UserAnswer)) {
        UserAnswer.clear();  // no item placed: the page stays unanswered
    }
    showUserAnswerInReview();
}

void AnswerReveal::showUserAnswerInReview() {
    if (game_ && game_->pageInRange()) {
        game_->review().showAnswer(static_cast<std::size_t>(game_->attempt().currentQuestion - 1),
                                   UserAnswer);
    }
}

// Copies the toggle's present state instead of flipping the stored one, so the toggle must already
// have changed when this runs. The attempt is updated before the review entry is refreshed.
void AnswerReveal::mark() {
    if (!game_ || !game_->pageInRange()) {
        return;
    }
    Element* markElement = runtime().find("Mark");
    auto* toggle = markElement ? markElement->get<platform::Toggle>() : nullptr;
    if (!toggle) {
        return;
    }
    const auto index = static_cast<std::size_t>(game_->attempt().currentQuestion - 1);
    game_->attempt().markQuestions[index] = toggle->isOn();
    game_->review().refresh(index);
}

void AnswerReveal::setShown(bool shown) {
    isShowAnswer = shown;
    if (Element* button = AnswerButton.get()) {
        if (auto* label = button->getInChildren<platform::Label>(true)) {
            label->setText(shown ? "Hide Answer" : "Show Answer");
        }
    }
}

// The state flips before the work, so showAnswer and hideAnswer themselves leave the flag and the
// button's words alone.
void AnswerReveal::answerButton() {
    const bool shown = !isShowAnswer;
    setShown(shown);
    if (shown) {
        showAnswer();
    } else {
        hideAnswer();
    }
}

void AnswerReveal::showAnswer() {
    if (!game_ || !game_->pageInRange()) {
        return;
    }
    QuestionPage& page = game_->page();
    // Clones from an earlier reveal go first; otherwise showing twice would stack a second mark
    // and explanation in the panel.
    page.removeTagged({"answer", "AnswerImage", "answerResult"});
    // The controls are read again so that the verdict fits what is on the page now, even if it has
    // not been saved.
    if (page.IsDragQuestion) {
        checkDragAnswer();
        Log::info("CurrentAnswer:" + page.CurrentAnswer);
        Log::info("UserAnswer" + UserAnswer);
    } else {
        checkUserAnswer();
    }
    Element* panel = page.ParentPanel.get();
    if (!panel) {
        return;
    }
    const bool correct = AnswerCheck::checkIfAnswerCorrect(UserAnswer, page.CurrentAnswer);
    page.cloneInto(correct ? correctMarkTemplate : wrongMarkTemplate, *panel);
    if (Element* answer = page.cloneInto(answerTextTemplate, *panel)) {
        QuestionPage::setPageLabel(
            *answer, page.IsDragQuestion ? "Answer :" : "Answer :" + page.CurrentAnswer);
    }
    const Attempt& attempt = game_->attempt();
    // The explanation's image markers are matched against the bank's question number, not the page
    // number: if page 2 shows question 57, n is 57.
    const std::int32_t n =
        attempt.selectQuestions[static_cast<std::size_t>(attempt.currentQuestion - 1)];
    std::vector<std::string> pieces;
    checkAnswerImageExist(page.CurrentExplanation, n, pieces);
    // Pieces are cloned in their order in the explanation, so text and images stay interleaved.
    for (const std::string& piece : pieces) {
        if (isImageMarker(piece, n)) {
            if (Element* e = page.cloneInto(answerImageTemplate, *panel)) {
                page.placeInlineImage(*e, std::string(explanationImageName(piece, n)));
            }
        } else if (Element* e = page.cloneInto(answerTextTemplate, *panel)) {
            QuestionPage::setPageLabel(*e, std::string(trimWhiteSpace(piece)));
        }
    }
    colourAnswerLabels(true);
    // Runs last, once all clones are in the panel.
    page.ResetLayout();
}

void AnswerReveal::hideAnswer() {
    if (!game_) {
        return;
    }
    game_->page().removeTagged({"answer", "AnswerImage", "answerResult"});
    colourAnswerLabels(false);
    game_->page().ResetLayout();
}

// Gives each option its look, or clears it when highlight is false. A right option gets the
// correct look whether chosen or not, and a chosen wrong one the wrong look. If 0 and 2 are right
// and the user chose 0 and 1, then 0 and 2 show as correct, 1 as wrong, and 3 stays plain. Drag
// pages have no option rows to colour.
void AnswerReveal::colourAnswerLabels(bool highlight) {
    if (game_->page().IsDragQuestion) {
        return;
    }
    const QuestionPage& page = game_->page();
    std::vector<bool> correct(page.CurrentAnswerListbyLine.size(), false);
    for (const std::size_t index : UserAnswerEncoding::optionIndices(page.CurrentAnswer)) {
        // An index beyond the page's answer lines is dropped, as it has no row: with four lines,
        // index 4 is ignored.
        if (index < correct.size()) {
            correct[index] = true;
        }
    }
    for (std::size_t i = 0; i < correct.size(); ++i) {
        Element* option = runtime().find("Answer" + std::to_string(i));
        if (!option) {
            continue;
        }
        const auto* toggle = option->getInChildren<platform::Toggle>();
        const bool chosen = toggle && toggle->isOn();
        const OptionLook* look = nullptr;
        if (highlight && correct[i]) {
            look = &kCorrectLook;
        } else if (highlight && chosen) {
            look = &kWrongLook;
        }
        showOptionLook(runtime(), *option, look);
    }
}

// Waits a moment, then reveals the answer if the attempt is evaluated. The conditions are tested
// after the wait because the state may change during it. It sets the shown state outright instead
// of toggling, so a repeated run does not hide the answer.
platform::Step AnswerReveal::checkIsEvaluted() {
    co_await platform::waitSeconds(0.1);
    if (game_ && game_->opened() && game_->attempt().IsEvaluated) {
        setShown(true);
        showAnswer();
    }
}

}  // namespace exam
