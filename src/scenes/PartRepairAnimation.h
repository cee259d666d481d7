#pragma once
// The repair of one locomotive part, played on the part's object when the component is enabled
// (it is disabled as built). A worn part lifts off with a shake and comes back down new with a
// bounce; a fitted part drops into place from above; a few sparks fly when it settles. At the end
// the part is left repaired and the component disables itself, so enabling it again replays it.
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ek {
class GameObject;
}

namespace keel {

class PartRepairAnimation : public ek::Component {
  public:
    // Seconds from the start to the part standing repaired; the hangar waits longer than this
    // before it moves on.
    static constexpr float kDuration = 2.2f;

    void OnEnable() override;
    void Update() override;

  private:
    struct Spark {
        ek::Handle<ek::GameObject> object;
        ek::Vec3 velocity;
    };

    void Begin();
    void Step(float dt);
    void Swap();
    void Finish();
    void ThrowSparks();
    void MoveSparks(float dt);
    void ClearSparks();

    ek::Handle<ek::GameObject> m_worn, m_new;
    float m_elapsed = 0.0f;
    bool m_starting = false;
    bool m_swapped = false;
    bool m_sparked = false;
    std::vector<Spark> m_sparks;
};

}  // namespace keel
