#pragma once
// The hint to zoom the camera: two fingers spread apart and pinch together again, the arrows
// pointing the way they go; on the mouse, "turn the wheel".
#include "tutorials/TutorialCameraHint.h"

namespace keel {

class TutorialCameraZoom : public TutorialCameraHint {
  public:
    static constexpr const char* kObjectName = "TutorialCameraZoom";
    static constexpr const char* kMousePhrase = "Tutorial.cameraZoomMouse";
    static constexpr float kMoveSeconds = 2.0f;
    static constexpr float kSpreadX = 400.0f;

    // Builds the hint (hidden) under `parent`.
    static TutorialCameraZoom& Create(ek::GameObject& parent);

  protected:
    void Rest() override;
    ek::TweenHandle Play() override;

  private:
    void SetArrows(float left, float right);
};

}  // namespace keel
