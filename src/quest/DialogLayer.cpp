/*
 * Fades a black picture in or out and switches its tap catching on and off. Each showing method
 * goes through Activate first, and both hiding methods share FadeOut, whose flag says whether the
 * object also goes inactive. The fades run on unscaled time, so they play on even when game time
 * stands still.
 */
#include "quest/DialogLayer.h"

#include "platform/app/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/UITweens.h"

namespace keel {

void DialogLayer::Start() {
    SetEnabled(false);  // nothing to do per frame
}

void DialogLayer::Activate(bool catchTaps) {
    gameObject().SetActive(true);
    if (ek::Image* back = imgBackDialog.Get()) back->SetRaycastTarget(catchTaps);
}

void DialogLayer::NeedToShow() {
    Activate(true);
    ek::Image* back = imgBackDialog.Get();
    if (!back) return;
    engine().tweens().Kill(*back);
    ek::DOColor(engine().tweens(), *back, {0.0f, 0.0f, 0.0f, kShownAlpha}, kFadeSeconds)
        .SetUnscaled();
}

void DialogLayer::NeedToShowImediatly() {
    Activate(true);
    if (ek::Image* back = imgBackDialog.Get()) {
        engine().tweens().Kill(*back);
        back->SetColor({0.0f, 0.0f, 0.0f, kShownAlpha});
    }
}

void DialogLayer::NeedToShowWithoutColor() {
    Activate(true);
}

void DialogLayer::NeedToHide() {
    FadeOut(false);
}

void DialogLayer::NeedToHideAndDisactivate() {
    FadeOut(true);
}

void DialogLayer::FadeOut(bool deactivate) {
    ek::Image* back = imgBackDialog.Get();
    if (!back) return;
    engine().tweens().Kill(*back);
    // The completion comes a second later, when the layer may be gone, so it keeps a handle and
    // asks it again.
    ek::Handle<DialogLayer> self(this);
    ek::DOFade(engine().tweens(), *back, 0.0f, kFadeSeconds)
        .SetUnscaled()
        .OnComplete([self, deactivate] {
            DialogLayer* layer = self.Get();
            if (!layer) return;
            // Taps are let through at the end of the fade, not at its start.
            if (ek::Image* image = layer->imgBackDialog.Get()) image->SetRaycastTarget(false);
            if (deactivate) layer->gameObject().SetActive(false);
        });
}

}  // namespace keel
