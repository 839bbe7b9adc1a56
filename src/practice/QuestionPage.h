#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bank/QuestionParser.h"
#include "platform/render/Geometry.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Template.h"
#include "platform/ui/Handle.h"

namespace platform {
class Label;
class ToggleGroup;
}  // namespace platform

namespace exam {

class GameControl;
struct SettingsValues;

// Builds the practice screen's page of the current question: parses its bank question, puts
// its texts, pictures and options (or drag layouts) on the page from the templates, then, in
// deferred steps, puts the saved choice back on them and lays them out for their text.
class QuestionPage : public platform::BehaviourOf<QuestionPage> {
public:
    static constexpr const char* kTypeName = "QuestionPage";
    static void describe(platform::Describer<QuestionPage>& d);

    platform::Handle<platform::Element> ParentPanel;
    platform::Handle<platform::ToggleGroup> togGroup;
    platform::Handle<platform::Label> QuestionNo;
    platform::Handle<platform::Label> QuestionCount;
    platform::Template questionTextTemplate;
    platform::Template questionImageTemplate;
    platform::Template singleOptionTemplate;
    platform::Template multipleOptionTemplate;

    // The bank's lines: views into its text, held whole here.
    std::vector<std::string_view> ExamDatabyLine;
    // The bank question of the page being built.
    std::string CurrentQuestinData;
    std::string CurrentAnswerList;
    std::vector<std::string> CurrentAnswerListbyLine;
    std::string CurrentAnswer;
    std::string CurrentExplanation;
    bool IsDragQuestion = false;

    void attach(GameControl& game) { game_ = &game; }
    // Reads the exam's bank; logs a bank missing or shorter than the exam says.
    void loadBank(const SettingsValues& settings);
    bool hasBank() const { return !ExamDatabyLine.empty(); }
    const QuestionParser& parser() const { return *parser_; }

    void getQuestionData();
    platform::Step checkOption();
    platform::Step ReLayout();
    void ResetLayout();
    // The page's controls show the current page's saved choice (so they may be read as its
    // answer).
    bool restored() const;

    static float optionMarkSize(std::int32_t fontSize);
    static platform::Vec2 inlineImageSize(platform::Vec2 natural);
    // An inline image size brought within the page's width (its margins kept), shape kept.
    platform::Vec2 fitPageWidth(platform::Vec2 size) const;
    // The page's pictures fitted again to its width (after the screen changed size).
    void refitPictures();
    void sizeOptionMarks();

    // Page pieces, for the reveal as for the page: a template's copy under `parent` (none,
    // logged, for a template the layout lacks), a label's text in the page's font size, an
    // inline picture, and the removal of what the tags name.
    platform::Element* cloneInto(const platform::Template& from, platform::Element& parent);
    static void setPageLabel(platform::Element& element, const std::string& text);
    void placeInlineImage(platform::Element& element, const std::string& imageName);
    void removeTagged(std::initializer_list<const char*> tags);

private:
    void buildQuestionPieces(std::int32_t bankQuestion);
    void buildOptions();
    void buildDragLayouts(std::int32_t bankQuestion);
    void restoreDragAnswer(const std::string& saved);
    static platform::Element* findItem(platform::Element& under, const std::string& name);
    static void placeDragItem(platform::Element& item, platform::Element& field);

    GameControl* game_ = nullptr;
    std::string bankText_;
    std::unique_ptr<QuestionParser> parser_;
    // The page whose elements are built, and whether its saved choice has been put back on
    // them: only then do its controls show its answer.
    std::int32_t builtPage_ = 0;
    bool pageRestored_ = false;
};

}  // namespace exam
