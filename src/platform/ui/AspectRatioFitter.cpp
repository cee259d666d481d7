/*
 * Computes a control's size from a width-to-height ratio that is kept above zero, because FitSize
 * divides by it.
 */
#include "platform/ui/AspectRatioFitter.h"

#include <spdlog/spdlog.h>

namespace ek {

void AspectRatioFitter::SetAspectRatio(float aspect) {
    // Written as a negation so that NaN is refused too.
    if (!(aspect > 0.0f)) {
        spdlog::error("aspect ratio fitter: ratio {} refused", aspect);
        return;
    }
    aspect_ = aspect;
}

Vec2 AspectRatioFitter::FitSize(Vec2 size, Vec2 parentSize) const {
    switch (mode_) {
        case Mode::None:
            return size;
        case Mode::WidthControlsHeight:
            return {size.x, size.x / aspect_};
        case Mode::HeightControlsWidth:
            return {size.y * aspect_, size.y};
        case Mode::FitInParent:
        case Mode::EnvelopeParent: {
            const Vec2 byWidth{parentSize.x, parentSize.x / aspect_};
            const Vec2 byHeight{parentSize.y * aspect_, parentSize.y};
            // With ratio 2 in a 100 by 100 parent, byWidth is 100 by 50 and fits, while byHeight
            // is 200 by 100 and covers.
            const bool widthFits = byWidth.y <= parentSize.y;
            if (mode_ == Mode::FitInParent) return widthFits ? byWidth : byHeight;
            return widthFits ? byHeight : byWidth;
        }
    }
    return size;
}

}  // namespace ek
