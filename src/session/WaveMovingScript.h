#pragma once
// The ship's wave motion: the wave pivot of a ship bobs and pitches in an endless 16 s loop
// whose shape follows the ship's balance (its pitch state and where the last piece pushed it).
//
// What the ship template provides: this component on the ship's wave pivot (the field's
// m_WaveSubobject), an object between the ship's root and its body, so that the waves and the
// hull's lean (turned on m_ShipBody) add up.
#include <array>
#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "playfield/ShipTilt.h"

namespace keel {

class WaveMovingScript : public ek::Component {
  public:
    using EnumForcePosition = keel::EnumForcePosition;

    struct Record {
        float value;  // height offset, or pitch in degrees
        ek::Ease ease;
    };
    static constexpr int kRecordCount = 12;
    static constexpr float kStepSeconds = 4.0f;  // four steps make one 16 s cycle
    static constexpr float kSettleSeconds = 0.5f;

    // Indexed by pitch state (middle 0, back 4, front 8) plus force position (0 .. 3).
    static const std::array<Record, kRecordCount> movingRecords;
    static const std::array<Record, kRecordCount> rotatingRecords;

    void Awake() override;

    // Goes (at once, or in 0.5 s) to the pose of state + force, then loops.
    void MakeWaveMoving(EnumOnShipPosition newShipOrientation, EnumForcePosition cargoForcePosition,
                        bool immidiate);
    void StopWaveMoving();
    bool IsWaveMoving() const { return mySequenceRotateCosine.IsActive(); }

    ek::TweenHandle mySequenceRotateCosine;  // the running wave loop

  private:
    static int32_t IndexOf(EnumOnShipPosition state, int32_t force);
    void ShowPose(int32_t index);
    void StartLoop(EnumOnShipPosition state, int32_t force);
    ek::TweenHandle m_settle;
    float m_baseHeight = 0.0f;  // the pivot's height without waves
};

}  // namespace keel
