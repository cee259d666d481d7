#pragma once
// What the autoplay bot sees of the play screen: where the pieces, the cells and the buttons
// are on the screen (through the play camera's projection and the screen controls' rects),
// what a finger at a point would touch, and which points are safe for a drag (away from the
// edge where the camera drifts) or free for a camera pan (on nothing that reacts).
#include <optional>
#include <vector>

#include "platform/core/Math.h"

namespace ek {
class Button;
class Camera;
class Engine;
class GameObject;
class Scene;
}  // namespace ek

namespace keel {

class CustomCargo;

class BotEyes {
  public:
    // How far from the screen's sides (a fraction of its size) the dragging finger stays: a
    // little more than the band where the camera drifts while a piece is dragged.
    static constexpr float kDragMargin = 0.17f;
    // Pixels kept clear of the screen's sides for any touch.
    static constexpr float kEdgePixels = 12.0f;

    explicit BotEyes(ek::Engine& engine);

    ek::Scene& Scene() const;
    // The play camera (the session's, else the scene's main camera), or nullptr.
    ek::Camera* Camera() const;
    ek::Vec2 ScreenSize() const;
    ek::Vec2 ScreenCentre() const { return ScreenSize() * 0.5f; }

    // The screen point of a world point; nothing behind the camera.
    std::optional<ek::Vec2> ScreenOf(const ek::Vec3& world) const;
    // Where the view through a screen point meets the horizontal plane y = height.
    std::optional<ek::Vec3> OnPlane(ek::Vec2 screen, float height) const;
    bool OnScreen(ek::Vec2 p) const;
    bool InDragZone(ek::Vec2 p) const;

    // The piece a finger at `p` would touch: a cube of it, or (shadow true) one of its shadow
    // cells; nullptr for anything else. `shadow` tells which was hit.
    CustomCargo* PieceUnder(ek::Vec2 p, bool* shadow = nullptr) const;
    // The topmost screen control under `p`, or nullptr.
    ek::GameObject* ControlUnder(ek::Vec2 p) const;

    // Where on the screen a finger may touch `cargo` itself: to lift it, a point on its cube
    // nearest the camera (the least likely to be hidden); to drag it (dragZone), the lowest
    // point on the screen inside the drag zone, which leaves the finger the most room upwards.
    std::optional<ek::Vec2> AimAtPiece(const CustomCargo& cargo, bool dragZone) const;
    // The lowest point on the screen of the piece's shadow cells (inside the drag zone).
    std::optional<ek::Vec2> AimAtShadow(const CustomCargo& cargo, bool dragZone) const;
    // A point on the screen where a tap reaches the bonus object `bonus` (its stand, icon or
    // mark) and not a screen control over it; nothing when none is seen.
    std::optional<ek::Vec2> AimAtBonus(const ek::GameObject& bonus) const;
    // A point inside the on-screen part of a usable button where a tap reaches that button;
    // nothing when it is hidden, unusable, covered or off the screen.
    std::optional<ek::Vec2> AimAtButton(const ek::Button& button) const;

    // Screen points on nothing that reacts to a finger (no piece, shadow, bonus or control),
    // nearest the centre first: where a camera pan may start.
    std::vector<ek::Vec2> FreePoints() const;

  private:
    // Screen points on a box (its centre and its faces towards the camera), for aiming.
    std::vector<ek::Vec2> PointsOnBox(const ek::GameObject& object, const ek::Vec3& centre,
                                      float halfSize) const;

    ek::Engine& engine_;
};

}  // namespace keel
