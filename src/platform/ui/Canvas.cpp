/*
 * Turns a screen size in pixels into a scale and a root rectangle in canvas units. The setters
 * keep the reference resolution and the user scale positive, as both end up in divisions.
 */
#include "platform/ui/Canvas.h"

#include <spdlog/spdlog.h>

#include <cmath>

namespace ek {

void Canvas::SetReferenceResolution(Vec2 resolution) {
    if (resolution.x <= 0.0f || resolution.y <= 0.0f) {
        spdlog::error("canvas: reference resolution {}x{} refused", resolution.x, resolution.y);
        return;
    }
    referenceResolution_ = resolution;
}

void Canvas::SetMatchWidthOrHeight(float match) {
    match_ = glm::clamp(match, 0.0f, 1.0f);
}

void Canvas::SetSortingOrder(int order) {
    if (sortingOrder_ == order) return;
    sortingOrder_ = order;
    NoteSceneChange();  // the stacking of the canvases changed
}

void Canvas::SetUserScale(float scale) {
    if (!(scale > 0.0f)) {
        spdlog::error("canvas: interface scale {} refused", scale);
        return;
    }
    userScale_ = scale;
}

float Canvas::ScaleFactor(IVec2 screen) const {
    // The logarithm of a zero or negative size is unusable, so such a screen gets the user scale
    // alone.
    if (screen.x <= 0 || screen.y <= 0) return userScale_;
    const float logWidth = std::log2(static_cast<float>(screen.x) / referenceResolution_.x);
    const float logHeight = std::log2(static_cast<float>(screen.y) / referenceResolution_.y);
    // For twice the reference width, half its height and a match of 0.5, the logs 1 and -1 blend
    // to 0 and the scale is 1; averaging the ratios would give 1.25.
    return std::exp2(glm::mix(logWidth, logHeight, match_)) * userScale_;
}

UIFrame Canvas::RootFrame(IVec2 screen) const {
    const float scale = ScaleFactor(screen);
    const Vec2 size = glm::max(Vec2(screen), Vec2(0.0f)) / scale;
    return UIFrame{Rect{0.0f, 0.0f, size.x, size.y}, Vec2(scale), Vec2(0.0f)};
}

IVec2 Canvas::CurrentScreen() const {
    if (currentScreen_.x > 0 && currentScreen_.y > 0) return currentScreen_;
    return IVec2(glm::round(referenceResolution_));
}

}  // namespace ek
