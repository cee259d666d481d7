/*
 * Plays the part of an ad network with timed answers instead of requests. Initialize, Load and
 * Show change flags in a shared Core and post listener events through scheduler routines, so an
 * answer comes in a later frame and not inside the call that caused it. A placement has to finish
 * loading before Show opens a panel for it, and that uses the load up. The panel reports the
 * reward and its closing back through weak references to the Core, which turn them into listener
 * events carrying the showing's id.
 */
#include "platform/services/PromoClipAdSource.h"

#include <spdlog/spdlog.h>

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/app/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"
#include "platform/time/Routine.h"
#include "platform/time/Scheduler.h"
#include "platform/time/Time.h"

namespace ek {

namespace {

// No configured wait may keep the player waiting longer than this.
constexpr float kMaxSeconds = 600.0f;

// `value` goes in as the default and is overwritten only by a valid number. With a default of 3,
// an entry of 0 or 600 is taken, while -1, 700 or "5" is logged and leaves 3.
void ReadSeconds(const nlohmann::json& section, const char* key, float& value,
                 const std::string& where) {
    const auto it = section.find(key);
    if (it == section.end()) return;
    // Written as !(x >= 0) so that NaN is refused too; x < 0 would let it through.
    if (!it->is_number() || !(it->get<double>() >= 0.0) || it->get<double>() > kMaxSeconds) {
        spdlog::error("{}: \"{}\" must be a number of seconds from 0 to {}; keeping {}", where, key,
                      kMaxSeconds, value);
        return;
    }
    value = it->get<float>();
}

// Delivers `deliver` at `due` (real time), and never before the next frame.
Routine DeliverLater(double due, std::function<void()> deliver) {
    co_await NextFrame();
    if (Engine* engine = Engine::TryGet()) {
        const double wait = due - engine->time().UnscaledTime();
        if (wait > 0.0) co_await WaitForSecondsRealtime(static_cast<float>(wait));
    }
    deliver();
}

}  // namespace

// Only the three times and "fill" can come from `section`; the name and the sorting order are
// whatever `defaults` holds.
PromoClipConfig ReadPromoClipConfig(const nlohmann::json& section, PromoClipConfig defaults,
                                    const std::string& where) {
    PromoClipConfig config = std::move(defaults);
    // ReadSeconds looks keys up with find, so anything but an object is turned away first.
    if (!section.is_object()) {
        spdlog::error("{}: expected an object of settings; using the defaults", where);
        return config;
    }
    ReadSeconds(section, "initDelay", config.initDelay, where);
    ReadSeconds(section, "loadDelay", config.loadDelay, where);
    ReadSeconds(section, "clipSeconds", config.clipSeconds, where);
    if (const auto it = section.find("fill"); it != section.end()) {
        if (it->is_boolean())
            config.fill = it->get<bool>();
        else
            spdlog::error("{}: \"fill\" must be true or false; keeping {}", where, config.fill);
    }
    return config;
}

// The state lives apart from the source and is shared, so that a panel's callbacks can hold it
// weakly and find out whether the source is still there.
struct PromoClipAdSource::Core {
    // A slot goes from empty to loading, then to loaded or back to empty, and Show empties a
    // loaded one. The two flags are not true together.
    struct Slot {
        bool loading = false;
        bool loaded = false;
    };

    Core(PromoClipConfig c, PromoClipLook l) : config(std::move(c)), look(std::move(l)) {}

    // Runs `fn` on the game thread after `delay` seconds of real time, at the earliest in the
    // next frame. Pending calls die with the source.
    void Post(float delay, std::function<void()> fn) {
        Engine* engine = Engine::TryGet();
        if (!engine) {
            spdlog::error("Ad source '{}': no engine is running; an ad event is lost", config.name);
            return;
        }
        // Fixed at the time of the request, so the frame DeliverLater gives up first counts
        // towards the delay instead of adding to it.
        const double due = engine->time().UnscaledTime() + delay;
        // Callbacks given to Post hold the Core by plain pointer or reference, so they depend on
        // `life` ending their routines along with it.
        engine->scheduler().StartRoutine(life, DeliverLater(due, std::move(fn)));
    }
    // Posts an event for the listener of the time of delivery.
    void PostEvent(float delay, std::function<void(IRewardedAdListener&)> event) {
        Post(delay, [this, event = std::move(event)] {
            if (listener) event(*listener);
        });
    }
    // Frees the source for another Show at once, while the listener hears of the end in a later
    // frame.
    void ShowingClosed(const std::string& placement, AdShowingId id, bool rewarded) {
        // The id is compared so that a closing panel can release only its own showing.
        if (openShowing == id) openShowing = 0;
        const AdShowEnd end = rewarded ? AdShowEnd::Completed : AdShowEnd::Skipped;
        spdlog::info("Ad source '{}': showing {} of '{}' {}", config.name, id, placement,
                     ToString(end));
        PostEvent(0.0f, [placement, id, end](IRewardedAdListener& l) {
            l.OnAdShowEnded(placement, id, end);
        });
    }

    PromoClipConfig config;
    PromoClipLook look;
    IRewardedAdListener* listener = nullptr;
    Object life;  // owner of the pending events
    std::map<std::string, Slot, std::less<>> slots;
    std::map<std::pair<std::string, std::string>, std::string> consent;
    bool initializing = false;
    bool initialized = false;
    // Starts at 1 because 0 in openShowing means that no showing is open.
    AdShowingId nextShowing = 1;
    AdShowingId openShowing = 0;
    Handle<PromoClipPanel> panel;
};

PromoClipAdSource::PromoClipAdSource(PromoClipConfig config, PromoClipLook look)
    : core_(std::make_shared<Core>(std::move(config), std::move(look))) {}

PromoClipAdSource::~PromoClipAdSource() {
    // An open clip has no one left to report to: take it off the screen.
    if (PromoClipPanel* panel = core_->panel.Get()) panel->gameObject().Destroy();
}

void PromoClipAdSource::SetListener(IRewardedAdListener* listener) {
    core_->listener = listener;
}

// Once set up, further calls just repeat the success and ignore their arguments. A call made
// during a pending set-up gets no event of its own; the pending one answers for both.
void PromoClipAdSource::Initialize(const std::string& appId, bool testMode) {
    Core& core = *core_;
    if (core.initialized) {
        core.PostEvent(0.0f, [](IRewardedAdListener& l) { l.OnAdInitialized(true, {}); });
        return;
    }
    if (core.initializing) return;
    core.initializing = true;
    core.Post(core.config.initDelay, [&core, appId, testMode] {
        core.initializing = false;
        // An empty id leaves both flags false, so a later call with a real id can start over.
        core.initialized = !appId.empty();
        const std::string error =
            core.initialized ? std::string() : "no application identifier is configured";
        if (core.initialized)
            spdlog::info("Ad source '{}': set up as '{}'{}", core.config.name, appId,
                         testMode ? " in test mode" : "");
        else
            spdlog::error("Ad source '{}': set-up failed: {}", core.config.name, error);
        // Called directly, since this code already runs from a routine, outside the caller's
        // Initialize.
        if (core.listener) core.listener->OnAdInitialized(core.initialized, error);
    });
}

bool PromoClipAdSource::IsInitialized() const {
    return core_->initialized;
}

void PromoClipAdSource::SetConsent(const std::string& category, const std::string& key,
                                   const std::string& value) {
    // A later value for the same pair replaces the earlier one. Loading and showing do not look at
    // these values.
    core_->consent[{category, key}] = value;
}

std::string PromoClipAdSource::Consent(const std::string& category, const std::string& key) const {
    const auto it = core_->consent.find({category, key});
    return it == core_->consent.end() ? std::string() : it->second;
}

// One request per placement runs at a time: a repeat while loading is dropped, and a repeat once
// loaded only reports OnAdLoaded again in a later frame.
void PromoClipAdSource::Load(const std::string& placement) {
    Core& core = *core_;
    Core::Slot& slot = core.slots[placement];
    if (slot.loading) return;
    if (slot.loaded) {
        core.PostEvent(0.0f, [placement](IRewardedAdListener& l) { l.OnAdLoaded(placement); });
        return;
    }
    slot.loading = true;
    core.Post(core.config.loadDelay, [&core, placement] {
        Core::Slot& loading = core.slots[placement];
        loading.loading = false;
        // The placement is tested first, so an empty name is reported as such even when fill is
        // off.
        const char* error = placement.empty()   ? "no placement named"
                            : !core.config.fill ? "no fill"
                                                : nullptr;
        // Set before the listener is looked at, so IsLoaded is right with no listener too. After a
        // failure the slot is empty and Load may be tried again.
        loading.loaded = error == nullptr;
        if (!core.listener) return;
        if (error)
            core.listener->OnAdLoadFailed(placement, error);
        else
            core.listener->OnAdLoaded(placement);
    });
}

bool PromoClipAdSource::IsLoaded(const std::string& placement) const {
    const auto it = core_->slots.find(placement);
    return it != core_->slots.end() && it->second.loaded;
}

// Every call uses up an id, refused or not, so the caller can match the Failed event to its call.
// If the first Show is refused it returns 1, and the next one returns 2.
AdShowingId PromoClipAdSource::Show(const std::string& placement) {
    Core& core = *core_;
    const AdShowingId id = core.nextShowing++;
    Engine* engine = Engine::TryGet();
    // The first reason that applies is the one logged. The listener gets only AdShowEnd::Failed,
    // whichever it was.
    const char* refusal = !IsLoaded(placement)    ? "nothing is loaded"
                          : core.openShowing != 0 ? "another showing is open"
                          : !engine               ? "no engine is running"
                                                  : nullptr;
    if (refusal) {
        spdlog::warn("Ad source '{}': cannot show '{}': {}", core.config.name, placement, refusal);
        core.PostEvent(0.0f, [placement, id](IRewardedAdListener& l) {
            l.OnAdShowEnded(placement, id, AdShowEnd::Failed);
        });
        return id;
    }
    // One load pays for one showing. The slot is free from here on, so the next clip can be loaded
    // while this one still plays.
    core.slots[placement].loaded = false;
    core.openShowing = id;

    // The panel belongs to the scene and not to the source, so its callbacks must not keep the
    // Core alive or assume that it exists.
    std::weak_ptr<Core> weak = core_;
    PromoClipPanel::Events events;
    events.onRewardEarned = [weak, placement, id] {
        if (auto alive = weak.lock())
            alive->PostEvent(0.0f, [placement, id](IRewardedAdListener& l) {
                l.OnAdRewardEarned(placement, id);
            });
    };
    events.onClosed = [weak, placement, id](bool rewarded) {
        if (auto alive = weak.lock()) alive->ShowingClosed(placement, id, rewarded);
    };
    // Create runs the game's buildStage and onOpened before it returns, so those run ahead of
    // OnAdShowStarted. openShowing is already set by then, and a Show made from them is refused.
    core.panel = &PromoClipPanel::Create(engine->scene(), core.look, core.config.clipSeconds,
                                         core.config.sortingOrder, std::move(events));
    spdlog::info("Ad source '{}': showing {} of '{}'", core.config.name, id, placement);
    core.PostEvent(0.0f,
                   [placement, id](IRewardedAdListener& l) { l.OnAdShowStarted(placement, id); });
    return id;
}

const PromoClipConfig& PromoClipAdSource::Config() const {
    return core_->config;
}

PromoClipPanel* PromoClipAdSource::OpenPanel() const {
    PromoClipPanel* panel = core_->panel.Get();
    // A panel counts as gone from the moment it is closed, even if its handle still finds it.
    return panel && !panel->IsClosed() ? panel : nullptr;
}

}  // namespace ek
