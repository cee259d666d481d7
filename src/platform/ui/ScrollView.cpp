/*
 * Scrolls content by changing its anchoredPosition, while all bounds and speeds are reckoned in
 * screen pixels. Drags and coasting both go through MoveContent, which moves first and then takes
 * back what went too far. During a drag, DragTo adds up the movement and Tick turns it into a
 * speed; after EndDrag, Tick uses that speed for coasting. Tick also pulls the content back when
 * its size or the viewport's has changed.
 */
#include "platform/ui/ScrollView.h"

#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace ek {

namespace {
// Coasting slower than this (pixels per second) stops.
constexpr float kStopSpeed = 1.0f;
// In pixels: smaller differences count as rounding, so they neither shift the content nor stop the
// coasting.
constexpr float kTolerance = 1e-3f;

Vec2 RectMin(const Rect& r) {
    return r.Min();
}
Vec2 RectSize(const Rect& r) {
    return {r.width, r.height};
}

// Moves `content` by `pixels` on the screen.
void Shift(RectTransform& content, Vec2 pixels, IVec2 screen) {
    // anchoredPosition is in the parent's units, so 30 pixels at a scale of 1.5 are 20 units. An
    // axis scaled to zero cannot move and is left out.
    const Vec2 scale = content.ParentFrame(screen).scale;
    Vec2 local{0.0f};
    for (int i = 0; i < 2; ++i)
        if (scale[i] != 0.0f) local[i] = pixels[i] / scale[i];
    content.SetAnchoredPosition(content.AnchoredPosition() + local);
}
}  // namespace

RectTransform* ScrollView::Viewport() const {
    if (RectTransform* v = viewport_.Get()) return v;
    return gameObject().GetComponent<RectTransform>();
}

Vec2 ScrollView::OutOfBounds(IVec2 screen) const {
    RectTransform* content = Content();
    RectTransform* viewport = Viewport();
    if (!content || !viewport) return Vec2(0.0f);
    const Rect view = viewport->ScreenRect(screen);
    const Rect body = content->ScreenRect(screen);
    const Vec2 vMin = RectMin(view), vSize = RectSize(view);
    const Vec2 cMin = RectMin(body), cSize = RectSize(body);
    Vec2 offset{0.0f};
    for (int i = 0; i < 2; ++i) {
        if (ScrollMask()[i] == 0.0f) continue;
        // Content that fits is aligned by its pivot: 40 pixels in a view from 0 to 100 with pivot
        // 1 start at 60.
        if (cSize[i] < vSize[i]) {
            offset[i] = vMin[i] + (vSize[i] - cSize[i]) * content->Pivot()[i] - cMin[i];
        } else if (cMin[i] > vMin[i]) {
            offset[i] = vMin[i] - cMin[i];
        } else if (cMin[i] + cSize[i] < vMin[i] + vSize[i]) {
            // The far edge has come inside the view: content from -80 to 70 in a view from 0 to
            // 100 must move by 30.
            offset[i] = vMin[i] + vSize[i] - (cMin[i] + cSize[i]);
        }
        if (std::abs(offset[i]) < kTolerance) offset[i] = 0.0f;
    }
    return offset;
}

Vec2 ScrollView::MoveContent(Vec2 pixels, IVec2 screen) {
    RectTransform* content = Content();
    if (!content) return Vec2(0.0f);
    const Vec2 wanted = pixels * ScrollMask();
    Shift(*content, wanted, screen);
    const Vec2 back = OutOfBounds(screen);
    if (back != Vec2(0.0f)) Shift(*content, back, screen);
    // The movement that remains: if 50 pixels were wanted and 30 are taken back, the answer is 20.
    return wanted + back;
}

Vec2 ScrollView::NormalizedPosition(IVec2 screen) const {
    RectTransform* content = Content();
    RectTransform* viewport = Viewport();
    if (!content || !viewport) return Vec2(0.0f);
    const Rect view = viewport->ScreenRect(screen);
    const Rect body = content->ScreenRect(screen);
    Vec2 position{0.0f};
    for (int i = 0; i < 2; ++i) {
        const float range = RectSize(body)[i] - RectSize(view)[i];
        // With a view from 0 to 100 and content 150 long the range is 50: content starting at 0
        // gives 0, at -50 it gives 1.
        if (range > kTolerance) position[i] = (RectMin(view)[i] - RectMin(body)[i]) / range;
    }
    return position;
}

void ScrollView::SetNormalizedPosition(Vec2 position, IVec2 screen) {
    RectTransform* content = Content();
    RectTransform* viewport = Viewport();
    if (!content || !viewport) return;
    const Rect view = viewport->ScreenRect(screen);
    const Rect body = content->ScreenRect(screen);
    Vec2 move{0.0f};
    for (int i = 0; i < 2; ++i) {
        const float range = RectSize(body)[i] - RectSize(view)[i];
        // Content no longer than the view has no range to place it in, so this axis stays where it
        // is.
        if (range <= kTolerance) continue;
        const float t = glm::clamp(position[i], 0.0f, 1.0f);
        move[i] = RectMin(view)[i] - t * range - RectMin(body)[i];
    }
    Shift(*content, move, screen);
    velocity_ = Vec2(0.0f);
}

void ScrollView::ScrollToTop(IVec2 screen) {
    // Feeding the present x back in leaves the horizontal position alone; any coasting stops.
    SetNormalizedPosition({NormalizedPosition(screen).x, 1.0f}, screen);
}

void ScrollView::BeginDrag(Vec2 pointer, IVec2 screen) {
    (void)screen;
    dragging_ = true;
    lastPointer_ = pointer;
    frameMovement_ = Vec2(0.0f);
    velocity_ = Vec2(0.0f);
}

void ScrollView::DragTo(Vec2 pointer, IVec2 screen) {
    if (!dragging_) return;
    // Adds the movement made, not the pointer's, so pushing against an end builds up no speed.
    frameMovement_ += MoveContent(pointer - lastPointer_, screen);
    // Follows the pointer even when the content is stopped at an end, so turning back moves the
    // content at once.
    lastPointer_ = pointer;
}

void ScrollView::EndDrag() {
    dragging_ = false;
}

void ScrollView::Tick(float deltaSeconds, IVec2 screen) {
    RectTransform* content = Content();
    if (!content) return;
    if (dragging_) {
        if (deltaSeconds > 0.0f) {
            const Vec2 speed = frameMovement_ / deltaSeconds;
            // Smooths the speed over frames: at 0.02 seconds the weight is 0.2, so from rest a
            // drag at 500 gives 100. From 0.1 seconds upwards the newest speed counts alone. A
            // finger held still lets the speed die down before release.
            velocity_ = glm::mix(velocity_, speed, glm::min(1.0f, deltaSeconds * 10.0f));
        }
        frameMovement_ = Vec2(0.0f);
        return;
    }
    if (!inertia_) velocity_ = Vec2(0.0f);
    if (velocity_ != Vec2(0.0f) && deltaSeconds > 0.0f) {
        // The power makes the decay independent of the frame rate: at 0.135 a speed of 1000 is
        // about 135 after one second, in however many steps.
        velocity_ *= std::pow(decelerationRate_, deltaSeconds);
        if (glm::length(velocity_) < kStopSpeed) velocity_ = Vec2(0.0f);
        const Vec2 step = velocity_ * deltaSeconds;
        // Less movement than asked for means that axis met an end; the other axis goes on
        // coasting.
        const Vec2 moved = MoveContent(step, screen);
        for (int i = 0; i < 2; ++i)
            if (std::abs(moved[i] - step[i]) > kTolerance) velocity_[i] = 0.0f;  // hit an end
    }
    // The content may have changed size: keep it inside its bounds.
    if (const Vec2 back = OutOfBounds(screen); back != Vec2(0.0f)) Shift(*content, back, screen);
}

}  // namespace ek
