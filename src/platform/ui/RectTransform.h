#pragma once
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/UIFrame.h"

namespace ek {

class Canvas;
class GameObject;

enum class RectAxis { Horizontal, Vertical };
enum class RectEdge { Left, Right, Bottom, Top };

// The rectangle of a screen control, laid out inside its parent's rectangle (the canvas at the
// top): anchors are fractions of the parent's rectangle; with both anchors at one point the
// control has the size sizeDelta, otherwise it stretches with the anchors and sizeDelta is
// added to the stretched size; the pivot (fractions of the control's own rectangle) sits at
// the anchor point plus anchoredPosition. Units are canvas units; y grows upwards. The
// object's local scale (x, y) scales the control and its children about the pivot.
//
// Answers without a screen size use the size of the latest layout of the canvas above.
class RectTransform : public Component {
  public:
    // Nothing to do every frame: left out of the frame's update walks.
    bool TakesFrameUpdates() const final { return false; }
    void Update() final {}
    void LateUpdate() final {}

    Vec2 AnchorMin() const { return anchorMin_; }
    Vec2 AnchorMax() const { return anchorMax_; }
    Vec2 Pivot() const { return pivot_; }
    Vec2 AnchoredPosition() const { return anchoredPosition_; }
    Vec2 SizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vec2 anchor) { anchorMin_ = anchor; }
    void SetAnchorMax(Vec2 anchor) { anchorMax_ = anchor; }
    void SetAnchors(Vec2 min, Vec2 max) {
        anchorMin_ = min;
        anchorMax_ = max;
    }
    void SetPivot(Vec2 pivot) { pivot_ = pivot; }
    void SetAnchoredPosition(Vec2 position) { anchoredPosition_ = position; }
    void SetAnchoredPositionX(float x) { anchoredPosition_.x = x; }
    void SetAnchoredPositionY(float y) { anchoredPosition_.y = y; }
    void SetSizeDelta(Vec2 size) { sizeDelta_ = size; }

    // Fills the parent, leaving the given margins (canvas units).
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // Anchors and pivot at one point of the parent (e.g. (0, 1): top-left corner), with the
    // pivot `position` away from it and the given size.
    void Place(Vec2 anchorAndPivot, Vec2 position, Vec2 size);
    // Makes the control `size` wide or high whatever its anchors.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    // Anchors the control to one edge of the parent, `inset` away from it, `size` across.
    void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

    // The control's rectangle relative to its pivot, in canvas units (before scaling).
    Rect LocalRect() const { return LocalRect(CurrentScreen()); }
    Rect LocalRect(IVec2 screen) const;
    Vec2 Size() const { return Size(CurrentScreen()); }
    Vec2 Size(IVec2 screen) const;
    // The control on the screen, in pixels.
    Rect ScreenRect() const { return ScreenRect(CurrentScreen()); }
    Rect ScreenRect(IVec2 screen) const { return Frame(screen).ScreenRect(); }
    // The pivot on the screen, in pixels.
    Vec2 ScreenPivot() const { return ScreenPivot(CurrentScreen()); }
    Vec2 ScreenPivot(IVec2 screen) const;

    // The control's layout frame, and its parent's (the canvas's for a child of the canvas).
    UIFrame Frame(IVec2 screen) const;
    UIFrame ParentFrame(IVec2 screen) const;
    // The frame of `child` inside `parent`; objects without a RectTransform take the parent's.
    static UIFrame ChildFrame(const UIFrame& parent, const GameObject& child);

    // Moves the control under `parent` (a UI object) so that it stays where it is on the screen.
    void SetParentKeepingScreenRect(GameObject* parent, IVec2 screen);
    void SetParentKeepingScreenRect(GameObject* parent) {
        SetParentKeepingScreenRect(parent, CurrentScreen());
    }

    // The outermost canvas above (or on) this object, or nullptr.
    Canvas* RootCanvas() const;
    IVec2 CurrentScreen() const;

  private:
    struct Placement {
        Vec2 anchorMinPos, anchorSpan, size, pivotPos;
    };
    Placement PlaceIn(const Rect& parent) const;
    UIFrame FrameIn(const UIFrame& parent) const;
    Vec2 ParentSize() const;

    Vec2 anchorMin_{0.5f};
    Vec2 anchorMax_{0.5f};
    Vec2 pivot_{0.5f};
    Vec2 anchoredPosition_{0.0f};
    Vec2 sizeDelta_{100.0f};
};

}  // namespace ek
