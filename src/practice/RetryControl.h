#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/ScreenLoad.h"
#include "platform/ui/Handle.h"

namespace exam {

class GameControl;

// The retry controls of the review list of an evaluated attempt (an exam or a practice, a retry
// too): practise again its pages that went wrong (wrong and unanswered) or that are marked, as
// a new practice attempt opened behind a loading bar. A running attempt offers neither (a
// running exam would give its answers away), and a control with nothing to retry is hidden.
class RetryControl : public platform::BehaviourOf<RetryControl> {
public:
    static constexpr const char* kTypeName = "RetryControl";
    static void describe(platform::Describer<RetryControl>& d);

    platform::Handle<platform::Element> RetryWrongButton;
    platform::Handle<platform::Element> RetryMarkedButton;
    platform::Handle<platform::Element> StatusBar;
    platform::Handle<platform::Element> StatusPrecess;

    void RetryWrong();
    void RetryMarked();

    // The bank questions, in page order, of the wrong and unanswered pages of an evaluated
    // exam (none for a practice or an exam not yet evaluated), and of the marked pages.
    static std::vector<std::int32_t> wrongQuestions(const GameControl& game);
    static std::vector<std::int32_t> markedQuestions(const GameControl& game);

    void update(float) override;

private:
    void retry(const std::vector<std::int32_t>& questions);
    platform::Step openRetry();

    std::shared_ptr<const platform::ScreenLoad> async_;
};

}  // namespace exam
