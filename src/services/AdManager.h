#pragma once
// The single front through which the game shows rewarded ads (the rescue after game over).
// Behind it stand two advertising networks: the first hands out one ad at a time for its
// rewarded ad unit, loaded on request and then shown; the second is set up once with the
// game's identifier there and serves ads by named placement. The front keeps one rewarded ad
// loading or loaded on each network, says whether one is ready, shows one when asked, and
// turns the networks' events into one small result for the caller.
//
// A showing reports Rewarded (if the player earned it) and then CancelPause, or CancelPause
// alone. Events of a showing that has already ended (a late reward, say) change nothing.
// Interstitial ads are never shown.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/services/RewardedAdSource.h"
#include "services/AdSettings.h"

namespace keel {

enum class ResultOfAdv : std::int32_t {
    CancelPause = 0,  // the showing is over: closed, skipped, failed, or no ad was there
    Rewarded = 2,     // the player watched to the end and earned the reward
};

using resultCallback = std::function<void(ResultOfAdv)>;

class AdManager {
  public:
    // The second network's rewarded placement.
    static constexpr const char* kRewardedPlacement = "Rewarded_Android";

    // The first network's rewarded ad unit and the second network's game identifier: set from
    // the front's settings whenever a front is made ("ads.json" in the data folder for the
    // default front, AdSettings.h).
    static std::string s_szRewardedAdUnitId;
    static std::string s_szGameId;
    // Which network a showing tries first: false the first network, true the second.
    static bool s_bSecondNetworkFirst;

    // The front of the run (owned by the run state), created on first use over the game's own
    // promotional clip on both networks (configured by "ads.json" in the run's data folder).
    static AdManager& GetInstance();
    // A rewarded ad can be shown now. Also starts loading wherever nothing is loading, and
    // sets the second network up again when its set-up failed.
    static bool IsReadyReward();
    // Shows a rewarded ad; with none ready, calls back CancelPause before it returns. A new
    // showing replaces the callback of the previous one.
    static void ShowReward(resultCallback inCallback);
    static bool IsReadyInterstitial() { return false; }
    // A showing has started and its CancelPause has not been reported yet.
    static bool IsShowing();

    // Replaces the front by one over these two networks (other platforms, tests), with the
    // identifiers of `settings`. The old front's showing, if any, reports nothing more.
    static AdManager& Install(std::unique_ptr<ek::IRewardedAdSource> firstNetwork,
                              std::unique_ptr<ek::IRewardedAdSource> secondNetwork,
                              const AdSettings& settings = DefaultAdSettings());
    // Drops the front; the next use creates a new one. Call it before the engine goes away.
    static void DestroyInstance();

    ~AdManager();
    AdManager(const AdManager&) = delete;
    AdManager& operator=(const AdManager&) = delete;

    ek::IRewardedAdSource& FirstNetwork() { return *first_; }
    ek::IRewardedAdSource& SecondNetwork() { return *second_; }

  private:
    enum class Network { None, First, Second };
    // The showing under way, until its CancelPause.
    struct Showing {
        Network network = Network::None;
        ek::AdShowingId id = 0;
    };
    class FirstNetworkEvents;
    class SecondNetworkEvents;

    AdManager(std::unique_ptr<ek::IRewardedAdSource> first,
              std::unique_ptr<ek::IRewardedAdSource> second, const AdSettings& settings);
    static AdManager& CreateDefault();

    void InitSecondNetwork();
    void RequestFirstRewarded();
    void RequestSecondRewarded();
    bool FirstAdLoaded() const;
    bool SecondAdReady() const;
    bool ReadyReward();
    void Show(resultCallback callback);
    bool ShowOnFirst();
    bool ShowOnSecond();
    bool IsOpenShowing(Network network, ek::AdShowingId id) const;
    void EndShowing();
    void Report(ResultOfAdv result);

    // first network
    void OnFirstLoaded(const std::string& placement);
    void OnFirstLoadFailed(const std::string& placement, const std::string& error);
    void OnFirstRewardEarned(ek::AdShowingId id);
    void OnFirstShowEnded(ek::AdShowingId id, ek::AdShowEnd end);
    // second network
    void OnSecondInitialized(bool ok, const std::string& error);
    void OnSecondLoaded(const std::string& placement);
    void OnSecondLoadFailed(const std::string& placement, const std::string& error);
    void OnSecondShowEnded(const std::string& placement, ek::AdShowingId id, ek::AdShowEnd end);

    std::unique_ptr<ek::IRewardedAdSource> first_;
    std::unique_ptr<ek::IRewardedAdSource> second_;
    std::unique_ptr<FirstNetworkEvents> firstEvents_;
    std::unique_ptr<SecondNetworkEvents> secondEvents_;
    bool m_bFirstLoading = false;
    bool m_bSecondLoading = false;
    bool m_bSecondReady = false;
    bool m_bSecondInitializing = false;
    resultCallback callbackAdvertising;
    Showing showing_;
};

}  // namespace keel
