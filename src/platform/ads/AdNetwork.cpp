/*
 * Runs adverts from request to tap. A load queues an event; update moves the clock, takes the due
 * events and dispatches them, which sets the slot's state, picks a house advert and calls the
 * handlers. Rendering draws the shown banners and then an open interstitial over them, while
 * pointer events turn a press and release on the same target into a close or an opened link.
 * Showing, tapping and closing only queue their events, so handlers run from update alone.
 */
#include "platform/ads/AdNetwork.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <utility>

#include "platform/ads/StoreLinkPolicy.h"
#include "platform/io/Guard.h"
#include "platform/io/Log.h"

namespace platform {
namespace {

constexpr std::size_t maxIdLength = 128;

bool isIdChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("._~/:-").find(c) != std::string_view::npos;
}

// A copy of the handler runs, so a handler may destroy or replace the advert that raised it.
template <class Handler, class... Args>
void raise(const Handler& handler, Args&&... args) {
    if (!handler) {
        return;
    }
    Handler copy = handler;
    guarded([&] { copy(std::forward<Args>(args)...); },
            [](const std::string& what) {
                Log::error(what.empty() ? std::string("Advert event handler failed")
                                        : "Advert event handler failed: " + what);
            });
}

}  // namespace

AdNetwork::AdNetwork(AdsSdkOptions options)
    : options_(std::move(options)),
      content_(options_.contentDir),
      painter_(content_, options_.loadPicture) {}

bool AdNetwork::isWellFormedId(std::string_view id) {
    // An id has 1 to 128 characters, all from the set that isIdChar accepts.
    return !id.empty() && id.size() <= maxIdLength && std::all_of(id.begin(), id.end(), isIdChar);
}

Status AdNetwork::initialize(std::string_view appId) {
    if (!isWellFormedId(appId)) {
        return Error{"Not an application id: \"" + std::string(appId.substr(0, maxIdLength)) +
                     "\""};
    }
    // The catalogue is loaded by the first successful call only. Without a content folder the
    // loading is skipped and the call still succeeds.
    if (!initialized_ && options_.enabled && !options_.contentDir.empty()) {
        catalog_ = HouseAdCatalog::load(content_);
    }
    initialized_ = true;
    return Status::success();
}

std::shared_ptr<AdSlot> AdNetwork::addSlot(AdKind kind, std::string unitId, AdSize size,
                                           AdPosition position) {
    auto slot = std::make_shared<AdSlot>();
    slot->kind = kind;
    slot->unitId = std::move(unitId);
    slot->size = size;
    slot->position = position;
    // A banner counts as shown from the start and appears once it has loaded; an interstitial
    // waits for showInterstitial.
    slot->shown = kind == AdKind::Banner;
    slots_.push_back(slot);
    return slot;
}

// Returns the first reason that applies, or an empty string when the request may be filled.
std::string AdNetwork::requestFailure(const AdSlot& slot) const {
    if (!options_.enabled) {
        return switchedOffMessage;
    }
    if (!initialized_) {
        return notInitialisedMessage;
    }
    if (!isWellFormedId(slot.unitId)) {
        // The id goes into the message cut to 128 characters and with each character outside the
        // id set replaced, so "ab c" appears as "ab?c".
        std::string shown = slot.unitId.substr(0, maxIdLength);
        std::replace_if(
            shown.begin(), shown.end(), [](char c) { return !isIdChar(c); }, '?');
        return "Unknown ad unit id: \"" + shown + "\"";
    }
    return {};
}

void AdNetwork::load(const std::shared_ptr<AdSlot>& slot) {
    if (slot->destroyed) {
        return;
    }
    // This also replaces a Loaded state, so a banner that is loaded again is not drawn until the
    // new load succeeds.
    slot->state = AdLoadState::Loading;
    AdEvent event;
    event.slot = slot;
    event.kind = AdEventKind::LoadFinished;
    // A new ticket makes earlier requests stale. If two loads get tickets 5 and 6, the slot holds
    // 6 and dispatch ignores the event carrying 5.
    event.loadTicket = ++slot->loadTicket;
    // The reason is settled at request time, so initialising during the delay does not rescue a
    // load requested too early.
    event.failure = requestFailure(*slot);
    events_.push(std::move(event), options_.loadDelaySeconds);
}

bool AdNetwork::showInterstitial(const std::shared_ptr<AdSlot>& slot) {
    // One interstitial can be open at a time; a second one is turned down and keeps its loaded
    // state for a later try.
    if (slot->destroyed || slot->state != AdLoadState::Loaded || openInterstitial()) {
        return false;
    }
    slot->state = AdLoadState::Idle;  // an interstitial is shown once per load
    slot->shown = true;
    // A press begun on a banner is dropped, since its release would now reach the interstitial,
    // and a press held by another pointer would block new ones.
    press_.reset();
    queue(slot, AdEventKind::Opening);
    return true;
}

void AdNetwork::destroy(const std::shared_ptr<AdSlot>& slot) {
    // Queued events are not searched for. They hold weak pointers, and dispatch skips a slot with
    // this flag even while an advert object keeps it alive.
    slot->destroyed = true;
    slot->shown = false;
    slot->callbacks = {};
    std::erase(slots_, slot);
}

int AdNetwork::bannerHeight(const AdSlot& slot) const {
    // The height is given while the banner is still idle or loading too, so space can be kept for
    // it; a failed load brings it to zero.
    if (!options_.enabled || slot.destroyed || slot.state == AdLoadState::Failed ||
        !layout_.known()) {
        return 0;
    }
    return static_cast<int>(layout_.banner(slot.size, slot.position).h);
}

void AdNetwork::queue(const std::shared_ptr<AdSlot>& slot, AdEventKind kind) {
    AdEvent event;
    event.slot = slot;
    event.kind = kind;
    events_.push(std::move(event), 0.0);
}

void AdNetwork::update(double now) {
    // A handler that calls update returns at once, and the outer loop goes on with its remaining
    // events.
    if (dispatching_) {
        return;
    }
    events_.advanceTo(now);
    // The due events leave the queue before any handler runs, so an event queued by a handler
    // waits for a later update even with no delay.
    std::vector<AdEvent> due = events_.takeDue();
    dispatching_ = true;
    for (AdEvent& event : due) {
        dispatch(event);
    }
    dispatching_ = false;
}

void AdNetwork::dispatch(AdEvent& event) {
    // This strong pointer keeps the slot alive until the handler returns, even if the handler
    // destroys the advert.
    std::shared_ptr<AdSlot> slot = event.slot.lock();
    if (!slot || slot->destroyed) {
        return;
    }
    switch (event.kind) {
        case AdEventKind::LoadFinished:
            if (event.loadTicket == slot->loadTicket) {
                finishLoad(*slot, event.failure);
            }
            break;
        case AdEventKind::Opening:
            raise(slot->callbacks.opening);
            break;
        case AdEventKind::Closed:
            raise(slot->callbacks.closed);
            break;
        case AdEventKind::LeavingApplication:
            raise(slot->callbacks.leavingApplication);
            break;
    }
}

void AdNetwork::finishLoad(AdSlot& slot, const std::string& failure) {
    std::string message = failure;
    // A request that passed its checks can still fail here, when the catalogue holds no advert.
    if (message.empty() && catalog_.empty()) {
        message = noFillMessage;
    }
    if (!message.empty()) {
        slot.state = AdLoadState::Failed;
        raise(slot.callbacks.failedToLoad, message);
        return;
    }
    // State and advert are set before the handler runs, so a loaded handler may show the
    // interstitial straight away.
    slot.state = AdLoadState::Loaded;
    slot.advert = catalog_.next();
    raise(slot.callbacks.loaded);
}

bool AdNetwork::drawsBanner(const AdSlot& slot) const {
    return slot.kind == AdKind::Banner && slot.shown && slot.state == AdLoadState::Loaded;
}

AdNetwork::Drawn AdNetwork::drawn() const {
    Drawn d;
    if (!options_.enabled || !layout_.known()) {
        return d;
    }
    for (const auto& slot : slots_) {
        if (drawsBanner(*slot)) {
            d.banners.emplace_back(slot.get(), slot->advert);
        }
    }
    if (auto open = openInterstitial()) {
        d.interstitial = open.get();
        d.interstitialAdvert = open->advert;
    }
    return d;
}

void AdNetwork::render(Painter& painter, TextEngine& text) {
    // The record is taken before the early return, so an empty picture is remembered too and
    // needsRender turns false.
    lastDrawn_ = drawn();
    if (!options_.enabled || !layout_.known()) {
        return;
    }
    for (const auto& slot : slots_) {
        if (drawsBanner(*slot)) {
            painter_.drawBanner(painter, text, layout_, layout_.banner(slot->size, slot->position),
                                catalog_.advert(slot->advert));
        }
    }
    if (auto open = openInterstitial()) {
        painter_.drawInterstitial(painter, text, layout_, catalog_.advert(open->advert));
    }
}

std::shared_ptr<AdSlot> AdNetwork::openInterstitial() const {
    // The load state is not tested, because showInterstitial has set it back to Idle; the shown
    // flag alone marks an open interstitial.
    auto it = std::find_if(slots_.begin(), slots_.end(), [](const auto& s) {
        return s->kind == AdKind::Interstitial && s->shown;
    });
    return it == slots_.end() ? nullptr : *it;
}

std::shared_ptr<AdSlot> AdNetwork::bannerAt(Vec2 point) const {
    // The banner drawn last is on top.
    for (auto it = slots_.rbegin(); it != slots_.rend(); ++it) {
        if (drawsBanner(**it) && layout_.banner((*it)->size, (*it)->position).contains(point)) {
            return *it;
        }
    }
    return nullptr;
}

bool AdNetwork::handlePointer(const PointerEvent& event) {
    if (!options_.enabled || !layout_.known()) {
        return false;
    }
    // An open interstitial takes every pointer event, wherever it lands, so banners get none until
    // it closes.
    if (auto open = openInterstitial()) {
        handleInterstitialPointer(open, event);
        return true;
    }
    return handleBannerPointer(event);
}

const char* AdNetwork::pressOwnerAt(Vec2 point) const {
    if (!options_.enabled || !layout_.known()) {
        return nullptr;
    }
    if (openInterstitial()) {
        return "Interstitial";
    }
    return bannerAt(point) ? "Banner" : nullptr;
}

bool AdNetwork::closeInterstitial() {
    auto open = openInterstitial();
    if (!open) {
        return false;
    }
    // With the press forgotten, a release that comes after this close does nothing.
    press_.reset();
    close(open);
    return true;
}

void AdNetwork::handleInterstitialPointer(const std::shared_ptr<AdSlot>& slot,
                                          const PointerEvent& event) {
    const Target hit =
        layout_.closeButton().contains(event.position) ? Target::Close : Target::Body;
    if (event.phase == PointerPhase::Down) {
        // The first pointer down owns the press. Another finger is ignored until it ends, while a
        // repeated Down of the same pointer starts it afresh.
        if (!press_ || press_->id == event.id) {
            press_ = Press{event.id, slot, hit};
        }
        return;
    }
    if (event.phase != PointerPhase::Up || !press_ || press_->id != event.id) {
        return;
    }
    const Press press = *press_;
    press_.reset();
    // Press and release must meet the same interstitial and the same target: a press on the close
    // button released over the body does nothing.
    if (press.slot.lock() != slot || press.target != hit) {
        return;
    }
    // A tap on the body closes the interstitial only if its link was opened; otherwise it stays.
    // LeavingApplication is queued before Closed, and the queue keeps that order for events due at
    // the same time.
    if (hit == Target::Close) {
        close(slot);
    } else if (openLink(*slot)) {
        queue(slot, AdEventKind::LeavingApplication);
        close(slot);
    }
}

bool AdNetwork::handleBannerPointer(const PointerEvent& event) {
    const bool tracked = press_ && press_->id == event.id;
    if (event.phase == PointerPhase::Down) {
        if (tracked) {
            press_.reset();  // its release never came
        }
        std::shared_ptr<AdSlot> slot = bannerAt(event.position);
        if (slot && !press_) {
            press_ = Press{event.id, slot, Target::Banner};
        }
        // A second finger on a banner is consumed as well, although it starts no press.
        return slot != nullptr;
    }
    if (!tracked) {
        return false;
    }
    if (event.phase == PointerPhase::Up) {
        std::shared_ptr<AdSlot> slot = press_->slot.lock();
        press_.reset();
        // The banner under the release must be the one pressed and must still be drawn, so one
        // destroyed or loading again in the meantime opens nothing.
        if (slot && bannerAt(event.position) == slot && openLink(*slot)) {
            queue(slot, AdEventKind::Opening);
            queue(slot, AdEventKind::LeavingApplication);
        }
    }
    // Once a press has begun on a banner, its moves and its release are consumed wherever they
    // happen.
    return true;
}

bool AdNetwork::openLink(const AdSlot& slot) {
    const std::string& link = catalog_.advert(slot.advert).link;
    // The policy is asked before the link reaches openUrl. Both failures are logged and return
    // false, and the callers then queue no event.
    if (!StoreLinkPolicy::isAllowed(link)) {
        Log::warn("Advert link refused: " + StoreLinkPolicy::refusal(link));
        return false;
    }
    if (!options_.openUrl || !options_.openUrl(link)) {
        Log::warn("Advert link could not be opened: " + link);
        return false;
    }
    return true;
}

void AdNetwork::close(const std::shared_ptr<AdSlot>& slot) {
    // The advert stops being drawn and hit at once, while its closed handler waits for update.
    slot->shown = false;
    queue(slot, AdEventKind::Closed);
}

}  // namespace platform
