/*
 * Deactivates the element it sits on at start, without testing the platform.
 */
#include "view/HideButtonInAndroid.h"

namespace exam {

void HideButtonInAndroid::start() {
    element().setActive(false);
}

}  // namespace exam
