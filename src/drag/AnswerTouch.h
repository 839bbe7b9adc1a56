#pragma once

namespace exam {

// The controller that holds the running page's answer state listens here, so that a drag of an
// answer item can mark the page as touched without the drag code knowing that controller.
class AnswerTouch {
public:
    virtual ~AnswerTouch() = default;
    virtual void answerTouched() = 0;

    static inline AnswerTouch* listener = nullptr;
};

}  // namespace exam
