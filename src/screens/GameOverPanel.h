#pragma once
// The game-over screen of the arcade: the storage has no room for the next piece. It offers a
// restart of the level and, at times, a rescue: the player watches a rewarded ad and the clear
// bonus's effect makes room in the storage, so that the level goes on. The rescue button is
// covered while no ad is ready. It freezes the game and blocks play input while it shows; a
// rescue closes it, and the game runs on unless another screen still holds it.
#include <cstdint>
#include <functional>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "services/AdManager.h"

namespace ek {
class Button;
class GameObject;
}  // namespace ek

namespace keel {

class Screen;
class TextOnRestartLevel;

class GameOverPanel : public ek::Component {
  public:
    static constexpr const char* kPanelName = "GameoverPanel";
    static constexpr const char* kTitlePhrase = "GameOver.title";
    static constexpr const char* kTextPhrase = "GameOver.text";
    static constexpr const char* kRestartPhrase = "GameOver.restart";
    static constexpr const char* kRescuePhrase = "GameOver.rescue";
    static constexpr const char* kNoAdPhrase = "GameOver.noAd";
    static constexpr const char* kRestartButtonName = "ButtonRestartGameover";
    static constexpr const char* kRescueButtonName = "ButtonSeeAds";

    // Builds the panel (hidden) under a canvas object. Its restart button does nothing until
    // the scene-flow controller wires it.
    static GameOverPanel& Create(ek::GameObject& canvasObject);

    // Opens the panel and fills the loss text. The rescue is offered in arcade level 1, and
    // otherwise with the chance par13 unless the panel opens right after restoring a snapshot
    // that already overflows (bAfterRestart).
    void ShowPanel(bool bAfterRestart);
    // The rescue button: shows a rewarded ad; the reward and the end of the ad together rescue.
    void OnClickAds();
    // Closes the panel without a rescue; an ad still running can no longer rescue.
    void Hide();
    // Keeps the panel, but an ad still running can no longer rescue (the level is restarting).
    void IgnorePendingAd();

    bool IsShown() const;
    bool IsRescueOffered() const;
    bool IsRescueCovered() const;
    bool IsAdRunning() const { return m_bAdRunning; }

    // Keeps the cover in step with the ads while the panel shows.
    void Update() override;

    ek::Handle<Screen> globalPanel;
    ek::Handle<ek::Button> buttonRestart;
    ek::Handle<ek::GameObject> buttonSeeAds;  // the rescue button's slot
    ek::Handle<ek::GameObject> panelHideAds;  // the cover over it
    ek::Handle<TextOnRestartLevel> whatLooseText;
    // The clear bonus's effect (its PerformFactBonus), set by the scene. Without it no rescue
    // is offered: an ad would buy the player nothing.
    std::function<void()> m_PerformClearBonus;
    // Told when the player asks for the rescue's ad (the analytics report), set by the scene.
    std::function<void()> m_OnRescueAsked;
    // Told when the offered rescue can be tapped (its button's glow), set by the scene.
    std::function<void()> m_OnRescueReady;

  private:
    void OnAdResult(uint64_t showing, ResultOfAdv result);
    void Rescue();
    void SetCovered(bool covered);

    bool m_bRewarded = false;
    bool m_bAdFinished = false;
    bool m_bAdRunning = false;
    // Names the latest showing; answers for any other are stale and ignored.
    uint64_t m_iShowing = 0;
};

}  // namespace keel
