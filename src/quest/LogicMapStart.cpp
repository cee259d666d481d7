/*
 * Moves the crane in two one-second legs on unscaled time: down to the waiting map and up with it
 * to show, down with the map and up without it to hide. The legs are tweens on the crane, while
 * the map merely changes parent in a scheduled call at the turning point. Show and Hide can
 * interrupt each other, because each kills the crane's tweens and cancels the other's pending
 * call.
 */
#include "quest/LogicMapStart.h"

#include <string>

#include "persistence/GameMoney.h"
#include "platform/app/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UITweens.h"
#include "screens/ScreenStack.h"

namespace keel {

namespace {

void ShowMark(const ek::Handle<ek::GameObject>& mark, bool shown) {
    if (ek::GameObject* object = mark.Get()) object->SetActive(shown);
}

void ShowProgress(const ek::Handle<ek::LocalizedText>& text, int32_t pack) {
    ek::LocalizedText* label = text.Get();
    if (!label) return;
    const GameMoney& money = GameMoney::GetInstance();
    label->Set("ProgressLevels", std::to_string(money.GetLevelNum(pack)),
               std::to_string(GameMoney::m_MaxLevelsInfo[pack]));
}

bool PackSolved(int32_t pack) {
    return GameMoney::GetInstance().GetLevelNum(pack) == GameMoney::m_MaxLevelsInfo[pack];
}

}  // namespace

void LogicMapStart::Start() {
    // The map's own place has to be noted before the first Carry, since afterwards its parent may
    // be the crane.
    if (!m_MapParent)
        if (ek::RectTransform* map = m_Map.Get()) m_MapParent = map->gameObject().Parent();
}

void LogicMapStart::SyncView() {
    const GameMoney& money = GameMoney::GetInstance();
    ShowMark(m_TutorialArcadePassed, money.m_bTutorialArcadePassed);
    ShowMark(m_TutorialLogicPassed, money.m_bTutorialLogicPassed);
    ShowMark(m_Logic1Passed, PackSolved(kLogicPack1));
    ShowMark(m_Logic2Passed, PackSolved(kLogicPack2));
    ShowProgress(m_Logic1Progress, kLogicPack1);
    ShowProgress(m_Logic2Progress, kLogicPack2);
}

void LogicMapStart::MoveCrane(float y, float delay) {
    if (ek::RectTransform* crane = m_Crane.Get())
        ek::DOAnchorPosY(engine().tweens(), *crane, y, kCraneSeconds).SetDelay(delay).SetUnscaled();
}

// The map hangs on the crane (withCrane) or waits in its own place.
void LogicMapStart::Carry(bool withCrane) {
    ek::RectTransform* map = m_Map.Get();
    ek::RectTransform* crane = m_Crane.Get();
    ek::GameObject* parent = m_MapParent.Get();
    if (!map || !crane || !parent) return;
    // Keeping the screen rectangle stops the map from jumping as its parent changes; from then on
    // it moves with that parent.
    map->SetParentKeepingScreenRect(withCrane ? &crane->gameObject() : parent);
}

void LogicMapStart::Show() {
    gameObject().SetActive(true);
    SyncView();
    m_bShown = true;
    ek::Handle<LogicMapStart> self(this);
    ScreenStack::Of(gameObject().GetScene())
        .Open(*this, {.freezesGame = false, .blocksPlayInput = true}, [self] {
            if (LogicMapStart* map = self.Get()) map->Hide();
        });
    if (ek::RectTransform* crane = m_Crane.Get()) engine().tweens().Kill(*crane);
    MoveCrane(kCranePickUp, 0.0f);
    engine().scheduler().CancelInvoke(*this, "PutDownMap");
    engine().scheduler().Invoke(
        *this, "PickUpMap", kCraneSeconds,
        [self] {
            if (LogicMapStart* map = self.Get()) map->Carry(true);
        },
        ek::Clock::Unscaled);
    // Delayed by the length of the first leg: the crane reaches -2150 after 1 s, takes the map
    // there, and stands at 450 after 2 s.
    MoveCrane(kCraneShown, kCraneSeconds);
}

void LogicMapStart::Hide() {
    m_bShown = false;
    ScreenStack::Of(gameObject().GetScene()).Close(*this);
    if (ek::RectTransform* crane = m_Crane.Get()) engine().tweens().Kill(*crane);
    MoveCrane(kCranePickUp, 0.0f);
    ek::Handle<LogicMapStart> self(this);
    engine().scheduler().CancelInvoke(*this, "PickUpMap");
    // If Hide comes before the pick-up, the map still has its own parent and this call just gives
    // it the same one.
    engine().scheduler().Invoke(
        *this, "PutDownMap", kCraneSeconds,
        [self] {
            if (LogicMapStart* map = self.Get()) map->Carry(false);
        },
        ek::Clock::Unscaled);
    MoveCrane(kCraneAway, kCraneSeconds);
    // Runs as the hide begins, about two seconds before the crane is back above the screen, so a
    // listener must not take the map to be gone yet.
    if (m_OnHidden) m_OnHidden();
}

}  // namespace keel
