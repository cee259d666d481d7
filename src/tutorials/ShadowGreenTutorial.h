#pragma once
// The green footprint on a ship's deck that shows where the piece of an action step must go:
// three see-through green cell markers standing on the ship's grid, turned as the piece must
// be turned. It is drawn by the scene's mesh renderers like any shadow and moves and leans
// with the ship, since it hangs under the ship's grid plane.
#include <array>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ek {
class GameObject;
class Scene;
}  // namespace ek

namespace keel {

class CustomField;

class ShadowGreenTutorial : public ek::Component {
  public:
    static constexpr const char* kObjectName = "ShadowGreenTutorial";
    static inline const ek::Color kGreen{0.25f, 0.85f, 0.35f, 0.45f};
    // The markers of a piece lying along x: cells (0, 0, 0), (1, 0, 0) and (2, 0, 0).
    static inline const std::array<ek::IVec3, 3> kLyingCells{{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}};

    // Builds the footprint (hidden) as the scene object `kObjectName`.
    static ShadowGreenTutorial& Create(ek::Scene& scene);

    // Shows the footprint on `ship`'s deck: its cell (0, 0, 0) at `localPosition` of the grid
    // plane (field coordinates: y 0 is the deck; each marker rises its half cell itself), the
    // markers turned by `rotation` about that place.
    void PlaceOn(CustomField& ship, ek::Vec3 localPosition, const ek::Mat4& rotation);
    // Hides it and takes it off the ship (back to the scene's root).
    void Hide();
    bool IsShown() const;
    // An upright footprint of two cells: the third marker goes.
    void ForVertical1();
    // Upright the other way: the third marker goes, the first two stand one above the other.
    void ForVertical2();
    // The three markers of the lying piece again.
    void ResetCells();

    ek::Handle<ek::GameObject> cell1;
    ek::Handle<ek::GameObject> cell2;
    ek::Handle<ek::GameObject> cell3;
};

}  // namespace keel
