#pragma once
// A rewarded-video source: what one advertising network offers a game. A source loads an ad for
// a placement (an ad unit or a named placement of the network), answers whether one is loaded,
// and shows it; the viewer earns the reward by watching it to the end.
//
// Every event reaches the listener on the game thread, in a later frame than the call that
// caused it: never from inside a call to the source.
#include <cstdint>
#include <string>

namespace ek {

// Names one showing of a source; 0 names none.
using AdShowingId = std::uint64_t;

// How a showing ended.
enum class AdShowEnd {
    Completed,  // watched to the end, then closed
    Skipped,    // closed before the end (or taken away with its scene)
    Failed,     // could not be shown
};

const char* ToString(AdShowEnd end);

class IRewardedAdListener {
  public:
    virtual ~IRewardedAdListener() = default;
    // The set-up asked for by Initialize has finished.
    virtual void OnAdInitialized(bool ok, const std::string& error) = 0;
    virtual void OnAdLoaded(const std::string& placement) = 0;
    virtual void OnAdLoadFailed(const std::string& placement, const std::string& error) = 0;
    virtual void OnAdShowStarted(const std::string& placement, AdShowingId showing) = 0;
    // The viewer has watched the ad long enough for the reward.
    virtual void OnAdRewardEarned(const std::string& placement, AdShowingId showing) = 0;
    // The showing is over; nothing more comes for it.
    virtual void OnAdShowEnded(const std::string& placement, AdShowingId showing,
                               AdShowEnd end) = 0;
};

class IRewardedAdSource {
  public:
    virtual ~IRewardedAdSource() = default;

    // Where the events go (nullptr: nowhere). The listener must outlive the source, or be
    // replaced first.
    virtual void SetListener(IRewardedAdListener* listener) = 0;
    // Sets the network up with the game's identifier there (OnAdInitialized reports the end).
    // Loading does not wait for it: networks without a set-up serve ads at once.
    virtual void Initialize(const std::string& appId, bool testMode) = 0;
    virtual bool IsInitialized() const = 0;
    // Privacy and consent data for the network, e.g. ("privacy", "mode", "none").
    virtual void SetConsent(const std::string& category, const std::string& key,
                            const std::string& value) = 0;
    // Starts loading an ad for `placement`; while one is loading, asking again does nothing.
    virtual void Load(const std::string& placement) = 0;
    virtual bool IsLoaded(const std::string& placement) const = 0;
    // Shows the loaded ad of `placement`, which the showing uses up. The events of the showing
    // carry the returned id; a showing that cannot start ends Failed.
    virtual AdShowingId Show(const std::string& placement) = 0;
};

}  // namespace ek
