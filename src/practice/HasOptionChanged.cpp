#include "practice/HasOptionChanged.h"

#include "practice/GameControl.h"

namespace exam {

void HasOptionChanged::describe(platform::Describer<HasOptionChanged>& d) {
    d.operation("optionChanged", &HasOptionChanged::optionChanged);
}

void HasOptionChanged::optionChanged() {
    if (GameControl::control) {
        GameControl::control->answerTouched();  // as the start of an item's drag does
    }
}

}  // namespace exam
