/*
 * Starts tweens on screen controls by handing TweenManager::To a getter, a setter, an end value
 * and a duration. The component goes in first, as the object the tween belongs to. These functions
 * touch the control only through the two lambdas.
 */
#include "platform/ui/UITweens.h"

#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace ek {

// The lambdas hold raw pointers: a tween never calls them once its target is deleted.

Tween& DOAnchorPos(TweenManager& tweens, RectTransform& rect, Vec2 end, float duration) {
    // Captured by value below, because the lambdas are kept after this call, when its local
    // variables are gone.
    RectTransform* r = &rect;
    return tweens.To<Vec2>(
        rect, [r] { return r->AnchoredPosition(); },
        [r](const Vec2& p) { r->SetAnchoredPosition(p); }, end, duration);
}

// Interpolates a single float, whereas DOAnchorPos carries a Vec2 and hands over both axes at each
// step.
Tween& DOAnchorPosX(TweenManager& tweens, RectTransform& rect, float end, float duration) {
    RectTransform* r = &rect;
    return tweens.To<float>(
        rect, [r] { return r->AnchoredPosition().x; },
        [r](const float& x) { r->SetAnchoredPositionX(x); }, end, duration);
}

Tween& DOAnchorPosY(TweenManager& tweens, RectTransform& rect, float end, float duration) {
    RectTransform* r = &rect;
    return tweens.To<float>(
        rect, [r] { return r->AnchoredPosition().y; },
        [r](const float& y) { r->SetAnchoredPositionY(y); }, end, duration);
}

Tween& DOSizeDelta(TweenManager& tweens, RectTransform& rect, Vec2 end, float duration) {
    RectTransform* r = &rect;
    return tweens.To<Vec2>(
        rect, [r] { return r->SizeDelta(); }, [r](const Vec2& s) { r->SetSizeDelta(s); }, end,
        duration);
}

// Runs on a Vec4, so alpha travels with the colour; together with DOFade on the same graphic, two
// tweens would be writing alpha.
Tween& DOColor(TweenManager& tweens, Graphic& graphic, Color end, float duration) {
    Graphic* g = &graphic;
    return tweens.To<Vec4>(
        graphic, [g] { return g->GetColor(); }, [g](const Vec4& c) { g->SetColor(c); }, end,
        duration);
}

Tween& DOFade(TweenManager& tweens, Graphic& graphic, float endAlpha, float duration) {
    Graphic* g = &graphic;
    return tweens.To<float>(
        graphic, [g] { return g->Alpha(); }, [g](const float& a) { g->SetAlpha(a); }, endAlpha,
        duration);
}

Tween& DOFillAmount(TweenManager& tweens, Image& image, float end, float duration) {
    Image* i = &image;
    return tweens.To<float>(
        image, [i] { return i->FillAmount(); }, [i](const float& f) { i->SetFillAmount(f); }, end,
        duration);
}

}  // namespace ek
