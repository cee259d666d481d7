#pragma once
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace ek {

// Keeps the control on the same object at a width-to-height ratio. The size is worked out
// whenever the layout is, so it follows the parent and the screen without any update:
//  WidthControlsHeight / HeightControlsWidth: one side from the RectTransform, the other from
//  the ratio; FitInParent: as large as fits inside the parent; EnvelopeParent: as small as
//  covers the parent (both centred on the parent's rectangle by the pivot, ignoring anchors).
class AspectRatioFitter : public Component {
  public:
    enum class Mode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

    Mode GetMode() const { return mode_; }
    void SetMode(Mode mode) { mode_ = mode; }
    float AspectRatio() const { return aspect_; }
    // Width / height; must be positive.
    void SetAspectRatio(float aspect);

    // The size for a control of `size` whose parent is `parentSize`.
    Vec2 FitSize(Vec2 size, Vec2 parentSize) const;
    // Whether the fitted control ignores its anchors and fills around the parent's pivot.
    bool FitsParent() const { return mode_ == Mode::FitInParent || mode_ == Mode::EnvelopeParent; }

  private:
    Mode mode_ = Mode::None;
    float aspect_ = 1.0f;
};

}  // namespace ek
