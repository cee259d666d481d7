#pragma once
// Where a camera stands to show a few things whole: the bonus tutorial's camera flights frame
// the storage and then the two bonuses in the part of the window that its dialog leaves free,
// at whatever shape the window has.
#include <vector>

#include "platform/core/Math.h"

namespace keel {

// A part of the screen as fractions of its width and height, origin bottom-left.
struct ScreenFrame {
    ek::Vec2 low{0.0f};
    ek::Vec2 high{1.0f};
};

struct CameraShot {
    ek::Vec3 position{0.0f};
    ek::Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// The position of a camera turned `rotation` that shows every point inside `frame` as large as
// it can, standing no nearer than `leastDepth` (along its view) to any of them. `halfExtents`:
// half the view's width and height at distance 1. Without points: the origin.
ek::Vec3 FramePoints(const ek::Quat& rotation, const std::vector<ek::Vec3>& points,
                     ek::Vec2 halfExtents, const ScreenFrame& frame, float leastDepth);

}  // namespace keel
