#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/io/ResourceStore.h"
#include "platform/io/Result.h"
#include "platform/render/Backend.h"
#include "platform/render/FrameOverlay.h"
#include "platform/render/Palette.h"
#include "platform/runtime/BehaviourRegistry.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/LayoutBuild.h"
#include "platform/runtime/ScreenLoad.h"
#include "platform/runtime/StepScheduler.h"
#include "platform/runtime/Template.h"
#include "platform/ui/ControlStates.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Scene.h"
#include "platform/ui/SceneRenderer.h"

namespace platform {

class Behaviour;

// Owns the scene and drives it one frame at a time:
// overlay update, input, pointer routing, update, due steps, after-update, layout, render (only
// when something changed), end-of-frame steps, freeing of destroyed elements.
class Runtime : public SceneHost {
public:
    static constexpr std::size_t kElementsPerSlice = 200;

    Runtime(Backend& backend, ResourceStore resources, const BehaviourRegistry& registry);
    ~Runtime() override;
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    Scene& scene() { return scene_; }
    EventSystem& events() { return events_; }
    Focus& focus() { return focus_; }
    const Input& input() const { return input_; }
    StepScheduler& steps() { return steps_; }
    Backend& backend() { return backend_; }
    const ResourceStore& resources() const { return resources_; }
    const BehaviourRegistry& registry() const { return registry_; }

    void runFrame();
    // How long the frame loop may sleep after this frame: 0 while anything is dirty, loading
    // or due, else the time to the next due step, overlay event or behaviour wake-up (infinity
    // when nothing waits). Input ends a sleep early.
    double idleSeconds() const;
    void inject(const InputEvent& event) { injected_.push_back(event); }
    std::uint64_t frame() const { return frame_; }
    double time() const { return time_; }
    float deltaTime() const { return deltaTime_; }
    // The frame's duration in double precision, for clocks that must not drift.
    double deltaSeconds() const { return deltaSeconds_; }
    bool quitRequested() const { return quit_; }
    // The one way the app ends: behaviours get onApplicationQuit (once), then quitRequested()
    // is true. A Quit or Terminating input event, a script's quit and the end of main come here.
    void requestQuit();
    // The app goes to the background: behaviours get onApplicationPause(true).
    void enterBackground();
    std::size_t framesRendered() const { return framesRendered_; }
    // Holds rendering back for at most `seconds` of frame time, or until releaseRender(): a
    // change that deferred steps finish over the next frames is then drawn once, finished.
    // Input, updates and layout go on; a screen load ends the hold.
    void holdRender(double seconds) {
        renderHeldUntil_ = std::max(renderHeldUntil_, time_ + seconds);
    }
    void releaseRender() { renderHeldUntil_ = 0.0; }

    // The content's colours by name (theme.json) and the theme they are shown in. System
    // follows the backend's preference (the browser's colour scheme), light where none is known.
    enum class ThemeChoice { Light, Dark, System };
    const Palette& palette() const { return palette_; }
    ThemeChoice themeChoice() const { return themeChoice_; }
    void setThemeChoice(ThemeChoice choice);
    // The colour of a name in the theme shown (a name the palette lacks gives fallback).
    Color color(std::string_view name, Color fallback) const;

    Vec2 screenSize() const { return scene_.screenPixels(); }
    float density() const { return scene_.density(); }
    Element* find(std::string_view name) const { return scene_.findActive(name); }

    // Builds screens/NAME.json and replaces every element that does not survive screen loads.
    // From inside a handler or hook it takes effect at the next safe point of this frame.
    Status loadScreen(std::string_view name);
    std::shared_ptr<const ScreenLoad> loadScreenAsync(std::string_view name);
    const std::string& screenName() const { return screenName_; }
    void keepAcrossScreens(Element& element);

    Result<std::unique_ptr<Element>> buildLayout(std::string_view name);
    Element* instantiate(const Template& from, Element& parent);
    std::shared_ptr<Picture> picture(std::string_view name);

    // Services the app hands to its behaviours (data folder, configuration, advert SDK), one
    // per type; the runtime does not own them. service<T>() is null when none was provided.
    template <class T>
    void provide(T* service) {
        services_[std::type_index(typeid(T))] = service;
    }
    template <class T>
    T* service() const {
        const auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // Overlays (the advert SDK) are updated every frame with the frame clock, see each pointer
    // press before the scene (the last added first) and keep the presses they take, and are
    // drawn over the scene in the order added. A frame is rendered when one of them changed.
    // The runtime does not own them; remove one before it goes.
    void addOverlay(FrameOverlay& overlay);
    void removeOverlay(FrameOverlay& overlay);
    // The overlay that would take a press at a screen point (its short name), or null.
    const char* overlayAt(Vec2 point) const;

private:
    friend class Behaviour;

    void enlist(Behaviour& behaviour);
    void delist(Behaviour& behaviour);
    void updateOverlays();
    void syncOverlayMetrics();
    bool offerToOverlays(const PointerEvent& event);
    bool overlaysNeedRender() const;
    void renderOverlays(Painter& painter);
    void readInput();
    void routeInput();
    void runBehaviours(bool after);
    template <class F>
    void tellBehaviours(F&& call);
    void advanceAsyncLoads();
    void render();
    void safePoint();
    void showScreen(std::unique_ptr<Element> root, std::string name);
    void compactBehaviours();
    void followTheme();
    LayoutContext layoutContext();
    Result<std::shared_ptr<const nlohmann::json>> document(const std::string& folder,
                                                           std::string_view name);

    Backend& backend_;
    ResourceStore resources_;
    const BehaviourRegistry& registry_;
    Scene scene_;
    EventSystem events_;
    Focus focus_;
    Input input_;
    StepScheduler steps_;
    SceneRenderer renderer_;
    std::vector<Behaviour*> behaviours_;
    std::vector<InputEvent> injected_;
    std::vector<InputEvent> frameEvents_;
    std::vector<std::shared_ptr<ScreenLoad>> asyncLoads_;
    std::unique_ptr<Element> pendingScreen_;
    std::string pendingScreenName_;
    std::map<std::string, std::shared_ptr<const nlohmann::json>, std::less<>> documents_;
    // Pictures while something shows them: a page's question pictures go with the page, and
    // a picture shown again is loaded again. A name that gave no picture is remembered.
    struct CachedPicture {
        std::weak_ptr<Picture> picture;
        bool missing = false;
    };
    std::map<std::string, CachedPicture, std::less<>> pictures_;
    std::unordered_map<std::type_index, void*> services_;
    std::vector<FrameOverlay*> overlays_;
    std::map<int, FrameOverlay*> pointerOwners_;  // pressed pointers; null: the scene's
    Vec2 overlayScreen_;
    float overlayDensity_ = 0.0f;
    std::string screenName_;
    Color clear_{0.0f, 0.0f, 0.0f, 1.0f};
    Palette palette_;
    ThemeChoice themeChoice_ = ThemeChoice::Light;
    std::uint64_t frame_ = 0;
    double time_ = 0.0;
    float deltaTime_ = 0.0f;
    double deltaSeconds_ = 0.0;
    std::size_t framesRendered_ = 0;
    double renderHeldUntil_ = 0.0;
    bool frameRunning_ = false;
    bool showing_ = false;
    bool behavioursHaveHoles_ = false;
    bool quit_ = false;
};

}  // namespace platform
