/*
 * Adds the view behaviours to the registry the caller passes in, by type alone: no instance is
 * made here, and a class such as swipeIcon brings its own kTypeName and describe.
 */
#include "view/ViewBehaviours.h"

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/BehaviourRegistry.h"
#include "view/CaptureScreen.h"
#include "view/ClickImage.h"
#include "view/GetValue_QuestionsPremium.h"
#include "view/HideButtonInAndroid.h"
#include "view/NavPosition.h"
#include "view/TapDetect.h"
#include "view/UIZoomImage.h"
#include "view/swipeIcon.h"
#include "view/unAnswerCount.h"

namespace exam {

void registerViewBehaviours(platform::BehaviourRegistry& registry) {
    registry.add<TapDetect>();
    registry.add<swipeIcon>();
    registry.add<ClickImage>();
    registry.add<UIZoomImage>();
    registry.add<GetValue_QuestionsPremium>();
    registry.add<HideButtonInAndroid>();
    registry.add<CaptureScreen>();
    registry.add<NavPosition>();
    // Added although it does nothing, because layouts may carry it.
    registry.add<unAnswerCount>();
}

}  // namespace exam
