#include "practice/PageChrome.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ads/AdControl.h"
#include "config/Settings.h"
#include "platform/io/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutPass.h"
#include "platform/ui/Scene.h"
#include "platform/ui/Slider.h"
#include "practice/GameControl.h"
#include "practice/QuestionPage.h"
#include "practice/StudyText.h"

namespace exam {

using platform::Element;

namespace {

constexpr float kLayoutWidth = 1080.0f;
constexpr float kArrowSpread = 350.0f;
constexpr float kArrowLift = 20.0f;
constexpr float kPanelLift = 5.0f;
constexpr float kEdgeMargin = 10.0f;  // room left beside a clamped arrow
constexpr float kTitleShift = 300.0f;
constexpr float kZoomStep = 0.1f;
constexpr double kSwipeHintSeconds = 3.0;

void setActive(const platform::Handle<platform::Element>& element, bool active) {
    if (element) {
        element->setActive(active);
    }
}

void placeArrow(const platform::Handle<platform::Element>& arrow, float x, float y) {
    if (!arrow) {
        return;
    }
    platform::RectTransform& t = arrow->editTransform();
    t.anchorMin = t.anchorMax = t.pivot = {0.5f, 0.0f};
    t.anchoredPosition = {x, y};
}

void raiseLowerEdge(const platform::Handle<platform::Element>& panel, float x, float y) {
    if (panel) {
        panel->editTransform().setOffsetMin({x, y});
    }
}

void shiftBar(platform::Runtime& runtime, const char* name, float dy) {
    if (platform::Element* bar = runtime.find(name)) {
        platform::Vec3 p = bar->localPosition();
        p.y += dy;
        bar->setLocalPosition(p);
    }
}

void zoomBy(platform::Runtime& runtime, float step) {
    if (platform::Element* picture = runtime.find("EnlargeImage")) {
        platform::Vec3& scale = picture->editTransform().localScale;
        scale.x += step;
        scale.y += step;
    }
}

struct EnlargedLayout {
    platform::Vec2 size;
    float angle = 0.0f;
    const char* caseText = "";
};

// Fits a picture laid out w x h into the screen. On a portrait screen it fits `across` units
// wide (1080, or the screen's width where that is less) and the screen's height, a landscape
// picture along the height, turned; on a landscape screen it fits upright.
EnlargedLayout fitEnlarged(float w, float h, platform::Rect screen) {
    const float screenWidth = screen.w;
    const float screenHeight = screen.h;
    const float r = w / h;
    if (screenWidth > screenHeight) {
        const float scale = std::min(screenWidth / w, screenHeight / h);
        return {{std::trunc(w * scale), std::trunc(h * scale)}, 0.0f, "Case 5"};
    }
    const float across = std::min(kLayoutWidth, screenWidth);
    const float tall = screenHeight / across;  // 16:9 on a 1080-wide screen
    if (w > h) {
        if (r > tall) {
            return {{screenHeight, std::trunc(h * screenHeight / w)}, 90.0f, "Case 1"};
        }
        return {{w * across / h, across}, 90.0f, "Case 2"};
    }
    if (r < 1.0f / tall) {
        return {{std::trunc(w * screenHeight / h), screenHeight}, 0.0f, "Case 3"};
    }
    return {{across, std::trunc(h * across / w)}, 0.0f, "Case 4"};
}

bool usableSize(float w, float h) {
    return std::isfinite(w) && std::isfinite(h) && w > 0.0f && h > 0.0f;
}

}  // namespace

void PageChrome::describe(platform::Describer<PageChrome>& d) {
    d.field("TitleText", &PageChrome::TitleText)
        .field("ExamTitleText", &PageChrome::ExamTitleText)
        .field("fontSetting", &PageChrome::fontSetting)
        .field("Msg_Swipt", &PageChrome::Msg_Swipt)
        .field("NavLeft", &PageChrome::NavLeft)
        .field("NavRight", &PageChrome::NavRight)
        .field("PanelQuestion", &PageChrome::PanelQuestion)
        .field("PanelReview", &PageChrome::PanelReview)
        .field("canvasImage", &PageChrome::canvasImage)
        .field("EnlargeImagePanel", &PageChrome::EnlargeImagePanel)
        .field("CurrentEnlargeImage", &PageChrome::CurrentEnlargeImage)
        .field("ImageUI", &PageChrome::ImageUI);
}

void PageChrome::open(const SettingsValues& settings) {
    if (platform::Label* title = TitleText.get()) {
        title->setText(settings.saveFileName);
    }
    if (platform::Label* title = ExamTitleText.get()) {
        title->setText(settings.ExamName);
    }
    if (platform::Slider* font = fontSetting.get()) {
        font->setValue(static_cast<float>(settings.fontSize));
    }
}

void PageChrome::placeForScreen() {
    setNavPosition();
    laidOutFor_ = runtime().screenSize();
}

void PageChrome::update(float) {
    if (!game_ || !game_->opened()) {
        return;
    }
    if (runtime().screenSize() != laidOutFor_) {
        laidOutFor_ = runtime().screenSize();
        fitPageToScreen();
    }
}

// The arrows stand kArrowSpread units either side of the centre where the screen is wide enough,
// else as far out as keeps them on it; the question panel ends above them, so that no question
// text scrolls under them. The review panel, which lies under the question panel, ends there too
// so that it never shows below it.
void PageChrome::setNavPosition() {
    const float banner =
        AdControl::control ? static_cast<float>(AdControl::control->bannerHeight()) : 0.0f;
    const float screenHeight = runtime().screenSize().y;
    // The screen in the page's own units (dp on the bundled screens).
    const platform::Rect canvas = element().canvasInOwnUnits();
    const float b = screenHeight > 0.0f ? banner * canvas.h / screenHeight : 0.0f;
    const float halfWidth = canvas.w / 2.0f;
    float arrowHeight = 0.0f;
    for (const auto* arrow : {&NavLeft, &NavRight}) {
        if (*arrow) {
            const platform::Vec2 size = (*arrow)->size();
            const float room = halfWidth - size.x / 2.0f;
            const float spread =
                kArrowSpread <= room ? kArrowSpread : std::max(0.0f, room - kEdgeMargin);
            placeArrow(*arrow, arrow == &NavLeft ? -spread : spread, b + kArrowLift);
            arrowHeight = std::max(arrowHeight, size.y);
        }
    }
    const float panelEdge = b + kPanelLift + (arrowHeight > 0.0f ? kArrowLift + arrowHeight : 0.0f);
    if (PanelQuestion) {
        raiseLowerEdge(PanelQuestion, PanelQuestion->transform().offsetMin().x, panelEdge);
    }
    // Each panel keeps its own left edge: beside the page on a wide screen (PaneLayout).
    if (PanelReview) {
        raiseLowerEdge(PanelReview, PanelReview->transform().offsetMin().x, panelEdge);
    }
    // The retry controls of the review list stand where the arrows do (hidden with the list).
    if (platform::Element* retry = runtime().find("RetryBar")) {
        platform::RectTransform& t = retry->editTransform();
        t.anchoredPosition = {t.anchoredPosition.x, b + kArrowLift};
    }
}

// After a resize or a turn of the screen: the page's pictures fit the new width, the options
// take the height their labels now need, and the arrows stand above the banner again.
void PageChrome::fitPageToScreen() {
    platform::LayoutPass::run(runtime().scene());  // the page's width on the new screen
    game_->page().refitPictures();
    setNavPosition();
    game_->page().ResetLayout();
    if (canvasImage && canvasImage->activeInHierarchy()) {
        EnlargeImage(enlarged_.imageName, enlarged_.width, enlarged_.height);
    }
}

platform::Step PageChrome::showMsg_Swipt() {
    setActive(Msg_Swipt, true);
    co_await platform::waitSeconds(kSwipeHintSeconds);
    setActive(Msg_Swipt, false);
}

void PageChrome::showTitleUI() {
    shiftBar(runtime(), "UI", kTitleShift);
    shiftBar(runtime(), "UI2", kTitleShift);
}

void PageChrome::HideTitleUI() {
    shiftBar(runtime(), "UI", -kTitleShift);
    shiftBar(runtime(), "UI2", -kTitleShift);
}

void PageChrome::EnlargeImage(const std::string& imageName, float imageWidth, float imageHeight) {
    if (!usableSize(imageWidth, imageHeight)) {
        platform::Log::warn("Cannot enlarge image " + imageName + ": it has no size");
        return;
    }
    if (AdControl::control != nullptr) {
        AdControl::control->hideBanner();
    }
    enlarged_ = {imageName, imageWidth, imageHeight};
    setActive(canvasImage, true);
    const EnlargedLayout fit = fitEnlarged(imageWidth, imageHeight, element().canvasInOwnUnits());
    if (platform::Element* picture = CurrentEnlargeImage.get()) {
        if (auto* image = picture->get<platform::Image>()) {
            image->setPicture(runtime().picture(imageName), imageName);
        }
        picture->setSize(fit.size);
    }
    platform::Log::info(fit.caseText);
    if (CurrentEnlargeImage) {
        CurrentEnlargeImage->editTransform().rotationZ = fit.angle;
    }
    setActive(EnlargeImagePanel, true);
    setActive(ImageUI, true);
}

void PageChrome::CloseImage() {
    setActive(EnlargeImagePanel, false);
    setActive(ImageUI, false);
    if (CurrentEnlargeImage) {
        CurrentEnlargeImage->editTransform().localScale = {1.0f, 1.0f, 1.0f};
    }
    setActive(canvasImage, false);
    if (AdControl::control != nullptr) {
        AdControl::control->showBanner();
    }
}

void PageChrome::ZoomInImage() {
    zoomBy(runtime(), kZoomStep);
}

void PageChrome::ZoomOutImage() {
    zoomBy(runtime(), -kZoomStep);
}

void PageChrome::setFontSize() {
    Element* sliderElement = runtime().find("FontSizeSlider");
    auto* slider = sliderElement ? sliderElement->get<platform::Slider>() : nullptr;
    if (!slider || !Settings::control) {
        return;
    }
    const auto setting = static_cast<std::int32_t>(std::nearbyint(slider->value()));
    Settings::control->fontSize = setting;
    // Study text other than the page's own (review rows, drag items) takes the size too.
    for (const auto& root : runtime().scene().roots()) {
        StudyText::apply(*root, setting);
    }
    const int f = StudyText::fontSize(setting);
    std::vector<Element*> labelled;
    runtime().scene().findAllActiveWithTag("text", labelled);
    runtime().scene().findAllActiveWithTag("answer", labelled);
    for (Element* e : labelled) {
        if (auto* label = e->get<platform::Label>()) {
            label->setFontSize(f);
        }
    }
    std::vector<Element*> options;
    runtime().scene().findAllActiveWithTag("toggle", options);
    for (Element* option : options) {
        for (const auto& child : option->children()) {
            if (auto* label = child->getInChildren<platform::Label>()) {
                label->setFontSize(f);
                break;
            }
        }
    }
    if (game_) {
        game_->page().sizeOptionMarks();
    }
}

}  // namespace exam
