#pragma once
// How the play scene shows a piece's timed steps: the crane hook that comes down and lifts the
// piece, the body's quarter turns with the second crane part for the upside-down turn, the
// drop, the settling after the landing, and the rotation panel around them. The piece reports
// each step and decides what it changes; this animates it and calls the piece's next stage
// when each stage is over (see PlayfieldSession.h). The sequences are owned by the piece: if
// the piece goes, its steps go with it, callbacks and all.
#include <cstdint>

#include "platform/core/Math.h"

namespace ek {
class Sequence;
}

namespace keel {

class CustomCargo;
class GameManagerScript;

class CargoChoreography {
  public:
    static constexpr float kHorizontalTurnSeconds = 0.5f;
    static constexpr float kUpsideDownStageSeconds = 0.5f;  // each of the three stages
    static constexpr float kHookDownSeconds = 0.5f;
    static constexpr float kRiseSeconds = 0.5f;
    static constexpr float kDropSeconds = 0.5f;
    static constexpr float kSettleSeconds = 0.2f;

    explicit CargoChoreography(GameManagerScript& session) : m_session(session) {}

    // The hook comes down over the piece (0.5 s); the piece rises to its carrying layer with it
    // (0.5 s); then the panel shows at the piece and the select event is raised.
    void Lift(CustomCargo& cargo, int32_t columnHeight);
    // 0.5 s for a horizontal turn; 1.5 s for the upside-down turn with both crane parts.
    void Turn(CustomCargo& cargo, bool upsideDown, float turningCraneReach);
    // The fall toward target (0.5 s) that the landing stops on the way.
    void Drop(CustomCargo& cargo, const ek::Vec3& target);
    // The piece settles onto its field (0.2 s) and the hook lets go and rises away (0.5 s).
    void Land(CustomCargo& cargo);

  private:
    ek::Sequence& NewStep(CustomCargo& cargo) const;
    void AttachToCrane(CustomCargo& cargo, int32_t columnHeight);
    void FinishLift(CustomCargo& cargo);
    void StartHorizontalTurn(CustomCargo& cargo);
    void StartUpsideDownTurn(CustomCargo& cargo, float turningCraneReach);
    void FinishTurn(CustomCargo& cargo, bool cranesChangeRoles);
    // The piece's height in the crane frame.
    float HeightInCraneFrame(const CustomCargo& cargo) const;

    GameManagerScript& m_session;
};

}  // namespace keel
