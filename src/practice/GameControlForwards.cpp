// The controller's operations that its behaviours do: the layouts, the keys and the other
// behaviours call them here by the names they have always had. Before start has found the
// behaviours (a layout without them never opens an attempt) each does nothing.
#include "practice/AnswerReveal.h"
#include "practice/ExamClock.h"
#include "practice/GameControl.h"
#include "practice/PageChrome.h"
#include "practice/QuestionPage.h"
#include "practice/ReviewList.h"

namespace exam {

void GameControl::getQuestionData() {
    if (page_) {
        page_->getQuestionData();
    }
}

void GameControl::ResetLayout() {
    if (page_) {
        page_->ResetLayout();
    }
}

// Needs no page_, so unlike its neighbours it gives a size before start too.
float GameControl::optionMarkSize(std::int32_t fontSize) {
    return QuestionPage::optionMarkSize(fontSize);
}

platform::Vec2 GameControl::inlineImageSize(platform::Vec2 natural) {
    return QuestionPage::inlineImageSize(natural);
}

// With no reveal_ nothing is stored and lastSave_ keeps its earlier value, which onApplicationQuit
// reads straight after this call.
void GameControl::saveUserAnswer() {
    if (reveal_) {
        reveal_->saveUserAnswer();
    }
}

void GameControl::checkUserAnswer() {
    if (reveal_) {
        reveal_->checkUserAnswer();
    }
}

void GameControl::checkDragAnswer() {
    if (reveal_) {
        reveal_->checkDragAnswer();
    }
}

void GameControl::mark() {
    if (reveal_) {
        reveal_->mark();
    }
}

void GameControl::answerButton() {
    if (reveal_) {
        reveal_->answerButton();
    }
}

void GameControl::showAnswer() {
    if (reveal_) {
        reveal_->showAnswer();
    }
}

void GameControl::hideAnswer() {
    if (reveal_) {
        reveal_->hideAnswer();
    }
}

void GameControl::CreateReviewItems() {
    if (review_) {
        review_->CreateReviewItems();
    }
}

void GameControl::Review() {
    if (review_) {
        review_->Review();
    }
}

// GotoQ sets currentQuestion before it calls this: the page to open travels in the attempt, not as
// an argument.
void GameControl::backFromReview() {
    if (review_) {
        review_->backFromReview();
    }
}

void GameControl::countUnAnswer() {
    if (review_) {
        review_->countUnAnswer();
    }
}

// Returns a reference, so the empty list is static: it must outlive the call when there is no
// review_ yet.
const ReviewRows& GameControl::reviewRows() const {
    static const ReviewRows none;
    return review_ ? review_->rows() : none;
}

void GameControl::setTimerText(float t) {
    if (clock_) {
        clock_->setTimerText(t);
    }
}

void GameControl::examStart() {
    if (clock_) {
        clock_->examStart();
    }
}

bool GameControl::examRunning() const {
    return clock_ && clock_->examRunning();
}

// The arrows, both panels' lower edges and the retry bar are placed from the banner's height and
// the screen's size, so call it again when either changes.
void GameControl::setNavPosition() {
    if (chrome_) {
        chrome_->setNavPosition();
    }
}

// Moves the bars up 300 units from where they are now, so calls must alternate with HideTitleUI:
// two in a row leave them 600 units up.
void GameControl::showTitleUI() {
    if (chrome_) {
        chrome_->showTitleUI();
    }
}

void GameControl::HideTitleUI() {
    if (chrome_) {
        chrome_->HideTitleUI();
    }
}

// The size is the picture's as laid out; one that is not finite and above zero only logs a
// warning. An 800 x 400 picture on a 1080 x 1920 canvas becomes 1920 x 960, turned by 90 degrees.
// The ad banner stays hidden until CloseImage.
void GameControl::EnlargeImage(const std::string& imageName, float imageWidth, float imageHeight) {
    if (chrome_) {
        chrome_->EnlargeImage(imageName, imageWidth, imageHeight);
    }
}

void GameControl::CloseImage() {
    if (chrome_) {
        chrome_->CloseImage();
    }
}

// Adds 0.1 to the scale instead of multiplying it: three steps take 1.0 to 1.3. CloseImage puts it
// back to 1.
void GameControl::ZoomInImage() {
    if (chrome_) {
        chrome_->ZoomInImage();
    }
}

void GameControl::ZoomOutImage() {
    if (chrome_) {
        chrome_->ZoomOutImage();
    }
}

void GameControl::setFontSize() {
    if (chrome_) {
        chrome_->setFontSize();
    }
}

}  // namespace exam
