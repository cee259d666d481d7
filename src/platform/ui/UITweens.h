#pragma once
// Shortcuts that animate screen controls. Each tween belongs to the animated component and
// dies with it; each returns the new tween for chaining settings, like TweenManager::To.
#include "platform/core/Math.h"
#include "platform/tween/TweenManager.h"

namespace ek {

class Graphic;
class Image;
class RectTransform;

Tween& DOAnchorPos(TweenManager& tweens, RectTransform& rect, Vec2 end, float duration);
Tween& DOAnchorPosX(TweenManager& tweens, RectTransform& rect, float end, float duration);
Tween& DOAnchorPosY(TweenManager& tweens, RectTransform& rect, float end, float duration);
Tween& DOSizeDelta(TweenManager& tweens, RectTransform& rect, Vec2 end, float duration);
// The colour of an image or a text (alpha included).
Tween& DOColor(TweenManager& tweens, Graphic& graphic, Color end, float duration);
// The alpha alone.
Tween& DOFade(TweenManager& tweens, Graphic& graphic, float endAlpha, float duration);
Tween& DOFillAmount(TweenManager& tweens, Image& image, float end, float duration);

}  // namespace ek
