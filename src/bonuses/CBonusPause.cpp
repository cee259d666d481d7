/*
 * Runs the pause as a two-state switch around bStarted. Switching on schedules TickIncreaseSpeed,
 * which replays the one sequence made by BuildTick and schedules itself again, until Stop cancels
 * the chain. OnInit has to come first, because without the sequence the switch works but the label
 * does not swell. A swell under way when Stop is called is left to finish and then resets the
 * label itself.
 */
#include "bonuses/CBonusPause.h"

#include "persistence/GameMoney.h"
#include "platform/app/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Graphic.h"
#include "services/SoundManager.h"

namespace keel {

namespace {

constexpr float kTickScale = 1.5f;
constexpr float kOnScale = 1.2f;
constexpr float kTickStepSeconds = 0.2f;
constexpr float kTickPauseSeconds = 0.1f;
const ek::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

void TintObject(ek::GameObject* object, const ek::Color& color) {
    if (!object) return;
    if (auto* renderer = object->GetComponent<ek::MeshRenderer>()) renderer->material.color = color;
}

}  // namespace

void CBonusPause::OnInit() {
    bStarted = false;
    bSpendNextAppearCargo = false;
    BuildTick();
    UpdateView();
}

void CBonusPause::BuildTick() {
    ek::GameObject* label = textContainer.Get();
    if (!label) return;
    ek::TweenManager& tweens = engine().tweens();
    // One swell lasts 0.2 + 0.1 + 0.2 = 0.5 seconds, so it is over before the next tick restarts
    // it a second later.
    ek::Sequence& tick = tweens.CreateSequence(*this);
    tick.Append(ek::DOScale(tweens, *label, kTickScale, kTickStepSeconds));
    tick.AppendInterval(kTickPauseSeconds);
    tick.Append(ek::DOScale(tweens, *label, kOnScale, kTickStepSeconds));
    // The sequence ends at the "on" scale of 1.2; if the pause went off meanwhile, the label has
    // to be put back to 1 here.
    tick.AppendCallback([this] {
        if (!bStarted) {
            ScaleLabel(1.0f);
            Tint(unselectedText, kWhite);
        }
    });
    // Without this the sequence would be destroyed after its first run and could not be restarted.
    tick.SetAutoKill(false);
    tick.Pause();
    m_seqOnTick = tick;
}

void CBonusPause::OnClickBonus() {
    // This guards switching off by a tap as well as on; a direct call to Stop passes it by.
    if (!UseAllowed()) return;
    if (!bStarted) {
        bStarted = true;
        Tint(selectedText, selectedText);
        ScaleLabel(kOnScale);
        engine().scheduler().Invoke(*this, kTickName, kTickSeconds,
                                    [this] { TickIncreaseSpeed(); });
        ++GameMoney::GetInstance().m_iBonusPauseCount;
        SoundManager::Play(SoundEffect::BonusPause);
        return;
    }
    Stop();
}

void CBonusPause::Stop() {
    Tint(unselectedText, kWhite);
    const ek::Tween* tick = m_seqOnTick.Get();
    if (!tick || !tick->IsPlaying()) ScaleLabel(1.0f);  // a playing tick ends at scale 1 itself
    engine().scheduler().CancelInvoke(*this, kTickName);
    bStarted = false;
}

void CBonusPause::TickIncreaseSpeed() {
    if (!bStarted) return;
    if (ek::Tween* tick = m_seqOnTick.Get()) tick->Restart();
    engine().scheduler().Invoke(*this, kTickName, kTickSeconds, [this] { TickIncreaseSpeed(); });
}

void CBonusPause::Tint(const ek::Color& label, const ek::Color& icon) {
    TintObject(textBonus.Get(), label);
    TintObject(m_InfiniteIcon.Get(), icon);
}

void CBonusPause::ScaleLabel(float scale) {
    if (ek::GameObject* label = textContainer.Get()) label->SetLocalScale(ek::Vec3(scale));
}

}  // namespace keel
