/*
 * Writes either the arcade money or the arcade ship count into one text, as isMoney selects. Both
 * come from the GameMoney singleton, read at Start and again on each NotifyUpdate. Money runs
 * through a tween that rewrites the text as it counts, while ships are written immediately and
 * again when the language changes.
 */
#include "hud/GameMoneyView.h"

#include <cmath>
#include <string>

#include "persistence/GameMoney.h"
#include "persistence/MoneyFormat.h"
#include "platform/app/Engine.h"
#include "platform/i18n/Localization.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Text.h"

namespace keel {

void GameMoneyView::Start() {
    const GameMoney& money = GameMoney::GetInstance();
    if (isMoney) {
        ShowMoney(money.GetMoneyArcade());
    } else {
        CurValue = money.GetShipCountArcade();
        ShowShips();
        const ek::Handle<GameMoneyView> self(this);
        m_LanguageSubscription = engine().i18n().Subscribe([self] {
            if (GameMoneyView* live = self.Get()) live->OnLanguageChanged();
        });
    }
}

void GameMoneyView::OnDestroy() {
    // Zero means no subscription was made, as for a money label, which holds no translated word.
    if (m_LanguageSubscription != 0) engine().i18n().Unsubscribe(m_LanguageSubscription);
}

void GameMoneyView::NotifyUpdate() {
    const GameMoney& money = GameMoney::GetInstance();
    if (!isMoney) {
        CurValue = money.GetShipCountArcade();
        ShowShips();
        return;
    }
    const int32_t target = money.GetMoneyArcade();
    // The old count is stopped first so that two tweens don't write the same label. The new one
    // starts from the value on show: interrupted at 150 on the way to 200, it goes on from 150.
    if (ek::Tween* running = m_CountTween.Get()) running->Kill();
    m_fCounting = static_cast<float>(CurValue);
    m_CountTween = engine()
                       .tweens()
                       .To<float>(
                           *this, [this] { return m_fCounting; },
                           [this](const float& v) {
                               m_fCounting = v;
                               ShowMoney(static_cast<int32_t>(std::lround(v)));
                           },
                           static_cast<float>(target), kCountSeconds)
                       .SetUnscaled()
                       .OnComplete([this, target] { ShowMoney(target); });
}

void GameMoneyView::OnLanguageChanged() {
    if (!isMoney) ShowShips();
}

void GameMoneyView::ShowMoney(int32_t value) {
    CurValue = value;
    if (ek::Text* text = m_Text.Get()) text->SetText(FormatMoney(value));
}

void GameMoneyView::ShowShips() {
    ek::Text* text = m_Text.Get();
    if (!text) return;
    const std::string word = engine().i18n().Translate(kShipsPhrase);
    text->SetText(word + " " + std::to_string(CurValue));
}

}  // namespace keel
