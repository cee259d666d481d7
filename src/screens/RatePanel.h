#pragma once
// The review prompt's screen: a small card asking whether the player enjoys the game, with
// "Rate" (opens the game's page in the browser and never asks again) and "Not now". It is the
// desktop's review flow (RatePanelReviewFlow): the flow ends when the card closes, by either
// button or the back key.
#include <functional>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/services/ReviewFlow.h"

namespace ek {
class GameObject;
}

namespace keel {

class Screen;

class RatePanel : public ek::Component {
  public:
    static constexpr const char* kObjectName = "RatePanel";

    // The panel of this canvas (made the first time), opened; `onClosed` runs once it closes.
    static RatePanel& Show(ek::GameObject& canvasObject, std::function<void()> onClosed);

    // "Not now".
    void OnResume();
    // "Rate": never asked again, and the game's page opens.
    void OnRate();
    bool IsShown() const;

    ek::Handle<Screen> m_Screen;

  private:
    void Hide();

    std::function<void()> m_OnClosed;
};

// The review flow of a game in a window: nothing to prepare; launching opens the RatePanel
// over the active scene's "Canvas".
class RatePanelReviewFlow : public ek::IReviewFlow {
  public:
    void RequestReviewFlow(std::function<void(bool ok)> done) override;
    void LaunchReviewFlow(std::function<void()> done) override;
};

}  // namespace keel
