/*
 * Keeps the state that loading, drawing and tapping adverts share. A slot comes from addSlot, is
 * filled by load once initialize has succeeded, and changes as update dispatches queued events.
 * Until setScreen has been called, nothing is drawn and no pointer event is taken. Between frames,
 * nextDue tells when update has work and needsRender whether the set of drawn adverts has changed.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ads/AdEventQueue.h"
#include "platform/ads/AdLayout.h"
#include "platform/ads/AdPainter.h"
#include "platform/ads/AdSlot.h"
#include "platform/ads/AdsSdkOptions.h"
#include "platform/ads/HouseAdCatalog.h"
#include "platform/io/Result.h"

namespace platform {

// The working part of AdsSdk: the adverts' records, the event queue, the house catalogue,
// drawing and taps. Advert objects reach it through a weak pointer, so they outlive it safely.
class AdNetwork {
public:
    static constexpr const char* switchedOffMessage = "Adverts are switched off";
    static constexpr const char* notInitialisedMessage = "SDK not initialised";
    static constexpr const char* noFillMessage = "No fill: the content folder has no house adverts";

    explicit AdNetwork(AdsSdkOptions options);

    // Fails only on a malformed id; a later call with a good id succeeds and changes nothing.
    Status initialize(std::string_view appId);
    bool enabled() const { return options_.enabled; }

    std::shared_ptr<AdSlot> addSlot(AdKind kind, std::string unitId, AdSize size,
                                    AdPosition position);
    void load(const std::shared_ptr<AdSlot>& slot);
    bool showInterstitial(const std::shared_ptr<AdSlot>& slot);
    void destroy(const std::shared_ptr<AdSlot>& slot);
    int bannerHeight(const AdSlot& slot) const;

    void update(double now);
    void setScreen(Vec2 screenPx, float dpi) { layout_ = AdLayout(screenPx, dpi); }
    void render(Painter& painter, TextEngine& text);
    bool handlePointer(const PointerEvent& event);
    // Gives "Interstitial", "Banner" or null when no advert would take a press there; the caller
    // must not free the text.
    const char* pressOwnerAt(Vec2 point) const;
    bool closeInterstitial();
    double nextDue() const { return events_.nextDue(); }
    bool interstitialOpen() const { return openInterstitial() != nullptr; }
    // Compares slots and advert indices, not rectangles, so a new size for a known screen does not
    // make it true by itself.
    bool needsRender() const { return drawn() != lastDrawn_; }

    static bool isWellFormedId(std::string_view id);

private:
    enum class Target { Banner, Close, Body };
    // What render() draws: the shown banners and the open interstitial, with their adverts.
    struct Drawn {
        std::vector<std::pair<const AdSlot*, std::size_t>> banners;
        // Slot pointers serve here as identities to compare and are not followed, so a stale one
        // in lastDrawn_ does no harm.
        const AdSlot* interstitial = nullptr;
        std::size_t interstitialAdvert = 0;
        bool operator==(const Drawn&) const = default;
    };
    struct Press {
        int id = 0;
        // Weak, so a press under way does not keep a destroyed advert alive.
        std::weak_ptr<AdSlot> slot;
        Target target = Target::Banner;
    };

    Drawn drawn() const;
    std::string requestFailure(const AdSlot& slot) const;
    void dispatch(AdEvent& event);
    void finishLoad(AdSlot& slot, const std::string& failure);
    void queue(const std::shared_ptr<AdSlot>& slot, AdEventKind kind);

    std::shared_ptr<AdSlot> openInterstitial() const;
    std::shared_ptr<AdSlot> bannerAt(Vec2 point) const;
    bool drawsBanner(const AdSlot& slot) const;
    void handleInterstitialPointer(const std::shared_ptr<AdSlot>& slot, const PointerEvent& event);
    bool handleBannerPointer(const PointerEvent& event);
    bool openLink(const AdSlot& slot);
    void close(const std::shared_ptr<AdSlot>& slot);

    AdsSdkOptions options_;
    // Must stay after options_ and before painter_: it is built from the options' folder, and the
    // painter is built from it.
    ResourceStore content_;
    bool initialized_ = false;
    bool dispatching_ = false;
    HouseAdCatalog catalog_;
    AdEventQueue events_;
    AdLayout layout_;
    AdPainter painter_;
    // In order of creation, which is also the drawing order of banners.
    std::vector<std::shared_ptr<AdSlot>> slots_;
    // Banners and the interstitial share this one press.
    std::optional<Press> press_;
    Drawn lastDrawn_;
};

}  // namespace platform
