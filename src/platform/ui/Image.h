#pragma once
#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"

namespace ek {

// A coloured, optionally textured rectangle: panels, button faces, icons, pictures.
class Image : public Graphic {
  public:
    enum class FillMethod { None, Radial };  // Radial: from the top, clockwise

    Image() : Graphic(true) {}

    const TexturePtr& GetTexture() const { return texture_; }
    // `uv`: the part of the texture shown (u0, v0, u1, v1).
    void SetTexture(TexturePtr texture, Vec4 uv = Vec4(0.0f, 0.0f, 1.0f, 1.0f));
    const Vec4& Uv() const { return uv_; }
    void SetUv(const Vec4& uv) { uv_ = uv; }

    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    float FillAmount() const { return fillAmount_; }
    // Clamped to [0, 1].
    void SetFillAmount(float amount);

    // Rounded corners, in canvas units.
    float CornerRadius() const { return cornerRadius_; }
    void SetCornerRadius(float radius) { cornerRadius_ = glm::max(0.0f, radius); }

    // Draw the texture at its own proportions, centred in the rectangle.
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool preserve) { preserveAspect_ = preserve; }
    // The part of `rect` the image covers (all of it unless it keeps the texture's aspect).
    Rect DrawRect(const Rect& rect) const;

  private:
    TexturePtr texture_;
    Vec4 uv_{0.0f, 0.0f, 1.0f, 1.0f};
    FillMethod fillMethod_ = FillMethod::None;
    float fillAmount_ = 1.0f;
    float cornerRadius_ = 0.0f;
    bool preserveAspect_ = false;
};

}  // namespace ek
