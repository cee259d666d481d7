/*
 * Joins two rewarded-ad networks behind one callback. Making a front starts the second network's
 * set-up and the first network's loading; their answers come back through two small listener
 * objects and update the loading and ready flags. Show stores the caller's callback, tries the
 * networks in the preferred order and remembers the open showing by network and id. The end of a
 * showing requests the next ad, and if it belongs to the open showing, closes it and reports to
 * the callback. There is no retry timer: failed loads and set-ups are tried again when ReadyReward
 * is called.
 */
#include "services/AdManager.h"

#include <spdlog/spdlog.h>

#include <utility>

#include "platform/services/PromoClipAdSource.h"
#include "run/RunState.h"
#include "services/PromoClipStage.h"

namespace keel {

// Holds the default until a front is made; each constructor then overwrites both identifiers,
// which are shared by the whole class.
std::string AdManager::s_szRewardedAdUnitId = DefaultAdSettings().first.identifier;
std::string AdManager::s_szGameId = DefaultAdSettings().second.identifier;
bool AdManager::s_bSecondNetworkFirst = false;

// Passes the first network's events on to the front's private handlers, so that the listener
// interface stays out of AdManager's public face. As a nested class it may call them.
class AdManager::FirstNetworkEvents : public ek::IRewardedAdListener {
  public:
    explicit FirstNetworkEvents(AdManager& front) : front_(front) {}
    void OnAdInitialized(bool, const std::string&) override {}
    void OnAdLoaded(const std::string& placement) override { front_.OnFirstLoaded(placement); }
    void OnAdLoadFailed(const std::string& placement, const std::string& error) override {
        front_.OnFirstLoadFailed(placement, error);
    }
    void OnAdShowStarted(const std::string&, ek::AdShowingId) override {}
    void OnAdRewardEarned(const std::string&, ek::AdShowingId id) override {
        front_.OnFirstRewardEarned(id);
    }
    void OnAdShowEnded(const std::string&, ek::AdShowingId id, ek::AdShowEnd end) override {
        front_.OnFirstShowEnded(id, end);
    }

  private:
    AdManager& front_;
};

class AdManager::SecondNetworkEvents : public ek::IRewardedAdListener {
  public:
    explicit SecondNetworkEvents(AdManager& front) : front_(front) {}
    void OnAdInitialized(bool ok, const std::string& error) override {
        front_.OnSecondInitialized(ok, error);
    }
    void OnAdLoaded(const std::string& placement) override { front_.OnSecondLoaded(placement); }
    void OnAdLoadFailed(const std::string& placement, const std::string& error) override {
        front_.OnSecondLoadFailed(placement, error);
    }
    // The second network decides the reward by how the showing ended.
    void OnAdShowStarted(const std::string&, ek::AdShowingId) override {}
    void OnAdRewardEarned(const std::string&, ek::AdShowingId) override {}
    void OnAdShowEnded(const std::string& placement, ek::AdShowingId id,
                       ek::AdShowEnd end) override {
        front_.OnSecondShowEnded(placement, id, end);
    }

  private:
    AdManager& front_;
};

// ---------------------------------------------------------------- the single instance

AdManager& AdManager::GetInstance() {
    if (AdManager* front = RunState::Get().Find<AdManager>()) return *front;
    return CreateDefault();
}

// Without a data folder there is no place to look for the settings file, so the built-in defaults
// are used.
AdManager& AdManager::CreateDefault() {
    const std::filesystem::path& folder = RunState::Get().DataFolder();
    const AdSettings settings =
        folder.empty() ? DefaultAdSettings() : ReadAdSettings(folder / AdSettings::kFileName);
    return Install(
        std::make_unique<ek::PromoClipAdSource>(settings.first.source, MakePromoClipLook()),
        std::make_unique<ek::PromoClipAdSource>(settings.second.source, MakePromoClipLook()),
        settings);
}

AdManager& AdManager::Install(std::unique_ptr<ek::IRewardedAdSource> firstNetwork,
                              std::unique_ptr<ek::IRewardedAdSource> secondNetwork,
                              const AdSettings& settings) {
    // The old front goes before the new one is built, so its networks are detached before the new
    // constructor starts requests on its own.
    RunState::Get().Drop<AdManager>();
    // The constructor is private, which std::make_unique could not reach, hence the plain new.
    return RunState::Get().Keep(std::unique_ptr<AdManager>(
        new AdManager(std::move(firstNetwork), std::move(secondNetwork), settings)));
}

void AdManager::DestroyInstance() {
    RunState::Get().Drop<AdManager>();
}

AdManager::AdManager(std::unique_ptr<ek::IRewardedAdSource> first,
                     std::unique_ptr<ek::IRewardedAdSource> second, const AdSettings& settings)
    : first_(std::move(first)),
      second_(std::move(second)),
      firstEvents_(std::make_unique<FirstNetworkEvents>(*this)),
      secondEvents_(std::make_unique<SecondNetworkEvents>(*this)) {
    // The order matters here: the identifiers are stored first because the two requests below read
    // them, and the listeners are set before the requests so that an answer given during a call is
    // not lost.
    s_szRewardedAdUnitId = settings.first.identifier;
    s_szGameId = settings.second.identifier;
    first_->SetListener(firstEvents_.get());
    second_->SetListener(secondEvents_.get());
    InitSecondNetwork();
    RequestFirstRewarded();
}

AdManager::~AdManager() {
    // Members are destroyed in reverse order of declaration, so the listener objects die before
    // the networks that point to them. Clearing the pointers first keeps a network from calling a
    // dead listener while it shuts down.
    first_->SetListener(nullptr);
    second_->SetListener(nullptr);
}

bool AdManager::IsReadyReward() {
    return GetInstance().ReadyReward();
}

void AdManager::ShowReward(resultCallback inCallback) {
    GetInstance().Show(std::move(inCallback));
}

bool AdManager::IsShowing() {
    // Asking creates a front if there is none, which also starts its first requests.
    return GetInstance().showing_.network != Network::None;
}

// ---------------------------------------------------------------- requests

void AdManager::InitSecondNetwork() {
    // Set before the call, as the answer may arrive within Initialize and clears the flag; setting
    // it afterwards would leave it on for good.
    m_bSecondInitializing = true;
    second_->SetConsent("privacy", "mode", "none");
    second_->SetConsent("user", "nonbehavioral", "false");
    second_->Initialize(s_szGameId, false);
}

void AdManager::RequestFirstRewarded() {
    // One request at a time: the flag stays on until the network reports success or failure for
    // this ad unit.
    if (m_bFirstLoading) return;
    m_bFirstLoading = true;
    first_->Load(s_szRewardedAdUnitId);
}

void AdManager::RequestSecondRewarded() {
    m_bSecondLoading = true;
    // Readiness on this network is our own flag, so it must be dropped here: the ad just shown is
    // used up, and the next one counts only once OnSecondLoaded has set the flag again.
    m_bSecondReady = false;
    second_->Load(kRewardedPlacement);
}

bool AdManager::FirstAdLoaded() const {
    // Unlike the second network, the first is asked directly each time, so no ready flag has to be
    // kept in step with it.
    return first_->IsLoaded(s_szRewardedAdUnitId);
}

bool AdManager::SecondAdReady() const {
    return second_->IsInitialized() && m_bSecondReady;
}

bool AdManager::ReadyReward() {
    // Callers that poll for readiness drive the retries: a failed load or set-up has cleared its
    // flag, so the next call here starts a new attempt, while one still running is left alone.
    if (!FirstAdLoaded() && !m_bFirstLoading) RequestFirstRewarded();
    if (second_->IsInitialized()) {
        if (!m_bSecondReady && !m_bSecondLoading) RequestSecondRewarded();
    } else if (!m_bSecondInitializing) {
        InitSecondNetwork();
    }
    // Evaluated after the requests, so an ad that became available during them already counts.
    return SecondAdReady() || FirstAdLoaded();
}

// ---------------------------------------------------------------- showing

void AdManager::Show(resultCallback callback) {
    callbackAdvertising = std::move(callback);
    // The || stops at the first network that shows, so at most one ad is opened. With the flag
    // false, the first network not loaded and the second ready, ShowOnFirst returns false and
    // ShowOnSecond shows.
    const bool shown = s_bSecondNetworkFirst ? (ShowOnSecond() || ShowOnFirst())
                                             : (ShowOnFirst() || ShowOnSecond());
    if (!shown) Report(ResultOfAdv::CancelPause);
}

bool AdManager::ShowOnFirst() {
    if (!FirstAdLoaded()) return false;
    // The id returned by Show is what later events are matched against; without it a late event
    // could not be told from one of the current showing.
    showing_ = {Network::First, first_->Show(s_szRewardedAdUnitId)};
    return true;
}

bool AdManager::ShowOnSecond() {
    if (!SecondAdReady()) return false;
    showing_ = {Network::Second, second_->Show(kRewardedPlacement)};
    return true;
}

bool AdManager::IsOpenShowing(Network network, ek::AdShowingId id) const {
    // The network is compared as well as the id, because each network hands out its own ids and
    // the same number could come from both.
    return showing_.network == network && showing_.id == id;
}

void AdManager::EndShowing() {
    showing_ = {};
}

void AdManager::Report(ResultOfAdv result) {
    // An empty callback is allowed and simply hears nothing. The callback stays stored after the
    // call, since Rewarded is followed by CancelPause.
    if (!callbackAdvertising) return;
    // The callback may start another showing, which replaces the stored one.
    const resultCallback callback = callbackAdvertising;
    callback(result);
}

// ---------------------------------------------------------------- first network events

void AdManager::OnFirstLoaded(const std::string& placement) {
    // An answer for another ad unit must not end the wait for ours.
    if (placement == s_szRewardedAdUnitId) m_bFirstLoading = false;
}

void AdManager::OnFirstLoadFailed(const std::string& placement, const std::string& error) {
    if (placement != s_szRewardedAdUnitId) return;
    m_bFirstLoading = false;
    spdlog::warn("AdManager: the first network has no rewarded ad: {}", error);
}

void AdManager::OnFirstRewardEarned(ek::AdShowingId id) {
    if (!IsOpenShowing(Network::First, id)) {
        spdlog::info("AdManager: a reward for showing {}, which is over, changes nothing", id);
        return;
    }
    // The showing stays open after the reward; its end comes as a separate event, which reports
    // CancelPause.
    Report(ResultOfAdv::Rewarded);
}

// A showing that could not start ends like a closed one: the caller must hear that it is over.
void AdManager::OnFirstShowEnded(ek::AdShowingId id, ek::AdShowEnd end) {
    if (end == ek::AdShowEnd::Failed)
        spdlog::warn("AdManager: the first network could not show its rewarded ad");
    // Comes before the check below, so even the end of an outdated showing gets the next ad
    // loading; the call does nothing if a load is already running.
    RequestFirstRewarded();
    if (!IsOpenShowing(Network::First, id)) return;
    // Closed before reporting, so that the callback finds IsShowing false, and a showing it starts
    // is not wiped by this one's clean-up.
    EndShowing();
    Report(ResultOfAdv::CancelPause);
}

// ---------------------------------------------------------------- second network events

void AdManager::OnSecondInitialized(bool ok, const std::string& error) {
    // Cleared on failure too, which lets the next ReadyReward try the set-up again.
    m_bSecondInitializing = false;
    if (!ok) {
        spdlog::warn("AdManager: the second network could not be set up: {}", error);
        return;
    }
    // Ads on this network can be asked for only after its set-up, so the first load starts here
    // and not in the constructor.
    RequestSecondRewarded();
}

void AdManager::OnSecondLoaded(const std::string& placement) {
    if (placement != kRewardedPlacement) return;
    m_bSecondLoading = false;
    m_bSecondReady = true;
}

void AdManager::OnSecondLoadFailed(const std::string& placement, const std::string& error) {
    if (placement != kRewardedPlacement) return;
    m_bSecondLoading = false;
    m_bSecondReady = false;
    spdlog::warn("AdManager: the second network has no rewarded ad: {}", error);
}

// The next ad is asked for before the caller hears the result, so that it sees the true
// readiness; a failed showing loads a new ad too, as the one that failed would fail again.
void AdManager::OnSecondShowEnded(const std::string& placement, ek::AdShowingId id,
                                  ek::AdShowEnd end) {
    if (placement != kRewardedPlacement) return;
    // Noted before the new request, so the decision rests on the state at the moment the event
    // arrived.
    const bool current = IsOpenShowing(Network::Second, id);
    RequestSecondRewarded();
    if (!current) return;
    EndShowing();
    // A completed showing gives two calls, Rewarded and then CancelPause; a skipped or failed one
    // gives CancelPause alone.
    if (end == ek::AdShowEnd::Completed) Report(ResultOfAdv::Rewarded);
    Report(ResultOfAdv::CancelPause);
}

}  // namespace keel
