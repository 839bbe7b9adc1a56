#pragma once

#include <string>

#include "platform/runtime/Behaviour.h"
#include "platform/ui/PointerHandlers.h"

namespace exam {

// Over the question area: turns horizontal swipes into page turns and slides the two title
// bars out of view and back (the menu button's showMenu), growing the question panel into the
// room they leave. Press and release positions are screen pixels; the rest layout units.
class TapDetect : public platform::BehaviourOf<TapDetect>,
                  public platform::PointerDownHandler,
                  public platform::PointerUpHandler {
public:
    static constexpr const char* kTypeName = "TapDetect";
    static void describe(platform::Describer<TapDetect>& d);

    static constexpr float kHideRise = 350.0f;
    // While the bars are hidden the panel's top stays under the menu button, which is all
    // that is left of them, so that no question text runs under it.
    static constexpr float kMenuButtonRoom = 170.0f;
    static constexpr float kSlideSpeed = 1000.0f;  // layout units a second
    static constexpr double kSlidePause = 0.01;    // seconds between slide steps

    enum class Swipe { None, Back, Forward };
    // What a press at `from` released at `to` asks for: a travel of more than `least` pixels
    // that is more horizontal than vertical turns back (rightwards) or forward (leftwards).
    static Swipe swipeBetween(platform::Vec3 from, platform::Vec3 to, float least);
    // From `current` towards `target` by at most `maxStep`, landing exactly on the target.
    static platform::Vec2 moveTowards(platform::Vec2 current, platform::Vec2 target, float maxStep);

    platform::Handle<platform::Element> UI;
    platform::Vec2 UIShowPosition;
    platform::Vec2 UIHidePosition;
    platform::Handle<platform::Element> UI2;
    platform::Vec2 UI2ShowPosition;
    platform::Vec2 UI2HidePosition;
    platform::Handle<platform::Element> QuestionPanel;
    platform::Vec2 QuestionPanelShowPosition;  // upper-right offset while the bars show
    platform::Vec2 QuestionPanelHidePosition;
    bool IsTitleShow = true;
    std::string upArrow;    // menu button picture while the bars show
    std::string downArrow;  // and while they are hidden

    void showMenu();

    void start() override;
    void onPointerDown(platform::PointerData& event) override;
    void onPointerUp(platform::PointerData& event) override;

private:
    struct SlideTargets {
        platform::Vec2 ui;
        platform::Vec2 ui2;
        platform::Vec2 panel;
    };

    platform::Step showTitle();
    platform::Step hideTitle();
    platform::Step slide(SlideTargets targets);
    bool slideStep(const SlideTargets& targets, float maxStep);

    platform::Vec3 fp;
    platform::Vec3 lp;
    float dragDistance = 50.0f;  // screen pixels, not scaled by density
    platform::StepId slide_ = 0;
};

}  // namespace exam
