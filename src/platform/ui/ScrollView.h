#pragma once
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ek {

class RectTransform;

// A scrolling list: a viewport (usually a child with a RectMask) through which a larger content
// rectangle is seen. A finger that goes down on it (or on a control inside) and moves more than
// the drag threshold drags the content, vertically and/or horizontally, kept inside the content's
// bounds; such a drag cancels the click of the button it started on. After a drag the content
// coasts to a stop when inertia is on. Content smaller than the viewport stays put, aligned by
// its pivot.
class ScrollView : public Component {
  public:
    RectTransform* Content() const { return content_.Get(); }
    void SetContent(RectTransform* content) { content_ = content; }
    // nullptr: this object's own rectangle.
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport) { viewport_ = viewport; }

    bool Horizontal() const { return horizontal_; }
    bool Vertical() const { return vertical_; }
    void SetDirections(bool horizontal, bool vertical) {
        horizontal_ = horizontal;
        vertical_ = vertical;
    }
    bool Inertia() const { return inertia_; }
    void SetInertia(bool inertia) { inertia_ = inertia; }
    // Fraction of the coasting speed kept after one second.
    float DecelerationRate() const { return decelerationRate_; }
    void SetDecelerationRate(float rate) { decelerationRate_ = glm::clamp(rate, 0.0f, 1.0f); }
    // Pixels a finger must move before the content follows it.
    float DragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float pixels) { dragThreshold_ = glm::max(0.0f, pixels); }

    // 0 at the left / bottom end, 1 at the right / top end; 0 on an axis that cannot scroll.
    Vec2 NormalizedPosition(IVec2 screen) const;
    void SetNormalizedPosition(Vec2 position, IVec2 screen);
    void ScrollToTop(IVec2 screen);
    // Coasting speed, pixels per second.
    Vec2 Velocity() const { return velocity_; }
    void StopMovement() { velocity_ = Vec2(0.0f); }
    bool IsDragging() const { return dragging_; }

    // Driven by the UI system: a drag from `pointer`, its moves, its end; then once a frame.
    void BeginDrag(Vec2 pointer, IVec2 screen);
    void DragTo(Vec2 pointer, IVec2 screen);
    void EndDrag();
    void Tick(float deltaSeconds, IVec2 screen);

  private:
    // Moves the content by `pixels` on the scrolling axes, kept inside its bounds; returns the
    // movement that was made, in pixels.
    Vec2 MoveContent(Vec2 pixels, IVec2 screen);
    // How far (pixels) the content must move to be inside its bounds.
    Vec2 OutOfBounds(IVec2 screen) const;
    Vec2 ScrollMask() const { return {horizontal_ ? 1.0f : 0.0f, vertical_ ? 1.0f : 0.0f}; }

    Handle<RectTransform> content_;
    Handle<RectTransform> viewport_;
    bool horizontal_ = false;
    bool vertical_ = true;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    float dragThreshold_ = 10.0f;

    bool dragging_ = false;
    Vec2 lastPointer_{0.0f};
    Vec2 frameMovement_{0.0f};  // pixels dragged since the last tick
    Vec2 velocity_{0.0f};
};

}  // namespace ek
