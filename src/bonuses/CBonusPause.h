#pragma once
// The pause bonus: a switch that holds back the arcade's timed arrivals while it is on. While
// on, its label swells once a second of game time; its infinity mark takes the "on" colour.
#include "bonuses/CCommonBonus.h"
#include "bonuses/PauseBonusFlags.h"
#include "platform/core/Math.h"
#include "platform/tween/Tween.h"

namespace ek {
class Sequence;
}

namespace keel {

class CBonusPause : public CCommonBonus, public PauseBonusFlags {
  public:
    static constexpr const char* kTickName = "TickIncreaseSpeed";
    static constexpr float kTickSeconds = 1.0f;

    void OnInit() override;
    void UpdateView() override { ShowInfinite(); }
    void OnClickBonus() override;
    void TickIncreaseSpeed();
    // Switches the pause off (the game is over).
    void Stop();

    ek::Handle<ek::GameObject> textContainer;
    ek::Color unselectedText{1.0f, 1.0f, 1.0f, 1.0f};
    ek::Color selectedText{0.98f, 0.76f, 0.26f, 1.0f};

  private:
    void Tint(const ek::Color& label, const ek::Color& icon);
    void ScaleLabel(float scale);
    void BuildTick();

    ek::TweenHandle m_seqOnTick;  // built once, replayed
};

}  // namespace keel
