#pragma once
// What the hangar's locomotives are made of: parts that exist in two looks (worn and rusty as
// they stand in the hangar, freshly painted and shining once repaired) or that are fitted on
// repair, and the wheels, rails and fittings both engines share.
#include <functional>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/MeshFactory.h"

namespace ek {
class GameObject;
}

namespace keel::loco {

enum class Finish { New, Worn };

// The colours of one finish: every shape names the colour it has when new, and a worn part shows
// it faded towards rust.
class Paint {
  public:
    explicit Paint(Finish finish) : m_finish(finish) {}
    ek::Color operator()(const ek::Color& fresh) const;
    bool Worn() const { return m_finish == Finish::Worn; }

  private:
    Finish m_finish;
};

// Builds one part's geometry in the locomotive's own frame (rails along x at y = 0, front +x).
using PartShape = std::function<void(ek::MeshBuilder&, const Paint&)>;

// A locomotive being built: its root and where its own frame sits in the root (so the engine
// stands centred over the root's origin).
struct Locomotive {
    ek::GameObject& root;
    ek::Vec3 offset{0.0f};
};

// A part with children "bad" (worn, shown as built) and "good" (new, hidden as built). The part's
// object stands at the middle of the part.
ek::GameObject& RepairablePart(Locomotive& loco, const char* name, const PartShape& shape);
// A part that is fitted on repair: its child "Add" is hidden as built.
ek::GameObject& FittedPart(Locomotive& loco, const char* name, const PartShape& shape);

// A spoked wheel turning about z, standing on the rail: tyre, rim, spokes, hub; its outer face
// towards `outward` (+1 or -1 in z).
void SpokedWheel(ek::MeshBuilder& b, const ek::Vec3& centre, float radius, float outward,
                 int spokes, const ek::Color& paint, const ek::Color& tyre);
// A solid disc wheel for tenders and bogies.
void DiscWheel(ek::MeshBuilder& b, const ek::Vec3& centre, float radius, float outward,
               const ek::Color& paint, const ek::Color& tyre);
// A pair of wheels on their axle, at the gauge of the hangar's rails.
inline constexpr float kWheelZ = 0.72f;  // middle of a wheel's tread across the track
inline constexpr float kWheelWidth = 0.14f;

// A handrail along the points, on short stanchions every `step` metres down to `footY`.
void Handrail(ek::MeshBuilder& b, const ek::Vec3& from, const ek::Vec3& to, float footY, float step,
              const ek::Color& color);

}  // namespace keel::loco
