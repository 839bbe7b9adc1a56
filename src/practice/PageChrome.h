#pragma once

#include <string>

#include "platform/render/Geometry.h"
#include "platform/runtime/Behaviour.h"
#include "platform/ui/Handle.h"

namespace platform {
class Label;
class Slider;
}  // namespace platform

namespace exam {

class GameControl;
struct SettingsValues;

// What stands around the practice screen's page: the title bars and their texts, the arrows
// placed above the banner, the swipe hint, the font size, the enlarged picture with its zoom,
// and the page fitted again when the screen changes size.
class PageChrome : public platform::BehaviourOf<PageChrome> {
public:
    static constexpr const char* kTypeName = "PageChrome";
    static void describe(platform::Describer<PageChrome>& d);

    platform::Handle<platform::Label> TitleText;
    platform::Handle<platform::Label> ExamTitleText;
    platform::Handle<platform::Slider> fontSetting;
    platform::Handle<platform::Element> Msg_Swipt;
    platform::Handle<platform::Element> NavLeft;
    platform::Handle<platform::Element> NavRight;
    platform::Handle<platform::Element> PanelQuestion;
    platform::Handle<platform::Element> PanelReview;
    platform::Handle<platform::Element> canvasImage;
    platform::Handle<platform::Element> EnlargeImagePanel;
    platform::Handle<platform::Element> CurrentEnlargeImage;
    platform::Handle<platform::Element> ImageUI;

    void attach(GameControl& game) { game_ = &game; }
    // The attempt open: its titles and the font size shown.
    void open(const SettingsValues& settings);
    // The page's first build: the arrows placed for this screen, whose size is then kept.
    void placeForScreen();

    void setNavPosition();
    platform::Step showMsg_Swipt();
    void showTitleUI();
    void HideTitleUI();
    void EnlargeImage(const std::string& imageName, float imageWidth, float imageHeight);
    void CloseImage();
    void ZoomInImage();
    void ZoomOutImage();
    void setFontSize();

    void update(float dt) override;

private:
    void fitPageToScreen();

    GameControl* game_ = nullptr;
    platform::Vec2 laidOutFor_;  // the screen size the page was last fitted to
    struct Enlarged {
        std::string imageName;
        float width = 0.0f;
        float height = 0.0f;
    } enlarged_;  // the picture last enlarged, fitted again after a resize
};

}  // namespace exam
