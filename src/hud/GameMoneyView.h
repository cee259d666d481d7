#pragma once
// A label of the arcade's play screen: the player's money (counting to a new amount over 1.5 s)
// or the number of arcade ships sent, after the word "Ships" in the current language.
#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/tween/Tween.h"

namespace ek {
class Text;
}

namespace keel {

class GameMoneyView : public ek::Component {
  public:
    static constexpr float kCountSeconds = 1.5f;
    static constexpr const char* kShipsPhrase = "Ships";

    void Start() override;
    void OnDestroy() override;
    // The progress record changed: the money counts to its new amount, the ship count is
    // written at once.
    void NotifyUpdate();
    // A new interface language: the ship count takes its word.
    void OnLanguageChanged();

    bool isMoney = true;   // else the ship count
    int32_t CurValue = 0;  // the value shown
    ek::Handle<ek::Text> m_Text;

  private:
    void ShowMoney(int32_t value);
    void ShowShips();

    float m_fCounting = 0.0f;
    ek::TweenHandle m_CountTween;
    int m_LanguageSubscription = 0;
};

}  // namespace keel
