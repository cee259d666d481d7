#pragma once
// The pulse of the send-ship button (and of the send-ship panel's send button with it): a
// swell and a settle every 1.45 s of real time while a ship is worth sending. Stopping lets
// the pulse under way finish, so the buttons always come to rest at their own size.
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/tween/Tween.h"

namespace ek {
class GameObject;
}

namespace keel {

class PulseButton : public ek::Component {
  public:
    static constexpr float kPeakScale = 1.3f;
    static constexpr float kSwellSeconds = 0.25f;
    static constexpr float kSettleSeconds = 0.7f;
    static constexpr float kRestSeconds = 0.5f;

    // The pulse on `button`; more buttons pulse with it (AddButton).
    static PulseButton& Create(ek::GameObject& button);
    // Another button that pulses in step (before the first StartAnimation).
    void AddButton(ek::GameObject& button);

    // Wants the pulse; builds the loop on first use and restarts it when it is not playing.
    void StartAnimation();
    // No more pulses after the one under way.
    void StopAnimation() { bPlay = false; }
    bool IsPlaying() const { return sqPulse.IsPlaying(); }

    ek::TweenHandle sqPulse;
    bool bPlay = false;

  private:
    void BuildLoop();

    std::vector<ek::Handle<ek::GameObject>> m_Buttons;
};

}  // namespace keel
