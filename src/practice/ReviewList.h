#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/Geometry.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Template.h"
#include "platform/ui/Handle.h"
#include "practice/ReviewRows.h"

namespace platform {
class Label;
}

namespace exam {

class GameControl;

// The practice screen's review list: a row per page with its number, its answer, its mark and,
// once counted, its result; the list opens over the page and closes back onto it.
class ReviewList : public platform::BehaviourOf<ReviewList> {
public:
    static constexpr const char* kTypeName = "ReviewList";
    static void describe(platform::Describer<ReviewList>& d);

    platform::Handle<platform::Element> ParentPanelReview;
    platform::Handle<platform::Element> PanelReview;
    platform::Handle<platform::Element> ReviewTitle;
    platform::Handle<platform::Element> EvaluateButton;
    platform::Handle<platform::Element> ExamResultText;
    platform::Handle<platform::Label> unAnsweredCountText;
    platform::Template reviewItemTemplate;

    void attach(GameControl& game) { game_ = &game; }

    void CreateReviewItems();
    void Review();
    void backFromReview();
    void countUnAnswer();
    // The page and its buttons shown, the list and its title hidden.
    void showPage();
    // The title's evaluate button before evaluation, the result after it.
    void showEvaluated(bool evaluated);

    // The review list's rows on screen; a row bound to page index i is named "ReviewItem" + i.
    const ReviewRows& rows() const { return rows_; }
    // A row shows the answer read from the page's controls before it is stored.
    void showAnswer(std::size_t page, const std::string& answer);
    // Each page's result once counted (true: correct).
    void showResults(const std::vector<bool>& correct);
    void refresh(std::size_t page) { rows_.refresh(page); }

private:
    void bindReviewRow(platform::Element& row, std::size_t index);
    static void setRowLabel(platform::Element& row, std::size_t labelIndex, const std::string& text,
                            const platform::Color* colour = nullptr);

    GameControl* game_ = nullptr;
    ReviewRows rows_;
    // What the list shows of the pages: the result of each page once counted (0 none,
    // 1 correct, 2 wrong), and answers read from a page's controls but not stored yet.
    std::vector<std::uint8_t> results_;
    std::unordered_map<std::size_t, std::string> answers_;
    std::optional<platform::Color> resultColour_;  // a row's result colour unevaluated
};

}  // namespace exam
