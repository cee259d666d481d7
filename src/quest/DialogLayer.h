#pragma once
// The dimming layer behind the story character (and behind a won medal): the scene object
// "Canvas/DialogPersonsLayer" with a full-screen black picture that catches taps while shown.
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ek {
class Image;
}

namespace keel {

class DialogLayer : public ek::Component {
  public:
    static constexpr const char* kPath = "Canvas/DialogPersonsLayer";
    static constexpr float kShownAlpha = 122.0f / 255.0f;
    static constexpr float kFadeSeconds = 1.0f;

    void Start() override;

    // Active, catching taps, fading to its dim over 1 s.
    void NeedToShow();
    void NeedToShowImediatly();
    // Active and catching taps; the colour stays as it is.
    void NeedToShowWithoutColor();
    // Fades out over 1 s, then lets taps through (and stays active).
    void NeedToHide();
    // Fades out over 1 s, then goes inactive with everything under it.
    void NeedToHideAndDisactivate();

    ek::Handle<ek::Image> imgBackDialog;

  private:
    void Activate(bool catchTaps);
    void FadeOut(bool deactivate);
};

}  // namespace keel
