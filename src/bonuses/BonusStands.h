#pragma once
// Where the two bonus stands stand: beside the storage, off its yard and out of the crane's
// way (the crane works over the storage and the ship, right of the storage's land side and
// behind its front). In a wide window the camera sees more across the quay than along it, so
// the stands go along the storage's land side, the clear bonus behind the pause bonus; in a
// tall one it sees more along the quay, so they go in front of the storage side by side, far
// enough that, seen from above at the play camera's tilt, not even their marks cover the
// yard. The storage changes size from level to level (and a restored level brings its own), so
// the stands follow it, and the window's shape.
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ek {
class Camera;
class GameObject;
}  // namespace ek

namespace keel {

class CustomField;

// The storage's yard on the ground: world (x, z) of its lowest and highest corner.
struct YardOutline {
    ek::Vec2 low{0.0f};
    ek::Vec2 high{0.0f};
};

struct BonusStandPlaces {
    ek::Vec3 clear{0.0f};
    ek::Vec3 pause{0.0f};
};

// What a stand shows round its foot (scenes/BonusObjects builds it): the stand and the icon
// turning at its largest breath, and above them the infinity mark, which turns to the camera.
inline constexpr float kBonusStandHalfWidth = 0.95f;
inline constexpr float kBonusIconTop = 1.65f;
inline constexpr float kBonusMarkHalfWidth = 0.7f;
inline constexpr float kBonusMarkTop = 2.35f;

// Wide enough that the stands go along the storage's side rather than in front of it.
bool WideForBonusStands(ek::IVec2 screen);
// The yard round a storage's cells: a cell beyond them on every side, as the yard is laid out.
YardOutline YardOf(const CustomField& storage);
BonusStandPlaces PlaceBonusStands(const YardOutline& yard, bool wideWindow);
// The corners of what a stand standing there shows.
std::vector<ek::Vec3> BonusStandCorners(const ek::Vec3& foot);

class BonusStands : public ek::Component {
  public:
    // Places the stands when the storage's size or place or the window's shape changed since
    // they were last placed: before the frame's touches are read, and again after the frame's
    // updates (a level built in them).
    void Update() override { FollowStorage(); }
    void LateUpdate() override { FollowStorage(); }
    void PlaceNow();
    // The corners of both stands where they stand for the storage and the window as they are
    // now (whether or not placed yet), for the play camera to frame; none while both are
    // hidden (before the bonus tutorial, in logic levels).
    std::vector<ek::Vec3> FramedCorners() const;

    ek::Handle<CustomField> m_Storage;
    ek::Handle<ek::Camera> m_Camera;  // whose window decides the side
    ek::Handle<ek::GameObject> m_ClearStand;
    ek::Handle<ek::GameObject> m_PauseStand;

  private:
    struct PlacedFor {
        ek::IVec3 size{0};
        ek::IVec3 minimalPoint{0};
        ek::Vec3 rootPosition{0.0f};
        bool wide = false;
        bool operator==(const PlacedFor&) const = default;
    };
    void FollowStorage();
    PlacedFor Now() const;
    BonusStandPlaces PlacesNow() const;

    PlacedFor m_placedFor;
    bool m_placed = false;
};

}  // namespace keel
