#pragma once
// The hangar framed for the window's shape: how the orbit camera looks at the locomotive, and
// where the repair panel, the dialogue box and the hangar's buttons go in a wide and in a tall
// window. It follows the window as it is resized.
#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/UIBuilders.h"

namespace ek {
class Camera;
class GameObject;
class RectTransform;
}  // namespace ek

namespace keel {

class CameraRotateController;

// How the orbit camera first looks at the locomotive.
struct HangarFraming {
    float distance = 0.0f;      // from the orbit's centre
    float tilt = 0.0f;          // degrees down
    float turn = 0.0f;          // degrees about the vertical
    float fieldOfView = 0.0f;   // vertical, degrees
    float targetHeight = 0.0f;  // the orbit's centre above the rails
    float lowestTilt = 0.0f;    // the orbit tilts no lower, so the camera stays above the floor
};

// A wide window (16:9 and wider) sees the locomotive from its side. A tall one (9:16 and
// taller) sees it from nearer its front, through a wider lens, from inside the hall (further
// back, the columns of its near wall would stand in front), with the orbit's centre below the
// rails so the locomotive shows above the repair panel. Shapes between blend the two.
HangarFraming HangarFramingFor(float aspect);

class HangarWindowShape : public ek::Component {
  public:
    ek::Handle<CameraRotateController> m_Orbit;
    ek::Handle<ek::Camera> m_Camera;
    ek::Handle<ek::GameObject> m_OrbitCentre;

    // The part takes `wide` in a wide window and `tall`, scaled by `tallScale`, in a tall one.
    void Place(ek::RectTransform& part, const ek::ui::Layout& wide, const ek::ui::Layout& tall,
               float tallScale = 1.0f);
    // Frames the hangar for this screen (pixels); nothing happens while it stays the same.
    void Follow(ek::IVec2 screen);
    void Update() override;
    bool IsTall() const { return m_Screen && m_Screen->y > m_Screen->x; }

  private:
    struct Part {
        ek::Handle<ek::RectTransform> rect;
        ek::ui::Layout wide;
        ek::ui::Layout tall;
        float tallScale = 1.0f;
    };
    void FrameCamera(float aspect);
    void PlacePart(const Part& part) const;

    std::vector<Part> m_Parts;
    std::optional<ek::IVec2> m_Screen;
};

}  // namespace keel
