#pragma once
// The crane of the play scene: a tower crane behind the yard whose jib reaches over the storage
// and the ship, and the two crane parts (hook and rope) that the pieces' timed steps move about
// the crane's frame.
//
// The tower only follows: its top slews so that the jib points at the crane parts, a trolley
// runs above each part and the ropes reach up to the trolleys. The top sways in the wind.
//
// What shows of a crane part is drawn apart from it: the parts turn with the pieces they hold
// (their timed steps say so), the hook on the screen does not. One hook shows, the part's that
// holds a piece (or held the last one): it hangs upright, on top of a piece it holds and where
// its part is otherwise, its cables straight up to its trolley.
#include <array>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"
#include "session/CraneElement.h"

namespace keel {

class CraneRig : public ek::Component {
  public:
    // Where the tower stands (the crane's frame) and the underside of the trolleys, where the
    // ropes end.
    static constexpr float kTowerX = -1.5f;
    static constexpr float kTowerZ = 17.0f;
    static constexpr float kTrolleyUnderside = 15.4f;
    static constexpr float kTrolleyHeight = 0.5f;
    static constexpr float kTrolleyTop = kTrolleyUnderside + kTrolleyHeight;

    struct Trolley {
        ek::Handle<ek::GameObject> trolley;
        ek::Handle<CraneElement> part;
        ek::Handle<ek::GameObject> cable;  // a unit-long rope, scaled to reach the trolley
        ek::Handle<ek::GameObject> hook;   // the hook and spreader seen for the part
    };

    void LateUpdate() override;

    ek::Handle<ek::GameObject> m_Top;  // slews about the tower
    std::array<Trolley, 2> m_Trolleys;

  private:
    // The slewing angle (degrees about y) that points the jib at the parts in use.
    float TargetAngle(float current) const;
    void FollowPart(Trolley& trolley, bool shown);
    // Which part's hook shows: the one holding a piece, else the last that held one.
    size_t ShownPart();

    size_t m_shownPart = 0;
};

struct CraneParts {
    CraneElement* lifting = nullptr;
    CraneElement* turning = nullptr;
};

// Builds the two crane parts in the crane's frame and the tower crane behind the yard.
CraneParts BuildCrane(ek::GameObject& craneFrame, ek::GameObject& world);

}  // namespace keel
