/*
 * Reads the answer off the current page's controls, keeps and saves it, and shows the correct one
 * on the page. checkUserAnswer and checkDragAnswer turn the toggles or drag fields into the
 * UserAnswer string and refresh the review row. saveUserAnswer copies that string into the attempt
 * and writes the file, while showAnswer compares it with CurrentAnswer and builds the reveal. A
 * save's result goes through showSaveResult into lastSave_, from which openSaveFailed words the
 * dialog.
 */
#include <string>
#include <vector>

#include "attempt/AnswerCheck.h"
#include "attempt/UserAnswerEncoding.h"
#include "bank/PieceList.h"
#include "bank/TextUtil.h"
#include "config/SaveFailureText.h"
#include "config/Settings.h"
#include "platform/io/Log.h"
#include "platform/render/Palette.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Label.h"
#include "platform/ui/Toggle.h"
#include "practice/GameControl.h"

namespace exam {

using platform::Element;
using platform::Log;

namespace {

// colourAnswerLabels paints the correct options with kHighlight and sets them back with kBlack,
// which asks the palette for "text".
const platform::Color kHighlight =
    platform::Palette::named("answerHighlight", {0.0f, 0.48f, 1.0f, 1.0f});
const platform::Color kBlack = platform::Palette::named("text", {0.0f, 0.0f, 0.0f, 1.0f});

// Depth first, an element before its children. setRowLabel's labelIndex counts in this order, so
// rearranging a row's elements changes which label an index means.
void collectLabels(Element& element, std::vector<platform::Label*>& out) {
    if (auto* label = element.get<platform::Label>()) {
        out.push_back(label);
    }
    for (const auto& child : element.children()) {
        collectLabels(*child, out);
    }
}

}  // namespace

// Pages count from 1 and the attempt's lists from 0: once this holds, currentQuestion - 1 lies
// between 0 and QuestionsCount - 1.
bool GameControl::pageInRange() const {
    return opened_ && attempt_.currentQuestion >= 1 &&
           attempt_.currentQuestion <= attempt_.QuestionsCount;
}

bool GameControl::pageCapturable() const {
    const Element* canvas = canvasQuestion.get();
    // When builtPage_ differs from currentQuestion, the controls belong to another page, and
    // reading them would store its answer under this one. A layout without the canvas counts as
    // showing it.
    return pageRestored_ && builtPage_ == attempt_.currentQuestion &&
           (!canvas || canvas->activeSelf());
}

// The page's controls are read only while they show that page: behind the review list, before
// the saved choice is back on them or after a review item changed the page, the answer already
// held is the one saved.
void GameControl::saveUserAnswer() {
    if (!pageInRange()) {
        return;
    }
    Log::info("User Answer Before:" + UserAnswer);
    Log::info("Start Save User Answer");
    // An evaluated attempt keeps the answers it already holds.
    if (!attempt_.IsEvaluated && pageCapturable()) {
        if (IsDragQuestion) {
            Log::info("Run checkDragAnswer");
            checkDragAnswer();
        } else {
            Log::info("Run checkUserAnswer");
            checkUserAnswer();
        }
        Log::info("User Answer After:" + UserAnswer);
        attempt_.UserAnswers[static_cast<std::size_t>(attempt_.currentQuestion - 1)] = UserAnswer;
    }
    // The file is written even when no answer was read, since other parts of the attempt, such as
    // the marks, may have changed.
    saveAttempt();
}

void GameControl::saveAttempt() {
    // Without settings there is no file name: nothing is written, and lastSave_ keeps its earlier
    // value.
    if (Settings::control) {
        showSaveResult(attempt_.Save(Settings::control->saveFileName));
    }
}

void GameControl::showSaveResult(const platform::Status& saved) {
    // Kept before the strip is looked up, so that leaveAttempt learns of a failure even on a
    // layout without the strip.
    lastSave_ = saved;
    Element* notice = saveNotice_.get();
    if (!notice) {
        return;
    }
    notice->setActive(!saved.ok());
    auto* label = notice->getInChildren<platform::Label>(true);
    if (!saved.ok() && label) {
        label->setText("Not saved: " + SaveFailureText::reason(saved.code()));
    }
}

void GameControl::checkUserAnswer() {
    Log::info("Check User Answer");
    // Entry i belongs to the element named "Answer" plus i. A missing option or toggle counts as
    // off, so the others keep their places: with three options and only Answer1 on, the list is
    // false, true, false.
    std::vector<bool> on(CurrentAnswerListbyLine.size(), false);
    for (std::size_t i = 0; i < on.size(); ++i) {
        Element* option = runtime().find("Answer" + std::to_string(i));
        auto* toggle = option ? option->getInChildren<platform::Toggle>() : nullptr;
        on[i] = toggle && toggle->isOn();
    }
    UserAnswer = UserAnswerEncoding::optionAnswer(on);
    showUserAnswerInReview();
}

void GameControl::checkDragAnswer() {
    Log::info("Check Drag Answer");
    UserAnswer.clear();
    std::vector<Element*> fields;
    // The tag search serves only to count the fields. Each is then found by name, so the answer
    // follows the field numbers and not the order of the search.
    runtime().scene().findAllActiveWithTag("DragField", fields);
    Log::info("Length:" + std::to_string(fields.size()));
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string name = "Field (" + std::to_string(i) + ")";
        Element* field = runtime().find(name);
        if (!field) {
            Log::warn("Drag field missing, taken as empty: " + name);
            UserAnswer += ' ';
        } else if (field->childCount() > 0) {
            // Field 0 holding B, field 1 empty and field 2 holding A give "B A": the space keeps A
            // in third place. Places match field numbers only while the item names are one
            // character long.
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

void GameControl::showUserAnswerInReview() {
    if (pageInRange()) {
        const auto index = static_cast<std::size_t>(attempt_.currentQuestion - 1);
        // Stored before the refresh, which is given nothing but the index.
        reviewAnswers_[index] = UserAnswer;
        reviewRows_.refresh(index);
    }
}

bool GameControl::checkIfAnswerCorrect(const std::string& userAnswer,
                                       const std::string& correctAnswer) {
    return AnswerCheck::checkIfAnswerCorrect(userAnswer, correctAnswer);
}

void GameControl::mark() {
    if (!pageInRange()) {
        return;
    }
    Element* markElement = runtime().find("Mark");
    auto* toggle = markElement ? markElement->get<platform::Toggle>() : nullptr;
    if (!toggle) {
        return;
    }
    const auto index = static_cast<std::size_t>(attempt_.currentQuestion - 1);
    // mark itself writes no file; that waits for the next saveAttempt.
    attempt_.markQuestions[index] = toggle->isOn();
    reviewRows_.refresh(index);
}

void GameControl::setRowLabel(Element& row, std::size_t labelIndex, const std::string& text,
                              const platform::Color* colour) {
    std::vector<platform::Label*> labels;
    collectLabels(row, labels);
    // An index past the last label changes nothing, and a null colour leaves the label's colour as
    // it is.
    if (labelIndex < labels.size()) {
        labels[labelIndex]->setText(text);
        if (colour) {
            labels[labelIndex]->setColor(*colour);
        }
    }
}

void GameControl::answerButton() {
    // showAnswer and hideAnswer do not touch isShowAnswer, so the flag, the reveal and the button
    // text have to change together, as they do in checkIsEvaluted.
    if (isShowAnswer) {
        isShowAnswer = false;
        hideAnswer();
        setAnswerButtonText("Show Answer");
    } else {
        isShowAnswer = true;
        showAnswer();
        setAnswerButtonText("Hide Answer");
    }
}

void GameControl::showAnswer() {
    if (!pageInRange()) {
        return;
    }
    // Clears an earlier reveal, so that showing the answer twice does not stack its pieces.
    removeTagged({"answer", "AnswerImage", "answerResult"});
    // The controls are read afresh, so the verdict is on what the page holds now. This changes
    // UserAnswer and the review row; the attempt's own list is left to saveUserAnswer.
    if (IsDragQuestion) {
        checkDragAnswer();
        Log::info("CurrentAnswer:" + CurrentAnswer);
        Log::info("UserAnswer" + UserAnswer);
    } else {
        checkUserAnswer();
    }
    Element* panel = ParentPanel.get();
    if (!panel) {
        return;
    }
    const bool correct = checkIfAnswerCorrect(UserAnswer, CurrentAnswer);
    cloneInto(correct ? correctMarkTemplate : wrongMarkTemplate, *panel);
    if (Element* answer = cloneInto(answerTextTemplate, *panel)) {
        // A drag answer is not spelled out: its line ends at the colon.
        setPageLabel(*answer, IsDragQuestion ? "Answer :" : "Answer :" + CurrentAnswer);
    }
    // From page to question number: page 3 takes selectQuestions[2]. The image markers and image
    // names in the explanation are resolved with this number.
    const std::int32_t n =
        attempt_.selectQuestions[static_cast<std::size_t>(attempt_.currentQuestion - 1)];
    std::vector<std::string> pieces;
    checkAnswerImageExist(CurrentExplanation, n, pieces);
    for (const std::string& piece : pieces) {
        if (isImageMarker(piece, n)) {
            if (Element* e = cloneInto(answerImageTemplate, *panel)) {
                placeInlineImage(*e, std::string(explanationImageName(piece, n)));
            }
        } else if (Element* e = cloneInto(answerTextTemplate, *panel)) {
            setPageLabel(*e, std::string(trimWhiteSpace(piece)));
        }
    }
    colourAnswerLabels(true);
    // Started once the pieces are in place, since they change what the panel has to lay out.
    startStep(ReLayout());
}

void GameControl::hideAnswer() {
    removeTagged({"answer", "AnswerImage", "answerResult"});
    colourAnswerLabels(false);
    startStep(ReLayout());
}

void GameControl::colourAnswerLabels(bool highlight) {
    if (IsDragQuestion) {
        return;
    }
    // These are the options of the correct answer, not the user's. CurrentAnswer must be the same
    // on hiding as on showing, or the highlight stays on the old labels.
    for (const std::size_t index : UserAnswerEncoding::optionIndices(CurrentAnswer)) {
        Element* option = runtime().find("Answer" + std::to_string(index));
        auto* label = option ? option->getInChildren<platform::Label>() : nullptr;
        if (label) {
            label->setColor(highlight ? kHighlight : kBlack);
        }
    }
}

platform::Step GameControl::checkIsEvaluted() {
    co_await platform::waitSeconds(0.1);
    // Tested after the wait, as the screen may have been left in the meantime.
    if (opened_ && attempt_.IsEvaluated) {
        isShowAnswer = true;
        showAnswer();
        setAnswerButtonText("Hide Answer");
    }
}

}  // namespace exam

namespace exam {

void GameControl::openSaveFailed(bool leaving) {
    Element* dialog = saveFailed_.get();
    if (!dialog) {
        return;
    }
    // Remembered for retrySave, which goes on leaving if that was what the failed save stopped.
    leavingAfterSave_ = leaving;
    const std::string why = SaveFailureText::reason(lastSave_.code());
    // leaving is tested first, so an evaluated attempt that is being left gets the text about
    // answers, not the one about the result.
    const std::string text =
        leaving ? "Your latest answers could not be saved: " + why +
                      ". Try again, or leave without them."
        : attempt_.IsEvaluated ? "The result could not be saved: " + why +
                                     ". Try again, or the attempt stays unevaluated."
                               : "Your latest answers could not be saved: " + why + ". Try again.";
    if (Element* card = dialog->findPath("Card/SaveFailedText")) {
        if (auto* label = card->getInChildren<platform::Label>(true)) {
            label->setText(text);
        }
    }
    dialog->setActive(true);
}

}  // namespace exam
