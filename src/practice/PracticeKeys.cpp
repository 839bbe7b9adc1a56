/*
 * Turns key presses into calls on the practice screen's controller, GameControl::control, and does
 * nothing while that is null. Each frame update handles Back first, and lets the page keys act
 * only when nothing covers the question page. backsInApp predicts how many presses back() will
 * absorb, so the two must change together: a new layer closed by back() needs its count there too.
 */
#include "practice/PracticeKeys.h"

#include "platform/ads/AdsSdk.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Toggle.h"
#include "practice/AnswerReveal.h"
#include "practice/ExamClock.h"
#include "practice/GameControl.h"
#include "practice/PageChrome.h"
#include "practice/ReviewList.h"

namespace exam {
namespace {

// An unset handle counts as not shown, and an element inside a hidden parent does too.
bool shown(const platform::Handle<platform::Element>& element) {
    return element && element->activeInHierarchy();
}

}  // namespace

std::optional<int> PracticeKeys::backsInApp(platform::Runtime& runtime) {
    const GameControl* game = GameControl::control;
    if (game == nullptr) {
        return std::nullopt;
    }
    // Settings open over an enlarged picture, for example, give 2 + 1 + 1 = 4.
    int backs = 2;
    if (const auto* ads = runtime.service<platform::AdsSdk>(); ads && ads->interstitialOpen()) {
        ++backs;
    }
    backs += shown(game->chrome().canvasImage) ? 1 : 0;
    backs += game->IsSettingOpen ? 1 : 0;
    // As back() takes them. The result message closes with the time-up message onto the review
    // list; one Back too many is the safer count, since a page drops an entry silently but
    // cannot add one on a Back.
    if (shown(game->Msg_TestResult)) {
        backs += 2;
    } else if (!shown(game->clock().Msg_TimeUp) && shown(game->review().ReviewTitle)) {
        ++backs;
    }
    return backs;
}

void PracticeKeys::update(float) {
    GameControl* game = GameControl::control;
    if (game == nullptr) {
        return;
    }
    if (runtime().input().backPressed()) {
        back(*game);
    } else if (pageOnTop(*game)) {
        pageKeys(*game);
    }
}

void PracticeKeys::back(GameControl& game) {
    // Closing an advert uses up this press, so what lies under it stays open.
    if (auto* ads = runtime().service<platform::AdsSdk>(); ads && ads->closeInterstitial()) {
        return;
    }
    if (shown(game.chrome().canvasImage)) {
        game.CloseImage();
    } else if (game.IsSettingOpen) {
        game.OpenSettings();
    } else if (shown(game.Msg_TestResult)) {
        game.closeResult();
    } else if (shown(game.clock().Msg_TimeUp)) {
        game.GoToStart();  // as its "Later" button: closed, it would open again next frame
    } else if (shown(game.review().ReviewTitle)) {
        game.backFromReview();
    } else {
        game.GoToStart();
    }
}

// Covers each layer that back() tests, and also the exam-start message, so that no page turns
// unseen beneath one of them.
bool PracticeKeys::pageOnTop(const GameControl& game) const {
    const auto* ads = runtime().service<platform::AdsSdk>();
    return !(ads && ads->interstitialOpen()) && !shown(game.chrome().canvasImage) &&
           !game.IsSettingOpen && !shown(game.Msg_TestResult) && !shown(game.clock().Msg_TimeUp) &&
           !shown(game.clock().Msg_ExamStart) && !shown(game.review().ReviewTitle) &&
           shown(game.canvasQuestion);
}

// One action at most per frame: the first key that matches in this order wins.
void PracticeKeys::pageKeys(GameControl& game) {
    const platform::Input& in = runtime().input();
    if (in.keyDown("Left") || in.keyDown("PageUp")) {
        game.back();
    } else if (in.keyDown("Right") || in.keyDown("PageDown")) {
        game.forward();
    } else if (in.keyDown("Home")) {
        game.first();
    } else if (in.keyDown("End")) {
        game.last();
    } else if (in.keyDown("m")) {
        if (platform::Element* mark = runtime().find("Mark")) {
            if (auto* toggle = mark->get<platform::Toggle>()) {
                toggle->setIsOn(!toggle->isOn());
            }
        }
    } else if (in.keyDown("r")) {
        game.Review();
    } else if ((in.keyDown(" ") || in.keyDown("Return")) && shown(game.reveal().AnswerButton)) {
        game.answerButton();
    }
}

}  // namespace exam
