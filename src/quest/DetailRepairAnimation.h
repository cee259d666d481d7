#pragma once
// The repair of one part on the locomotive model, played once when it is added to the part's
// object: a part that is added ("Add") grows into its place; a worn part ("bad") shrinks away
// while its new look ("good") grows in. It takes the 2.4 s of game time a repair lasts.
#include "platform/scene/Component.h"

namespace keel {

class DetailRepairAnimation : public ek::Component {
  public:
    static constexpr float kShrinkSeconds = 0.8f;
    static constexpr float kGrowSeconds = 1.2f;
    static constexpr float kGrowDelay = 0.6f;
    static constexpr float kHop = 0.25f;

    void Start() override;
};

}  // namespace keel
