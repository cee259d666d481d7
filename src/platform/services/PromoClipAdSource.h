#pragma once
// The desktop's rewarded-video source: instead of a network's video it shows the game's own
// promotional clip (PromoClipPanel) over the active scene. Loading takes a configured time of
// real time, so "no ad ready yet" happens as it does on a network; the viewer earns the reward
// by watching the whole clip and then closes it. Each advertising network of the game gets
// its own source with its own configuration.
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/services/PromoClipPanel.h"
#include "platform/services/RewardedAdSource.h"

namespace ek {

struct PromoClipConfig {
    std::string name = "promo";  // how the log names the source
    float initDelay = 0.5f;      // seconds of real time until a set-up is reported
    float loadDelay = 3.0f;      // seconds of real time until a requested clip is loaded
    float clipSeconds = 5.0f;    // how long the clip runs before the reward is earned
    bool fill = true;            // false: every load fails with "no fill"
    int sortingOrder = 30000;    // the panel's canvas, above every screen of the game
};

// The values present in `section` over `defaults`: "initDelay", "loadDelay", "clipSeconds"
// (seconds, not negative), "fill" (true/false). A value of the wrong kind or out of range is
// logged, naming `where`, and its default kept; other keys are ignored.
PromoClipConfig ReadPromoClipConfig(const nlohmann::json& section, PromoClipConfig defaults,
                                    const std::string& where);

class PromoClipAdSource : public IRewardedAdSource {
  public:
    PromoClipAdSource(PromoClipConfig config, PromoClipLook look);
    ~PromoClipAdSource() override;
    PromoClipAdSource(const PromoClipAdSource&) = delete;
    PromoClipAdSource& operator=(const PromoClipAdSource&) = delete;

    void SetListener(IRewardedAdListener* listener) override;
    // Reports success after initDelay, or failure when `appId` is empty.
    void Initialize(const std::string& appId, bool testMode) override;
    bool IsInitialized() const override;
    void SetConsent(const std::string& category, const std::string& key,
                    const std::string& value) override;
    // Reports after loadDelay: loaded, or failed when fill is off or `placement` is empty.
    void Load(const std::string& placement) override;
    bool IsLoaded(const std::string& placement) const override;
    // Opens the clip's panel over the active scene. Fails when nothing is loaded for
    // `placement`, when a showing is already open, or without a running engine.
    AdShowingId Show(const std::string& placement) override;

    const PromoClipConfig& Config() const;
    // The consent value given for (category, key); empty when none was.
    std::string Consent(const std::string& category, const std::string& key) const;
    // The panel of the showing under way, or nullptr.
    PromoClipPanel* OpenPanel() const;

  private:
    struct Core;
    std::shared_ptr<Core> core_;
};

}  // namespace ek
