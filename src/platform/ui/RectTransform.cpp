/*
 * Turns anchors, pivot and sizes into rectangles and screen positions. Nothing is cached: each
 * query collects the ancestors up to the outermost canvas, then walks back down, turning the
 * parent's frame into the child's with ChildFrame. PlaceIn does the anchor arithmetic and FrameIn
 * adds the scaling. The setters that fit a control to its parent work backwards from the same
 * formulas, so a change in PlaceIn must be carried over to them.
 */
#include "platform/ui/RectTransform.h"

#include <cmath>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/Canvas.h"

namespace ek {

namespace {

// Screen size assumed for a control that is under no canvas.
constexpr IVec2 kNoCanvasScreen{1920, 1080};

// The chain from `object` up to (and including) the outermost canvas, or to the scene root
// when there is no canvas; `canvas` is that canvas or nullptr.
std::vector<const GameObject*> ChainToCanvas(const GameObject& object, const Canvas*& canvas) {
    std::vector<const GameObject*> chain;
    size_t canvasIndex = 0;
    canvas = nullptr;
    for (const GameObject* o = &object; o; o = o->Parent()) {
        chain.push_back(o);
        if (const Canvas* c = o->GetComponent<Canvas>()) {
            canvas = c;
            // The length up to and including this canvas. A canvas further up overwrites it, so
            // the resize below drops only what lies above the outermost one.
            canvasIndex = chain.size();
        }
    }
    if (canvas) chain.resize(canvasIndex);
    return chain;
}

// Lays out the chain from its top down to chain[until], inclusive, and answers that frame.
UIFrame LayOutChain(const std::vector<const GameObject*>& chain, const Canvas* canvas, size_t until,
                    IVec2 screen) {
    UIFrame frame;
    size_t next = chain.size();  // index of the next object to lay out, walking down
    if (canvas) {
        frame = canvas->RootFrame(screen);
        --next;  // the canvas object itself is the root frame
    } else {
        frame.rect = Rect{0, 0, static_cast<float>(screen.x), static_cast<float>(screen.y)};
    }
    // The chain runs from the object upwards, so walking down means counting back. With `until` 0
    // the object itself is laid out last, with 1 its parent.
    while (next > until) {
        --next;
        frame = RectTransform::ChildFrame(frame, *chain[next]);
    }
    return frame;
}

}  // namespace

RectTransform::Placement RectTransform::PlaceIn(const Rect& parent) const {
    const Vec2 parentMin = parent.Min();
    const Vec2 parentSize{parent.width, parent.height};
    Placement p;
    // On one axis, with a parent from 0 to 800, anchors 0.25 and 0.75, sizeDelta -20, pivot 0.5
    // and anchoredPosition 10: the anchors span 200 to 600, the size is 380 and the pivot lands at
    // 200 + 200 + 10 = 410.
    p.anchorMinPos = parentMin + anchorMin_ * parentSize;
    p.anchorSpan = (anchorMax_ - anchorMin_) * parentSize;
    p.size = p.anchorSpan + sizeDelta_;
    p.pivotPos = p.anchorMinPos + p.anchorSpan * pivot_ + anchoredPosition_;
    const AspectRatioFitter* fitter = gameObject().GetComponent<AspectRatioFitter>();
    if (fitter && fitter->Enabled()) {
        p.size = fitter->FitSize(p.size, parentSize);
        // Fitting the parent overrides the anchors and anchoredPosition: the pivot goes to its own
        // fraction of the parent's rectangle.
        if (fitter->FitsParent()) p.pivotPos = parentMin + parentSize * pivot_;
    }
    return p;
}

UIFrame RectTransform::FrameIn(const UIFrame& parent) const {
    const Placement p = PlaceIn(parent.rect);
    const Vec2 ownScale{gameObject().LocalScale()};
    const Vec2 min = p.pivotPos - p.size * pivot_;
    UIFrame frame;
    frame.rect = Rect{min.x, min.y, p.size.x, p.size.y};
    frame.scale = parent.scale * ownScale;
    // Scaling about the pivot maps p to pivot + ownScale * (p - pivot); the part without p goes
    // into the offset. With pivot 100, own scale 2 and an unscaled parent the offset is -100, so
    // 100 stays at 2 * 100 - 100 = 100.
    frame.offset = parent.offset + parent.scale * (p.pivotPos - ownScale * p.pivotPos);
    return frame;
}

UIFrame RectTransform::ChildFrame(const UIFrame& parent, const GameObject& child) {
    const RectTransform* rt = child.GetComponent<RectTransform>();
    // An object without a RectTransform is passed through, so its own local scale does not reach
    // the controls below it.
    return rt ? rt->FrameIn(parent) : parent;
}

UIFrame RectTransform::Frame(IVec2 screen) const {
    const Canvas* canvas = nullptr;
    const auto chain = ChainToCanvas(gameObject(), canvas);
    return LayOutChain(chain, canvas, 0, screen);
}

UIFrame RectTransform::ParentFrame(IVec2 screen) const {
    const Canvas* canvas = nullptr;
    const auto chain = ChainToCanvas(gameObject(), canvas);
    if (canvas && chain.size() == 1) return canvas->RootFrame(screen);  // this is the canvas
    // Stopping at index 1 leaves this object out. For a root object without a canvas nothing is
    // laid out, and the frame is the plain screen rectangle.
    return LayOutChain(chain, canvas, 1, screen);
}

Rect RectTransform::LocalRect(IVec2 screen) const {
    const Rect r = Frame(screen).rect;
    // Puts the pivot at (0, 0): a width of 100 with pivot 0.25 runs from -25 to 75.
    return Rect{-r.width * pivot_.x, -r.height * pivot_.y, r.width, r.height};
}

Vec2 RectTransform::Size(IVec2 screen) const {
    const Rect r = Frame(screen).rect;
    return {r.width, r.height};
}

Vec2 RectTransform::ScreenPivot(IVec2 screen) const {
    const UIFrame f = Frame(screen);
    return f.ToScreen(f.rect.Min() + Vec2(f.rect.width, f.rect.height) * pivot_);
}

Vec2 RectTransform::ParentSize() const {
    const Rect r = ParentFrame(CurrentScreen()).rect;
    return {r.width, r.height};
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin_ = Vec2(0.0f);
    anchorMax_ = Vec2(1.0f);
    // The anchors span the whole parent, so sizeDelta is minus the margins, and the position makes
    // up for uneven ones. In a parent 200 wide with left 10, right 30 and pivot 0.5, the size is
    // 160 and the pivot sits at 100 - 10 = 90, so the control runs from 10 to 170.
    sizeDelta_ = Vec2(-(left + right), -(bottom + top));
    anchoredPosition_ = Vec2(left - (left + right) * pivot_.x, bottom - (bottom + top) * pivot_.y);
}

void RectTransform::Place(Vec2 anchorAndPivot, Vec2 position, Vec2 size) {
    anchorMin_ = anchorMax_ = pivot_ = anchorAndPivot;
    anchoredPosition_ = position;
    sizeDelta_ = size;
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    const int i = axis == RectAxis::Horizontal ? 0 : 1;
    // sizeDelta only adds to the stretched size: to be 300 wide in a parent of 400 with anchors 0
    // and 1 it becomes -100. The result holds for the parent's present size and changes when the
    // parent does.
    sizeDelta_[i] = size - ParentSize()[i] * (anchorMax_[i] - anchorMin_[i]);
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
    const int i = (edge == RectEdge::Left || edge == RectEdge::Right) ? 0 : 1;
    const bool farEdge = edge == RectEdge::Right || edge == RectEdge::Top;
    anchorMin_[i] = anchorMax_[i] = farEdge ? 1.0f : 0.0f;
    sizeDelta_[i] = size;
    // The position is that of the pivot, not of the edge. Right edge, parent 400 wide, inset 10,
    // size 50, pivot 0.5: -35 puts the pivot at 365 and the control from 340 to 390.
    anchoredPosition_[i] = farEdge ? -inset - size * (1.0f - pivot_[i]) : inset + size * pivot_[i];
}

void RectTransform::SetParentKeepingScreenRect(GameObject* parent, IVec2 screen) {
    // Pivot and size in pixels must be measured before SetParent, as the new ancestors give
    // another frame.
    const UIFrame before = Frame(screen);
    const Vec2 pivotPx = ScreenPivot(screen);
    const Vec2 sizePx = glm::abs(before.scale) * Vec2(before.rect.width, before.rect.height);
    gameObject().SetParent(parent, false);
    const UIFrame parentFrame = ParentFrame(screen);
    const Placement now = PlaceIn(parentFrame.rect);
    // Moving anchoredPosition moves the pivot by the same amount, so adding the difference in the
    // new parent's units is enough.
    anchoredPosition_ += parentFrame.ToLocal(pivotPx) - now.pivotPos;
    const Vec2 scale = glm::abs(parentFrame.scale * Vec2(gameObject().LocalScale()));
    // An axis scaled to zero keeps its sizeDelta, which also avoids a division by zero.
    for (int i = 0; i < 2; ++i)
        if (scale[i] > 0.0f) sizeDelta_[i] += sizePx[i] / scale[i] - now.size[i];
}

Canvas* RectTransform::RootCanvas() const {
    Canvas* found = nullptr;
    for (const GameObject* o = &gameObject(); o; o = o->Parent())
        if (Canvas* c = o->GetComponent<Canvas>()) found = c;
    return found;
}

IVec2 RectTransform::CurrentScreen() const {
    const Canvas* canvas = RootCanvas();
    return canvas ? canvas->CurrentScreen() : kNoCanvasScreen;
}

}  // namespace ek
