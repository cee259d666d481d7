#pragma once
// The balance gauge of the play screen: the deck seen from above with a weight where the
// load's centre lies, the middle ring it must reach for the ship to float level, a mark whose
// shape (a tick, a warning triangle) says level or not without colour, and how full the ship
// is by weight. The gauge turns with the camera so the weight sits where the player sees the
// load.
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ek {
class Camera;
class GameObject;
class Image;
class LocalizedText;
class RectTransform;
class SvgImage;
class Text;
}  // namespace ek

namespace keel {

class BalanceMeter : public ek::Component {
  public:
    // The tilt at which the load's centre reaches the deck's edge (degrees).
    static constexpr float kTiltAtEdge = 30.0f;
    // How fast the shown weight follows a change (share of the way per second).
    static constexpr float kFollowPerSecond = 8.0f;
    static constexpr const char* kPhraseLevel = "Balance.level";
    static constexpr const char* kPhraseTilted = "Balance.tilted";
    static constexpr const char* kPhraseLoad = "Balance.load";

    // Builds the gauge inside `place` (a screen control about 280 x 320 units).
    static BalanceMeter& Create(ek::GameObject& place);

    // The ship's roll and pitch in degrees, as its tilt computes them.
    void ShowTilt(float roll, float pitch);
    // The load by weight, 0..1 of the ship's limit.
    void ShowLoad(float fraction);

    void LateUpdate() override;

    // Where the weight is heading on the deck (x to starboard, y to the bow; -1..1).
    ek::Vec2 DeckOffset() const { return m_Target; }
    // Where it shows on the gauge after the camera's turn (-1..1).
    ek::Vec2 ShownOffset() const { return m_Shown; }
    bool ShowsLevel() const { return m_bLevel; }
    float Load() const { return m_Load; }

    ek::Handle<ek::Camera> m_Camera;  // the gauge turns with it

  private:
    void PlaceWeight();

    ek::Handle<ek::RectTransform> m_Weight;
    ek::Handle<ek::SvgImage> m_Mark;
    ek::Handle<ek::LocalizedText> m_State;
    ek::Handle<ek::Image> m_LoadFill;
    ek::Handle<ek::LocalizedText> m_LoadText;
    ek::Vec2 m_Target{0.0f};
    ek::Vec2 m_Shown{0.0f};
    float m_Radius = 1.0f;  // of the gauge, in the weight's layout units
    float m_Load = 0.0f;
    bool m_bLevel = true;
};

}  // namespace keel
