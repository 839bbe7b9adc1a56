#include <string>
#include <vector>

#include "practice/AnswerCheck.h"
#include "practice/GameControl.h"
#include "bank/PieceList.h"
#include "bank/TextUtil.h"
#include "config/Settings.h"
#include "platform/io/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Label.h"
#include "platform/ui/Toggle.h"

namespace exam {

using platform::Element;
using platform::Log;

namespace {

constexpr platform::Color kHighlight{0.0f, 0.48f, 1.0f, 1.0f};
constexpr platform::Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};

void collectLabels(Element& element, std::vector<platform::Label*>& out) {
    if (auto* label = element.get<platform::Label>()) {
        out.push_back(label);
    }
    for (const auto& child : element.children()) {
        collectLabels(*child, out);
    }
}

}  // namespace

bool GameControl::pageInRange() const {
    return opened_ && currentQuestion >= 1 && currentQuestion <= QuestionsCount;
}

void GameControl::saveUserAnswer() {
    if (!pageInRange()) {
        return;
    }
    Log::info("User Answer Before:" + UserAnswer);
    Log::info("Start Save User Answer");
    if (!IsEvaluated) {
        if (IsDragQuestion) {
            Log::info("Run checkDragAnswer");
            checkDragAnswer();
        } else {
            Log::info("Run checkUserAnswer");
            checkUserAnswer();
        }
        Log::info("User Answer After:" + UserAnswer);
        UserAnswers[static_cast<std::size_t>(currentQuestion - 1)] = UserAnswer;
    }
    if (Settings::control) {
        static_cast<void>(Save(Settings::control->saveFileName));
    }
}

void GameControl::checkUserAnswer() {
    Log::info("Check User Answer");
    UserAnswer.clear();
    for (std::size_t i = 0; i < CurrentAnswerListbyLine.size(); ++i) {
        Element* option = runtime().find("Answer" + std::to_string(i));
        auto* toggle = option ? option->getInChildren<platform::Toggle>() : nullptr;
        if (toggle && toggle->isOn()) {
            UserAnswer += static_cast<char>(65 + i);
        }
    }
    showUserAnswerInReview();
}

void GameControl::checkDragAnswer() {
    Log::info("Check Drag Answer");
    UserAnswer.clear();
    std::vector<Element*> fields;
    runtime().scene().findAllActiveWithTag("DragField", fields);
    Log::info("Length:" + std::to_string(fields.size()));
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
    showUserAnswerInReview();
}

void GameControl::showUserAnswerInReview() {
    if (pageInRange()) {
        setReviewLabel(static_cast<std::size_t>(currentQuestion - 1), 1, UserAnswer);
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
    const auto index = static_cast<std::size_t>(currentQuestion - 1);
    markQuestions[index] = toggle->isOn();
    if (platform::Toggle* reviewToggle = reviewToggleOf(index)) {
        reviewToggle->setIsOn(toggle->isOn());
    }
}

platform::Toggle* GameControl::reviewToggleOf(std::size_t index) const {
    if (index >= ReviewItemObjects.size()) {
        return nullptr;
    }
    Element* item = ReviewItemObjects[index].get();
    return item ? item->getInChildren<platform::Toggle>(true) : nullptr;
}

void GameControl::setReviewLabel(std::size_t index, std::size_t labelIndex, const std::string& text,
                                 const platform::Color* colour) {
    if (index >= ReviewItemObjects.size()) {
        return;
    }
    Element* item = ReviewItemObjects[index].get();
    if (!item) {
        return;
    }
    std::vector<platform::Label*> labels;
    collectLabels(*item, labels);
    if (labelIndex < labels.size()) {
        labels[labelIndex]->setText(text);
        if (colour) {
            labels[labelIndex]->setColor(*colour);
        }
    }
}

void GameControl::answerButton() {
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
    removeTagged({"answer", "AnswerImage", "answerResult"});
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
        setPageLabel(*answer, IsDragQuestion ? "Answer :" : "Answer :" + CurrentAnswer);
    }
    const std::int32_t n = selectQuestions[static_cast<std::size_t>(currentQuestion - 1)];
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
    for (const char c : CurrentAnswer) {
        const int index = static_cast<unsigned char>(c) - 65;
        if (index < 0) {
            continue;
        }
        Element* option = runtime().find("Answer" + std::to_string(index));
        auto* label = option ? option->getInChildren<platform::Label>() : nullptr;
        if (label) {
            label->setColor(highlight ? kHighlight : kBlack);
        }
    }
}

platform::Step GameControl::checkIsEvaluted() {
    co_await platform::waitSeconds(0.1);
    if (opened_ && IsEvaluated) {
        isShowAnswer = true;
        showAnswer();
        setAnswerButtonText("Hide Answer");
    }
}

}  // namespace exam
