/*
 * Checks when a Step, a coroutine that a behaviour starts, goes on after waiting for seconds, for
 * the next frame or for the end of a frame, and when it is freed without going on. Stepper's
 * coroutines read a counter before they wait and write the difference to the shared journal
 * afterwards. The Steps fixture puts one Stepper on a root element; tests start steps on it, run
 * frames and compare the journal.
 */
#include "platform/runtime/Step.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/runtime/RuntimeFixture.h"

namespace platform {
namespace {

using testing_support::journal;
using testing_support::RuntimeFixture;

// Notes in the journal when it is destroyed, to show a step's frame was freed.
struct Guard {
    ~Guard() { journal().push_back("guard freed"); }
};

class Stepper : public BehaviourOf<Stepper> {
public:
    static constexpr const char* kTypeName = "Stepper";
    static void describe(Describer<Stepper>&) {}

    Step waitThenNote(double seconds) {
        const std::uint64_t started = runtime().frame();
        co_await waitSeconds(seconds);
        journal().push_back("waited " + std::to_string(runtime().frame() - started));
    }
    Step frameThenNote() {
        const std::uint64_t started = runtime().frame();
        co_await nextFrame();
        journal().push_back("next " + std::to_string(runtime().frame() - started));
    }
    Step endThenNote(const testing_support::FakeBackend* backend) {
        // Counted before the wait, so the difference tells whether the painter began a frame
        // before the step went on.
        const int rendered = backend->recorder.frames;
        co_await endOfFrame();
        journal().push_back("end after " + std::to_string(backend->recorder.frames - rendered) +
                            " render in frame " + std::to_string(runtime().frame()));
    }
    Step guarded() {
        // A local of a coroutine lives in its frame, so its destructor also runs when the frame is
        // destroyed while suspended.
        Guard guard;
        journal().push_back("step begins");
        co_await waitSeconds(1.0);
        journal().push_back("step resumed");
    }
    // The name is taken by value so that the coroutine's frame owns a copy; a reference to the
    // caller's temporary would dangle after the first wait.
    Step named(std::string name) {
        for (int i = 0; i < 2; ++i) {
            co_await nextFrame();
            journal().push_back(name);
        }
    }

    bool stopOnDisable = false;

protected:
    bool stopsStepsWhenDisabled() const override { return stopOnDisable; }
};

class Steps : public ::testing::Test {
protected:
    Steps() {
        Element* e = fx.runtime.scene().addRoot(std::make_unique<Element>("S"));
        stepper = &e->add<Stepper>();
        element = e;
    }

    RuntimeFixture fx;
    // Points into the scene that fx owns, as stepper does, so neither may be used once the element
    // is gone.
    Element* element;
    Stepper* stepper;
};

TEST_F(Steps, WaitSecondsResumesInTheFirstFrameThatReachedTheTarget) {
    fx.frames(3);
    stepper->startStep(stepper->waitThenNote(0.1));  // at 1/60 s a frame: six frames later
    stepper->startStep(stepper->waitThenNote(0.0));  // never in the same frame
    fx.frames(1);
    EXPECT_EQ(journal(), (std::vector<std::string>{"waited 1"}));
    // That makes five frames since the start, one short of the six that 0.1 s needs.
    fx.frames(4);
    EXPECT_EQ(journal().size(), 1u);
    fx.frames(1);
    EXPECT_EQ(journal().back(), "waited 6");
}

TEST_F(Steps, NextFrameAndEndOfFrame) {
    fx.frames(1);
    stepper->startStep(stepper->frameThenNote());
    stepper->startStep(stepper->endThenNote(&fx.backend));
    fx.frames(1);
    // Nothing changed in frame 2, so nothing was rendered, yet the end of the frame still resumed
    // its step.
    EXPECT_EQ(journal(), (std::vector<std::string>{"next 1", "end after 0 render in frame 2"}));

    element->setName("T");  // something to render
    // The returned transform is not used; asking to edit it is enough to have the next frame
    // rendered.
    element->editTransform();
    stepper->startStep(stepper->endThenNote(&fx.backend));
    fx.frames(1);
    EXPECT_EQ(journal().back(), "end after 1 render in frame 3");
}

TEST_F(Steps, ResumeInStartOrder) {
    stepper->startStep(stepper->named("a"));
    stepper->startStep(stepper->named("b"));
    fx.frames(2);
    // Each frame resumes both steps once, so the notes interleave instead of a finishing before b.
    EXPECT_EQ(journal(), (std::vector<std::string>{"a", "b", "a", "b"}));
}

TEST_F(Steps, DieWithTheirBehaviourWithoutResuming) {
    stepper->startStep(stepper->guarded());
    fx.frames(2);
    element->destroy();
    // 120 frames are two seconds, well past the one-second wait, so a step still alive would have
    // noted that it resumed.
    fx.frames(120);
    EXPECT_EQ(journal(), (std::vector<std::string>{"step begins", "guard freed"}));
    EXPECT_EQ(fx.runtime.steps().pending(), 0u);
}

TEST_F(Steps, SurviveDisableUnlessTheBehaviourAsksOtherwise) {
    stepper->startStep(stepper->named("kept"));
    element->setActive(false);
    fx.frames(1);
    EXPECT_EQ(journal(), (std::vector<std::string>{"kept"}));

    element->setActive(true);
    stepper->stopOnDisable = true;
    stepper->startStep(stepper->guarded());
    element->setActive(false);
    // No frame has run since the step was started, so its body had already reached the wait, and
    // disabling freed it at once.
    EXPECT_EQ(journal().back(), "guard freed");
}

TEST_F(Steps, StopOneStep) {
    const StepId id = stepper->startStep(stepper->named("stopped"));
    stepper->startStep(stepper->named("running"));
    // Stopped before its first frame, so not even one note appears, and the other step is
    // untouched.
    stepper->stopStep(id);
    fx.frames(1);
    EXPECT_EQ(journal(), (std::vector<std::string>{"running"}));
}

}  // namespace
}  // namespace platform
