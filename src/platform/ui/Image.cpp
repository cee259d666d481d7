/*
 * Keeps what a textured rectangle needs for drawing and works out the part of a layout rectangle
 * that the picture covers.
 */
#include "platform/ui/Image.h"

#include <cmath>

namespace ek {

void Image::SetTexture(TexturePtr texture, Vec4 uv) {
    texture_ = std::move(texture);
    uv_ = uv;
}

void Image::SetFillAmount(float amount) {
    fillAmount_ = glm::clamp(amount, 0.0f, 1.0f);
}

Rect Image::DrawRect(const Rect& rect) const {
    if (!preserveAspect_ || !texture_ || texture_->Height() <= 0) return rect;
    // The absolute value keeps a mirrored uv (u1 below u0) at a positive size.
    const float texWidth = static_cast<float>(texture_->Width()) * std::abs(uv_.z - uv_.x);
    const float texHeight = static_cast<float>(texture_->Height()) * std::abs(uv_.w - uv_.y);
    if (texWidth <= 0.0f || texHeight <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f)
        return rect;
    const float aspect = texWidth / texHeight;
    // Fits the width first: 200x100 texels in a 100x100 rect give 100x50. For 100x200 texels that
    // would be 100x200, too tall, so the height decides: 50x100.
    Vec2 size{rect.width, rect.width / aspect};
    if (size.y > rect.height) size = {rect.height * aspect, rect.height};
    const Vec2 min = rect.Center() - size * 0.5f;
    return Rect{min.x, min.y, size.x, size.y};
}

}  // namespace ek
