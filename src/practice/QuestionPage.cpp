/*
 * Builds the question page from the bank text and the attempt, in steps that must run in order.
 * loadBank makes the parser; getQuestionData parses the current question, clears the old page and
 * builds text, pictures and either option rows or drag layouts; checkOption then puts the saved
 * answer back, and ReLayout sizes the rows to their text. The steps share the parsed Current
 * fields and IsDragQuestion, while builtPage_ and pageRestored_ tell restored() whether the page
 * on show already carries its saved answer.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "attempt/UserAnswerEncoding.h"
#include "bank/BankCoverage.h"
#include "bank/BankText.h"
#include "bank/PieceList.h"
#include "bank/TextUtil.h"
#include "config/Settings.h"
#include "drag/DragAndDropCell.h"
#include "drag/DragAndDropItem.h"
#include "platform/io/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Scene.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "practice/GameControl.h"
#include "practice/QuestionPage.h"
#include "practice/StudyText.h"

namespace exam {

using platform::Element;
using platform::Log;

namespace {

constexpr float kPageMargin = 50.0f;  // the page's texts keep this much room on each side
// Code's lengths on a dp element are pixels of the reference phone, 2.625 to a dp.
constexpr float kCodePerDp = 2.625f;
// An option row is the control tapped most: never shorter than a comfortable finger target,
// and its label keeps the layout's padding above and below its lines.
constexpr float kOptionRowMin = 56.0f * kCodePerDp;
constexpr float kOptionTextPad = 12.0f * kCodePerDp;

// The study text's font size for the user's font-size setting.
std::int32_t studyFontSize() {
    return StudyText::fontSize(StudyText::setting());
}

// The height an option's label needs: its lines at the pitch they are drawn with (a little more
// than the font size), and never less than lines x font size.
float optionHeight(const platform::Label& label, std::int32_t fontSize) {
    const float lines = static_cast<float>(label.lineCount() * fontSize);
    const platform::Element& e = label.element();
    const float scale = e.scene() ? e.pixelsPerUnit() : 0.0f;
    // Without a scene there is no scale to divide by, so the plain estimate is used.
    if (!(scale > 0.0f)) {
        return lines;
    }
    // The layout's height is divided by the scale to get element units: 281 at scale 2 becomes
    // 141, which wins over three lines of size 40 (120).
    return std::max(lines, std::ceil(label.textLayout().height() / scale));
}

// The option's row fits its text, and its box sits beside the first line (centred on a row of
// one line), since the label's lines are centred in the row.
void layOutOptionRow(Element& option, const platform::Label& label, std::int32_t fontSize) {
    const float text = optionHeight(label, fontSize);
    // The minimum is 147 and the two paddings make 63, so a row starts to grow once its text is
    // taller than 84.
    option.setSize({option.size().x, std::max(kOptionRowMin, text + 2.0f * kOptionTextPad)});
    // An empty label may report no lines; counting at least one avoids a division by zero.
    const float line = text / static_cast<float>(std::max<std::size_t>(1, label.lineCount()));
    for (const auto& child : option.children()) {
        if (child->tag() == "OptionBackground") {
            // Text 150 high in three lines has a line of 50, so the box moves (150 - 50) / 2 = 50
            // from the centre; with one line it moves 0.
            child->editTransform().anchoredPosition.y = (text - line) * 0.5f;
        }
    }
}

}  // namespace

void QuestionPage::describe(platform::Describer<QuestionPage>& d) {
    d.field("ParentPanel", &QuestionPage::ParentPanel)
        .field("togGroup", &QuestionPage::togGroup)
        .field("QuestionNo", &QuestionPage::QuestionNo)
        .field("QuestionCount", &QuestionPage::QuestionCount)
        .field("questionTextTemplate", &QuestionPage::questionTextTemplate)
        .field("questionImageTemplate", &QuestionPage::questionImageTemplate)
        .field("singleOptionTemplate", &QuestionPage::singleOptionTemplate)
        .field("multipleOptionTemplate", &QuestionPage::multipleOptionTemplate);
}

void QuestionPage::loadBank(const SettingsValues& settings) {
    // The old parser goes first because it was built over ExamDatabyLine, which is replaced below.
    parser_.reset();
    if (auto text = loadBankText(runtime().resources(), settings.ExamName)) {
        bankText_ = std::move(*text);
        // The views are taken from the member after the move, so the text they refer to lives as
        // long as this object keeps it. Replacing bankText_ means taking them again.
        ExamDatabyLine = lineViews(bankText_);
    } else {
        Log::warn("Question bank missing: " + settings.ExamName);
        ExamDatabyLine.clear();
        bankText_.clear();
    }
    // A missing bank still gets a parser, over no lines, so a null parser_ means that loadBank has
    // not run.
    parser_ = std::make_unique<QuestionParser>(ExamDatabyLine);
    // A shortfall is only logged; the bank is used as it is.
    if (const std::string shortfall =
            BankCoverage::shortfall(parser_->headerIndex(), settings.TotalQuestionsPro);
        !shortfall.empty()) {
        Log::warn("Question bank " + settings.ExamName + ": " + shortfall);
    }
}

// The page number is compared as well, because currentQuestion can move on before the new page is
// built.
bool QuestionPage::restored() const {
    return game_ && pageRestored_ && builtPage_ == game_->attempt().currentQuestion;
}

// Sizes are worked out again from the picture's native size, not the present one, so a picture
// shrunk for a narrow screen grows back on a wider one. Elements without a picture keep their
// size.
void QuestionPage::refitPictures() {
    for (const char* tag : {"QuestionImage", "AnswerImage"}) {
        std::vector<Element*> pictures;
        runtime().scene().findAllActiveWithTag(tag, pictures);
        for (Element* e : pictures) {
            const auto* image = e->getInChildren<platform::Image>(true);
            if (image && image->picture()) {
                e->setSize(fitPageWidth(inlineImageSize(image->nativeSize())));
            }
        }
    }
}

void QuestionPage::setPageLabel(Element& element, const std::string& text) {
    if (auto* label = element.getInChildren<platform::Label>(true)) {
        label->setText(text);
        label->setFontSize(studyFontSize());
    }
}

// The two slopes meet at size 50, so the mark never jumps: 40 gives 68, 50 gives 85 and 60 gives
// 94.
float QuestionPage::optionMarkSize(std::int32_t fontSize) {
    const auto f = static_cast<float>(fontSize);
    return f <= 50.0f ? f * 1.7f : (f - 50.0f) * 0.9f + 85.0f;
}

// Scales to 980 wide, or to 1300 high when the picture is taller than 16:9 upright. 1000 x 500
// becomes 980 x 490, and 500 x 1000 becomes 650 x 1300. Zero, negative or non-finite sizes come
// back unchanged, before they can reach the division.
platform::Vec2 QuestionPage::inlineImageSize(platform::Vec2 natural) {
    if (!(natural.x > 0.0f) || !(natural.y > 0.0f) || !std::isfinite(natural.x) ||
        !std::isfinite(natural.y)) {
        return natural;
    }
    const float r = natural.y / natural.x;
    if (r > 16.0f / 9.0f) {
        return {std::trunc(1300.0f / r), 1300.0f};
    }
    return {980.0f, std::trunc(r * 980.0f)};
}

// Only ever shrinks, keeping the proportions: on a panel 900 wide the room is 800, so 980 x 490
// becomes 800 x 400. With no panel, or one no wider than its margins, the size is left alone.
platform::Vec2 QuestionPage::fitPageWidth(platform::Vec2 size) const {
    const Element* panel = ParentPanel.get();
    const float room = panel ? std::floor(panel->rect().w - 2.0f * kPageMargin) : 0.0f;
    if (!(room > 0.0f) || !(size.x > room)) {
        return size;
    }
    return {room, std::trunc(size.y * room / size.x)};
}

// Returns null when the template is empty or cannot be instantiated, so callers must check before
// using the result.
Element* QuestionPage::cloneInto(const platform::Template& from, Element& parent) {
    if (from.empty()) {
        Log::warn("A page template is missing from the screen layout");
        return nullptr;
    }
    Element* made = runtime().instantiate(from, parent);
    if (made) {
        StudyText::apply(*made, StudyText::setting());
    }
    return made;
}

// The elements are gathered first and destroyed afterwards, so no search runs while the page is
// being taken apart.
void QuestionPage::removeTagged(std::initializer_list<const char*> tags) {
    std::vector<Element*> found;
    for (const char* tag : tags) {
        runtime().scene().findAllActiveWithTag(tag, found);
    }
    for (Element* e : found) {
        e->destroy();
    }
}

void QuestionPage::placeInlineImage(Element& element, const std::string& imageName) {
    auto* image = element.getInChildren<platform::Image>(true);
    if (!image) {
        return;
    }
    if (auto picture = runtime().picture(imageName)) {
        image->setPicture(std::move(picture), imageName);
        element.setSize(image->nativeSize());
    } else {
        // The name is passed on even without a picture, and the element's existing size is then
        // what gets fitted below.
        image->setPicture(nullptr, imageName);
    }
    element.setSize(fitPageWidth(inlineImageSize(element.size())));
}

void QuestionPage::getQuestionData() {
    if (!game_ || !game_->pageInRange() || !parser_) {
        return;
    }
    Attempt& attempt = game_->attempt();
    const std::size_t index = static_cast<std::size_t>(attempt.currentQuestion - 1);
    const std::int32_t n = attempt.selectQuestions[index];
    // A page now on another question reveals that question's answer, not its saved one's.
    const auto keyAt = static_cast<std::size_t>(n - 1);
    // Question numbers start at 1 and the key list at 0. A number of 0 would wrap to a huge index
    // here and fail the size test, falling back to the answer stored with the attempt.
    const bool current = attempt.pageMoved(index) && Settings::control &&
                         keyAt < Settings::control->QuestionAnswers.size();
    ParsedQuestion parsed = parser_->parse(
        attempt.currentQuestion, n,
        current ? Settings::control->QuestionAnswers[keyAt] : attempt.selectAnswers[index]);
    CurrentQuestinData = std::move(parsed.CurrentQuestinData);
    CurrentAnswerList = std::move(parsed.CurrentAnswerList);
    CurrentAnswerListbyLine = std::move(parsed.CurrentAnswerListbyLine);
    CurrentExplanation = std::move(parsed.CurrentExplanation);
    CurrentAnswer = std::move(parsed.CurrentAnswer);
    IsDragQuestion = parsed.IsDragQuestion;
    if (platform::Label* label = QuestionNo.get()) {
        label->setText(parsed.QuestionNo);
    }

    // This has to come before the building below, or it would remove the new pieces along with the
    // old.
    removeTagged({"optionList", "toggle", "answer", "answerResult", "text", "QuestionImage",
                  "AnswerImage", "DragQuestion", "DragAnswers"});
    builtPage_ = attempt.currentQuestion;
    // From here until checkOption has run, restored() answers false.
    pageRestored_ = false;
    buildQuestionPieces(n);
    game_->HasClickOption = false;
    if (IsDragQuestion) {
        Log::info("IsDragQuestion:true");
        buildDragLayouts(n);
        return;
    }
    buildOptions();
    sizeOptionMarks();
}

void QuestionPage::buildQuestionPieces(std::int32_t bankQuestion) {
    Element* panel = ParentPanel.get();
    if (!panel) {
        return;
    }
    std::vector<std::string> pieces;
    // The question text is split into pieces that are added in their order, so pictures stand
    // where their markers were in the text.
    checkImageExist(CurrentQuestinData, bankQuestion, pieces);
    for (const std::string& piece : pieces) {
        if (isImageMarker(piece, bankQuestion)) {
            if (Element* e = cloneInto(questionImageTemplate, *panel)) {
                placeInlineImage(*e, std::string(questionImageName(piece, bankQuestion)));
            }
        } else if (Element* e = cloneInto(questionTextTemplate, *panel)) {
            setPageLabel(*e, std::string(trimWhiteSpace(piece)));
        }
    }
}

void QuestionPage::buildDragLayouts(std::int32_t bankQuestion) {
    Element* panel = ParentPanel.get();
    if (!panel) {
        return;
    }
    // Question 12 loads Prefabs/Q12_DragQuestion and Prefabs/Q12_DragAnswers.
    const std::string prefix = "Prefabs/Q" + std::to_string(bankQuestion);
    for (const char* part : {"DragQuestion", "DragAnswers"}) {
        platform::Template layout;
        layout.layout = prefix + "_" + part;
        if (Element* e = runtime().instantiate(layout, *panel)) {
            // restoreDragAnswer finds the answers by this name.
            e->setName(part);
            StudyText::apply(*e, StudyText::setting());
        } else {
            Log::warn("Drag layout missing: " + layout.layout);
        }
    }
}

void QuestionPage::buildOptions() {
    Element* panel = ParentPanel.get();
    if (!panel) {
        return;
    }
    // The rows stack without spacing so that no tap between two options falls on neither.
    platform::Template list;
    list.layout = "Prefabs/OptionList";
    Element* rows = runtime().instantiate(list, *panel);
    // If the list layout cannot be made, the options go straight into the panel.
    Element& parent = rows ? *rows : *panel;
    // Two or more entries in the correct answer make the question multiple choice.
    const bool multiple = CurrentAnswer.size() >= 2;
    for (std::size_t j = 0; j < CurrentAnswerListbyLine.size(); ++j) {
        Element* option =
            cloneInto(multiple ? multipleOptionTemplate : singleOptionTemplate, parent);
        if (!option) {
            continue;
        }
        // checkOption looks options up by this name. The number is the option's index, so a row
        // that could not be made leaves a gap and does not shift the others.
        option->setName("Answer" + std::to_string(j));
        if (!multiple) {
            if (auto* toggle = option->getInChildren<platform::Toggle>(true)) {
                // Sharing one group makes the toggles exclude each other; multiple-choice rows are
                // left ungrouped so that several can be on.
                toggle->setGroup(togGroup.get());
            }
        }
        setPageLabel(*option, CurrentAnswerListbyLine[j]);
    }
}

void QuestionPage::sizeOptionMarks() {
    const std::int32_t f = studyFontSize();
    const float s = optionMarkSize(f);
    std::vector<Element*> marks;
    runtime().scene().findAllActiveWithTag("Checkmark", marks);
    for (Element* e : marks) {
        e->setSize({s, s});
    }
    std::vector<Element*> boxes;
    runtime().scene().findAllActiveWithTag("OptionBackground", boxes);
    for (Element* e : boxes) {
        e->setSize({s, s});
    }
}

// Runs after a short wait, during which the attempt may have changed, so the range is checked
// again and the index is taken only afterwards.
platform::Step QuestionPage::checkOption() {
    co_await platform::waitSeconds(0.001);
    if (!game_ || !game_->pageInRange()) {
        co_return;
    }
    Attempt& attempt = game_->attempt();
    const std::size_t index = static_cast<std::size_t>(attempt.currentQuestion - 1);
    // pageMoved is asked before notePageShown is called below, so the choice rests on the state
    // before this showing. An answer saved for another question is dropped.
    const std::string saved = attempt.pageMoved(index) ? std::string() : attempt.UserAnswers[index];
    attempt.notePageShown(index);
    if (IsDragQuestion) {
        Log::info("Setup Drag Option");
        Log::info("User Answers:" + saved);
        restoreDragAnswer(saved);
    } else {
        for (const std::size_t i : UserAnswerEncoding::optionIndices(saved)) {
            // A saved answer can name an option this question does not have; it is skipped.
            if (i >= CurrentAnswerListbyLine.size()) {
                continue;
            }
            if (Element* option = runtime().find("Answer" + std::to_string(i))) {
                if (auto* toggle = option->getInChildren<platform::Toggle>()) {
                    toggle->setIsOn(true);
                }
            }
        }
        // Cleared after the ticks are put back, so that a flag raised by restoring them does not
        // stay set.
        game_->HasClickOption = false;
    }
    // Stays false if the attempt moved to another page during the wait, since the elements on show
    // belong to builtPage_.
    pageRestored_ = builtPage_ == attempt.currentQuestion;
    if (Element* markElement = runtime().find("Mark")) {
        if (auto* toggle = markElement->get<platform::Toggle>()) {
            toggle->setIsOn(attempt.markQuestions[index]);
        }
    }
}

// The position in the saved text is the field's number and the character there is the item's name,
// with a space for an empty field. "C A" puts C in Field (0), leaves Field (1) empty and puts A in
// Field (2). A pair that cannot be found is logged and the rest are still placed.
void QuestionPage::restoreDragAnswer(const std::string& saved) {
    Element* answers = runtime().find("DragAnswers");
    for (std::size_t i = 0; i < saved.size(); ++i) {
        const char c = saved[i];
        if (c == ' ') {
            continue;
        }
        Element* field = runtime().find("Field (" + std::to_string(i) + ")");
        Element* item = answers ? findItem(*answers, std::string(1, c)) : nullptr;
        if (!field || !item) {
            Log::warn("Saved drag answer not placed at field " + std::to_string(i) + ": " +
                      std::string(1, c));
            continue;
        }
        placeDragItem(*item, *field);
    }
}

// Searches depth first and returns the first match; an inactive element is skipped with everything
// under it.
Element* QuestionPage::findItem(Element& under, const std::string& name) {
    for (const auto& child : under.children()) {
        if (!child->activeInHierarchy()) {
            continue;
        }
        if (child->name() == name) {
            return child.get();
        }
        if (Element* found = findItem(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

// Through the cells when the layout has them, so that a copy is placed from an unlimited source
// and both cells show their new state.
void QuestionPage::placeDragItem(Element& item, Element& field) {
    auto* dragItem = item.get<DragAndDropItem>();
    auto* cell = field.get<DragAndDropCell>();
    if (dragItem && cell) {
        // The parent is read before PlaceItem, which may move the item out of the source cell.
        Element* sourceElement = item.parent();
        cell->PlaceItem(dragItem);
        if (auto* source = sourceElement ? sourceElement->get<DragAndDropCell>() : nullptr) {
            source->UpdateMyItem();
            source->UpdateBackgroundState();
        }
        return;
    }
    item.setParent(field, true);
    // Set after the change of parent, since the position is relative to the new one.
    item.editTransform().anchoredPosition = {0.0f, 0.0f};
}

// The wait gives the new labels time to be laid out, because the row heights come from their line
// counts and text heights.
platform::Step QuestionPage::ReLayout() {
    co_await platform::waitSeconds(0.1);
    const std::int32_t f = studyFontSize();
    std::vector<Element*> options;
    runtime().scene().findAllActiveWithTag("toggle", options);
    for (Element* option : options) {
        if (auto* label = option->getInChildren<platform::Label>()) {
            layOutOptionRow(*option, *label, f);
        }
    }
    if (Element* content = runtime().find("ContentQuestion")) {
        if (auto* group = content->get<platform::VerticalLayoutGroup>()) {
            // Switches between 60 and 61 so that the value differs on each call and the group has
            // a change to lay out again for.
            group->setSpacing(group->spacing() != 60.0f ? 60.0f : 61.0f);
        }
    }
    if (platform::Label* label = QuestionCount.get(); label && game_) {
        label->setText(std::to_string(game_->attempt().currentQuestion) + "/" +
                       std::to_string(game_->attempt().QuestionsCount));
    }
}

// Returns at once; the rows are sized when the started step resumes, about 0.1 seconds later.
void QuestionPage::ResetLayout() {
    startStep(ReLayout());
}

}  // namespace exam
