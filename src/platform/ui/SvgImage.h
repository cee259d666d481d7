#pragma once
#include <memory>
#include <string>

#include "platform/render/SvgPicture.h"
#include "platform/scene/Component.h"

namespace ek {

class Image;

// Keeps the Image on the same object showing a vector picture rasterised at the image's size on
// screen: the picture is drawn again whenever the window, the layout or the interface scale
// changes that size (once the size holds still, so an animated size stretches the last drawing).
// Without a picture the image keeps its plain colour.
class SvgImage : public Component {
  public:
    // By name under the game's pictures ("icons/coin"); a missing picture leaves a plain frame.
    void SetPicture(std::string_view name);
    void SetPicture(std::shared_ptr<const SvgPicture> picture);
    const std::shared_ptr<const SvgPicture>& Picture() const { return picture_; }

    void Start() override { Refresh(); }
    void LateUpdate() override { Refresh(); }

  private:
    void Refresh();
    Image* TargetImage() const;

    std::shared_ptr<const SvgPicture> picture_;
    IVec2 drawnAt_{0, 0};
    IVec2 seenAt_{0, 0};  // the size on screen at the last refresh
};

}  // namespace ek
