#include "platform/ui/SvgImage.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace ek {

void SvgImage::SetPicture(std::string_view name) {
    SetPicture(LoadPicture(name));
}

void SvgImage::SetPicture(std::shared_ptr<const SvgPicture> picture) {
    picture_ = std::move(picture);
    drawnAt_ = {0, 0};
    Refresh();
}

Image* SvgImage::TargetImage() const {
    return gameObject().GetComponent<Image>();
}

void SvgImage::Refresh() {
    Image* image = TargetImage();
    if (!picture_ || !image) return;
    const RectTransform* rect = image->GetRectTransform();
    if (!rect) return;
    const Rect onScreen = rect->ScreenRect();
    const IVec2 pixels(static_cast<int>(onScreen.width + 0.5f),
                       static_cast<int>(onScreen.height + 0.5f));
    if (pixels.x <= 0 || pixels.y <= 0) return;
    const bool holdsStill = pixels == seenAt_;
    seenAt_ = pixels;
    if (pixels == drawnAt_) return;
    // While its size is animated the last drawing is stretched, and the picture is drawn again
    // once the size has held for a frame: a squeezing or growing picture is not rasterised anew
    // every frame. The first drawing is made at once.
    if (drawnAt_.x > 0 && !holdsStill) return;
    drawnAt_ = pixels;
    image->SetTexture(picture_->Rasterise(pixels));
}

}  // namespace ek
