#pragma once
// The tilt icon of the play screen: the ship seen from behind (its roll) and from the side (its
// pitch), each picture turned by the tilt and shown on a background that tells whether that
// angle is level. When the camera goes round the ship the pictures mirror, so that they lean
// the way the player sees the ship lean; a turn hint beside them points the way round.
#include <cstdint>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/tween/Tween.h"
#include "style/Palette.h"

namespace ek {
class GameObject;
class Image;
}  // namespace ek

namespace keel {

class ManagerShipIcon : public ek::Component {
  public:
    // Degrees shown per degree of tilt, and the most shown either way.
    static constexpr float kShownPerTiltDegree = 60.0f;
    static constexpr float kShownLimit = 40.0f;
    static constexpr float kTurnSeconds = 0.5f;
    static constexpr float kFlipSeconds = 0.25f;

    // Builds the icon's pictures under a screen control (its rectangle holds them).
    static ManagerShipIcon& Create(ek::GameObject& parent);

    // Shows the roll x and the pitch y of the ship (degrees).
    void RotateShipIcon(float x, float y);
    // The camera turned to newAngleY degrees about the vertical axis.
    void OnRotateCamera(float newAngleY);

    ek::Color m_goodAngle = palette::kShipLevel;  // background of a level angle
    ek::Color m_badAngle = palette::kShipTilted;  // background of a tilted one
    ek::Handle<ek::GameObject> m_BackTilt;        // the ship from behind: shows the roll
    ek::Handle<ek::GameObject> m_SideTilt;        // the ship from the side: shows the pitch
    ek::Handle<ek::Image> m_BackTiltBackground;
    ek::Handle<ek::Image> m_SideTiltBackground;
    // Which way each picture faces (+1 / -1); a picture's horizontal scale is minus its facing.
    int32_t m_CurrentRotationSide = -1;
    int32_t m_CurrentRotationFace = -1;
    float m_CurrentRotationX = 0.0f;  // the roll shown
    float m_CurrentRotationY = 0.0f;  // the pitch shown
    float m_AngleDelta = 20.0f;       // the dead band of the mirroring
    ek::TweenHandle sqSide;
    ek::TweenHandle sqFace;
    ek::TexturePtr m_RotateSpriteLeft;
    ek::TexturePtr m_RotateSpriteRight;
    ek::Handle<ek::Image> m_RotateVerticalImage;  // the turn hint

  private:
    void ShowSide(int32_t facing);
    void ShowBack(int32_t facing);
    // Turns a picture to `angle` and mirrors it for `facing`, then colours its background.
    void ShowPicture(ek::GameObject* picture, ek::Image* background, int32_t facing, float angle,
                     bool level, ek::TweenHandle& running);
    void SetTurnHint(const ek::TexturePtr& sprite);
};

}  // namespace keel
