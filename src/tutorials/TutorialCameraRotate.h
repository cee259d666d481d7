#pragma once
// The hint to turn the camera: two fingers circle round each other, the arrows curving with
// them; on the mouse, "drag with the right button".
#include "tutorials/TutorialCameraHint.h"

namespace keel {

class TutorialCameraRotate : public TutorialCameraHint {
  public:
    static constexpr const char* kObjectName = "TutorialCameraRotate";
    static constexpr const char* kMousePhrase = "Tutorial.cameraRotateMouse";
    static constexpr float kTurnSeconds = 2.0f;

    // Builds the hint (hidden) under `parent`.
    static TutorialCameraRotate& Create(ek::GameObject& parent);

    // How far the fingers have circled, in degrees (0 at rest, -90 at the far end).
    float Turn() const { return m_fTurn; }

  protected:
    void Rest() override;
    ek::TweenHandle Play() override;

  private:
    void SetTurn(float degrees);
    void SetArrows(bool mirrored, float left, float right);

    float m_fTurn = 0.0f;
};

}  // namespace keel
