#pragma once
// The ship-capacity bar of the arcade's play screen: how full the current ship is, in percent,
// and under its title what the ship would earn if sent now. A ship that would cost money shows
// the alert colours; a ship worth sending (earning, and more than 70 % full) makes the send
// button pulse.
#include <cstdint>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/tween/Tween.h"

namespace ek {
class GameObject;
class Image;
class Text;
}  // namespace ek

namespace keel {

class PulseButton;

class ProgressBar : public ek::Component {
  public:
    static constexpr float kFillSeconds = 0.5f;
    static constexpr float kPulseAbovePercent = 70.0f;

    // Builds the bar's parts ("Background/Text", "BarBackground", "BarBackground/Bar",
    // "BarBackground/TextProcent") in `place` and the component on it.
    static ProgressBar& Create(ek::GameObject& place);

    // Applies the colours and empties the bar.
    void Start() override;
    // Shows a ship fBarValue percent full (limited to 0..100) that earns iMoney if sent now.
    void UpdateValues(float fBarValue, int32_t iMoney);

    float Fill() const { return m_fFill; }  // 0..1, as drawn now
    bool IsPulsing() const { return m_bPulsing; }

    ek::Color BarColor{0.16f, 0.58f, 0.32f, 1.0f};
    ek::Color BarBackGroundColor{0.06f, 0.10f, 0.16f, 0.75f};
    ek::Color BarAlertColor{0.72f, 0.26f, 0.24f, 1.0f};
    ek::Color TextAlertColor{1.0f, 0.55f, 0.50f, 1.0f};
    ek::Color TextGoodColor{1.0f, 1.0f, 1.0f, 1.0f};
    ek::Handle<PulseButton> m_PulseButton;  // on the send button

    ek::Handle<ek::Image> m_Bar;
    ek::Handle<ek::Image> m_BarBackground;
    ek::Handle<ek::Text> m_Title;
    ek::Handle<ek::Text> m_Percent;

  private:
    void SetFill(float fill);
    void MoveFillTo(float fill);
    void SetPulse(bool on);

    float m_fFill = 0.0f;
    bool m_bPulsing = false;
    ek::TweenHandle m_FillTween;
};

}  // namespace keel
