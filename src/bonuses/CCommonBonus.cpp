/*
 * Runs a bonus from its key and decides when play permits one. Each frame a bound key is tested
 * first, and UseAllowed is asked only on the press itself, so an idle frame costs no scene lookup.
 */
#include "bonuses/CCommonBonus.h"

#include "platform/app/Engine.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "quest/ScreenFader.h"
#include "screens/ScreenStack.h"
#include "session/GameManagerScript.h"

namespace keel {

void CCommonBonus::Update() {
    if (m_Key != ek::Key::Unknown && engine().input().KeyPressed(m_Key) && UseAllowed())
        OnClickBonus();
}

bool CCommonBonus::UseAllowed() const {
    const ek::Scene& scene = gameObject().GetScene();
    if (ScreenStack::IsPlayInputBlocked(scene)) return false;
    if (const ScreenFader* fader = ScreenFader::Find(scene); fader && fader->IsFading())
        return false;
    // With no session bound there is no exchange to wait for, so the bonus stays usable.
    const GameManagerScript* session = m_gameManager.Get();
    return !session || !session->IsShipExchangeRunning();
}

void CCommonBonus::ShowInfinite() {
    if (ek::GameObject* icon = m_InfiniteIcon.Get()) icon->SetActive(true);
    if (ek::GameObject* label = textBonus.Get()) label->SetActive(false);
}

}  // namespace keel
