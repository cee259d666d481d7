#pragma once
// What a ship's load looks like after a weight and balance update.
#include <cstdint>

#include "platform/core/Math.h"

namespace keel {

// The ship's pitch state for the wave motion (CustomField::EnumOnShipPosition).
enum class EnumOnShipPosition : int32_t { middle = 0, back = 4, front = 8 };

// Where the acting piece pushes the ship (WaveMovingScript::EnumForcePosition).
enum class EnumForcePosition : int32_t {
    frontUp = 0,
    middleFrontToDown = 1,
    frontDown = 2,
    middleFrontToUp = 3,
};

struct ShipTilt {
    ek::Vec2 balance{0.0f};  // offset of the load's centre from the deck's middle, -1 .. 1
    float pitch = 0.0f;      // degrees, from the balance along z
    float roll = 0.0f;       // degrees, from the balance across x
    EnumOnShipPosition pitchState = EnumOnShipPosition::middle;
    EnumForcePosition force = EnumForcePosition::middleFrontToDown;
    ek::Vec3 bodyEulerDegrees{0.0f};  // the hull's lean: (pitch, 0, -roll), clamped to -6 .. 5
    bool isAligned = true;
    int32_t weight = 0;
    float loadPercent = 0.0f;  // weight * 100 / weight limit
    int32_t price = 0;         // the ship's value now
};

}  // namespace keel
