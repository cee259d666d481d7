#pragma once
// The hangar framed for the window's shape: how the orbit camera looks at the locomotive, and
// where the repair panel, the dialogue box and the hangar's buttons go in the wide layout (the
// panel at the right) and in the tall one (the panel across the bottom). Of the two, the window
// takes the layout in which the locomotive shows the larger, and the camera frames it whole in
// the part of the window the panel leaves free. It follows the window as it is resized and the
// locomotive as another one takes the stand.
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

// The box a locomotive fills (world units).
struct LocomotiveBox {
    ek::Vec3 low{0.0f};
    ek::Vec3 high{0.0f};
};

// Where the orbit camera looks at the locomotive from.
struct LocomotiveView {
    ek::Vec3 centre{0.0f};     // the orbit's centre
    float distance = 0.0f;     // from it
    float fieldOfView = 0.0f;  // vertical, degrees
    float lowestTilt = 0.0f;   // degrees; the orbit tilts no lower, so it stays above the floor
    float shownArea = 0.0f;    // the locomotive's box on the screen, share of the free part's
};

// The framing's view (its turn and tilt) moved so that `box` shows whole inside `free` (pixels
// of a screen of `screen`, origin bottom-left): across the view into the free part's middle, up
// or down only as far as the free part needs, and, only when the box is larger than the free
// part, further back than the framing's distance while the camera stays inside the hall's
// columns, then through a wider lens. `nearest` is the orbit's least distance, for the lowest
// tilt.
LocomotiveView FitLocomotive(const HangarFraming& framing, ek::IVec2 screen,
                             const LocomotiveBox& box, const ek::Rect& free, float nearest);

class HangarWindowShape : public ek::Component {
  public:
    ek::Handle<CameraRotateController> m_Orbit;
    ek::Handle<ek::Camera> m_Camera;
    ek::Handle<ek::GameObject> m_OrbitCentre;
    // The locomotive's stand: the model on it is framed (the orbit's centre is not part of it).
    ek::Handle<ek::GameObject> m_Stand;
    // The repair panel: the locomotive shows beside it in the wide layout, above it in the tall.
    ek::Handle<ek::RectTransform> m_Panel;

    // The part takes `wide` in the wide layout and `tall`, scaled by `tallScale`, in the tall
    // one; scaled less where that would draw its `smallestText` (canvas units) under the
    // smallest size texts are drawn at, so its texts keep their lines in a small window.
    void Place(ek::RectTransform& part, const ek::ui::Layout& wide, const ek::ui::Layout& tall,
               float tallScale = 1.0f, float smallestText = 0.0f);
    // Frames the hangar for this screen (pixels); nothing happens while it and the locomotive
    // on the stand stay the same.
    void Follow(ek::IVec2 screen);
    void Update() override;
    bool IsTall() const { return m_bTall; }
    // The box of the locomotive on the stand, or of the largest one the hangar shows without.
    LocomotiveBox Locomotive() const;
    // The part of the screen the repair panel leaves the locomotive in the layout placed now,
    // less a margin and, in the tall layout, the row of the hangar's buttons at its top.
    ek::Rect FreePart(ek::IVec2 screen) const;

  private:
    struct Part {
        ek::Handle<ek::RectTransform> rect;
        ek::ui::Layout wide;
        ek::ui::Layout tall;
        float tallScale = 1.0f;
        float smallestText = 0.0f;
    };
    void FrameCamera(const HangarFraming& framing, const LocomotiveView& view);
    void PlaceParts(bool tall);
    void PlacePart(const Part& part, bool tall) const;
    const ek::GameObject* Model() const;

    std::vector<Part> m_Parts;
    std::optional<ek::IVec2> m_Screen;
    ek::Handle<ek::GameObject> m_FramedModel;
    bool m_bTall = false;
};

}  // namespace keel
