/*
 * Scales a group of buttons up and down together in an endless tween sequence. StartAnimation
 * builds the sequence on first use and sets bPlay; stopping merely clears that flag, and a
 * callback inside the loop reads it once the buttons are back at scale 1 and pauses there. A start
 * that comes before that point lets the running loop go on unbroken.
 */
#include "hud/PulseButton.h"

#include "platform/app/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"

namespace keel {

PulseButton& PulseButton::Create(ek::GameObject& button) {
    PulseButton& pulse = button.AddComponent<PulseButton>();
    pulse.m_Buttons.emplace_back(&button);
    return pulse;
}

void PulseButton::AddButton(ek::GameObject& button) {
    m_Buttons.emplace_back(&button);
}

void PulseButton::StartAnimation() {
    bPlay = true;
    if (!sqPulse) BuildLoop();
    if (!sqPulse.IsPlaying()) sqPulse.Restart();
}

void PulseButton::BuildLoop() {
    ek::TweenManager& tweens = engine().tweens();
    ek::Sequence& loop = tweens.CreateSequence(*this);
    bool first = true;
    for (const ek::Handle<ek::GameObject>& handle : m_Buttons) {
        ek::GameObject* button = handle.Get();
        if (!button) continue;
        ek::Tween& swell =
            ek::DOScale(tweens, *button, kPeakScale, kSwellSeconds).SetEase(ek::Ease::InQuad);
        // The first swell is appended and the others join it, so they run side by side and not in
        // turn.
        if (first)
            loop.Append(swell);
        else
            loop.Join(swell);
        first = false;
    }
    for (const ek::Handle<ek::GameObject>& handle : m_Buttons)
        if (ek::GameObject* button = handle.Get())
            loop.Insert(
                kSwellSeconds,
                ek::DOScale(tweens, *button, 1.0f, kSettleSeconds).SetEase(ek::Ease::OutQuad));
    // Wanted no more: the loop stops here, with the buttons at their own size.
    loop.AppendCallback([self = ek::Handle<PulseButton>(this)] {
        PulseButton* live = self.Get();
        if (live && !live->bPlay) live->sqPulse.Pause();
    });
    loop.AppendInterval(kRestSeconds);
    loop.SetLoops(-1, ek::LoopType::Restart).SetUnscaled().SetAutoKill(false);
    // Left paused: StartAnimation then finds a loop that is not playing and starts it from the
    // beginning.
    loop.Pause();
    sqPulse = loop;
}

}  // namespace keel
