#pragma once
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/UIFrame.h"

namespace ek {

// The root of a tree of screen controls. Its rectangle is the whole screen; controls below it
// are laid out in canvas units, which follow the screen as a "scale with screen size" scaler:
// the reference resolution is scaled by a blend (in log space) of the width ratio and the
// height ratio, `matchWidthOrHeight` 0 following the width and 1 the height. Canvases are drawn
// by sorting order, lowest first; a canvas below another canvas is laid out and drawn as part
// of the upper one.
class Canvas : public Component {
  public:
    Vec2 ReferenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vec2 resolution);
    float MatchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match);
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);
    // A player's interface scale on top of the screen scaling (1: none).
    float UserScale() const { return userScale_; }
    void SetUserScale(float scale);

    // Pixels per canvas unit on a screen of this size.
    float ScaleFactor(IVec2 screen) const;
    // The frame of the canvas itself: the whole screen, in canvas units.
    UIFrame RootFrame(IVec2 screen) const;

    // The screen size of the latest layout (kept by the UI system every frame); the reference
    // resolution until the first one.
    IVec2 CurrentScreen() const;
    void SetCurrentScreen(IVec2 screen) { currentScreen_ = screen; }

  private:
    Vec2 referenceResolution_{1920.0f, 1080.0f};
    float match_ = 0.0f;
    int sortingOrder_ = 0;
    float userScale_ = 1.0f;
    IVec2 currentScreen_{0, 0};
};

}  // namespace ek
