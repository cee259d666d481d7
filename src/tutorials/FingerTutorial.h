#pragma once
// The pointing hand of the hint panels: it shows the gesture an action step waits for (a tap,
// a double tap, a drag with the piece's shadow snapping ahead cell by cell, a swipe). Every
// demonstration is an endless loop on real time, so it keeps playing while the game is frozen;
// a new one replaces the one running. When the player's last input came from the mouse the
// hand becomes a mouse pointer with a click ring, making the same moves.
#include <string>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/tween/Tween.h"

namespace ek {
class GameObject;
class Image;
class RectTransform;
class Sequence;
class SvgImage;
}  // namespace ek

namespace keel {

// Where a shadow picture that follows a dragged picture in cell-sized jumps stands once the
// driving value has moved from `previousDrive` to `drive`: it jumps a whole `step` ahead as
// soon as the drive comes within 40 of the next cell, and takes the drive itself at the end or
// when the drive goes back below it.
float ShadowJumpX(float shadowX, float previousDrive, float drive, float step, float endX);
// The same on a two-dimensional path: past the x threshold, at the end or gone back in x, the
// shadow jumps to the drive's position.
ek::Vec2 ShadowJump2D(ek::Vec2 shadow, ek::Vec2 drive, float step, ek::Vec2 end);

class FingerTutorial : public ek::Component {
  public:
    static constexpr const char* kHandPicture = "Tutorial/finger";
    static constexpr const char* kMousePicture = "Tutorial/mouse";
    static inline const ek::Vec2 kRestPosition{0.0f, -10.0f};
    static inline const ek::Vec2 kRestSize{100.0f, 155.0f};
    static inline const ek::Vec2 kPressedSize{100.0f, 120.0f};
    static constexpr float kCircleSize = 90.0f;

    // A drag of a picture with its shadow: the pointer goes from `start` to `grab`, presses,
    // and carries `dragged` to `draggedEnd` (the pointer ending at `fingerEnd`) while `shadow`
    // follows from `shadowStart` to `shadowEnd` in jumps of `step`.
    struct Drag {
        ek::Vec2 start{0.0f};
        ek::Vec2 grab{0.0f};
        ek::RectTransform* dragged = nullptr;
        ek::Vec2 draggedStart{0.0f};
        ek::Vec2 draggedEnd{0.0f};
        ek::Vec2 fingerEnd{0.0f};
        ek::RectTransform* shadow = nullptr;
        ek::Vec2 shadowStart{0.0f};
        ek::Vec2 shadowEnd{0.0f};
        float step = 100.0f;
    };

    // Builds the pointer (hidden, at rest) as the child `name` of `parent`.
    static FingerTutorial& Create(ek::GameObject& parent, const std::string& name = "Finger");

    // ---- the basic moves, each a short animation to place in a loop ----
    // Presses: up by 30 over 0.5 s, squeezing and filling the circle from 0.2 s on. With
    // `bNeedLoop` it waits `sleep` and plays back, so the finger lifts again (a tap).
    ek::Tween& PressFinger(float sleep, bool bNeedLoop);
    // Lifts: down by 10 over 0.5 s, the finger long again and the circle empty from 0.2 s on.
    ek::Tween& UnPressFinger();
    // The pointer itself to `position` over `seconds`.
    ek::Tween& MoveTo(ek::Vec2 position, float seconds);
    // A driving value carrying `drag.shadow` along its path in jumps, over `seconds`
    // (`horizontal`: the one-axis rule, else the two-dimensional one).
    ek::Tween& DriveShadow(const Drag& drag, float seconds, bool horizontal);
    // Hidden at (0, -10), long, the circle empty.
    void ReturnToInitState();
    // Finishes the running demonstration at once, forgets it and returns to rest.
    void StopStep();
    void SetShown(bool shown);
    bool IsShown() const;
    bool IsRunning() const { return seq_step.IsActive(); }
    // The pointer is the mouse pointer rather than the hand.
    bool ShowsMouse() const { return m_bMouse; }

    // ---- the demonstrations; each replaces the one running and loops until stopped ----
    void NewMoveToPosAndClick(ek::Vec2 p1, ek::Vec2 p2);
    void NewMoveToPosAndDoubleClick(ek::Vec2 p1, ek::Vec2 p2);
    void NewMoveAll(ek::Vec2 p1, ek::Vec2 p2, float pos3X, ek::RectTransform& shadowObj,
                    float shadowObjInitXPos, ek::RectTransform& Obj, float ObjInitXPos, float step);
    void NewLeftRight(ek::Vec2 p1, ek::Vec2 p2, ek::Vec2 p3);
    void NewSecondStep1(ek::Vec2 p1, ek::Vec2 p2, ek::GameObject& cargoOnly,
                        ek::GameObject& cargoWithCrane, ek::Vec2 p3);
    // A two-dimensional drag, then a press on the lay-down button at `posButtonDown`.
    void NewSecondStep2(const Drag& drag, ek::GameObject& layDownButton, ek::Vec2 posButtonDown);
    void NewSecondStep3(ek::Vec2 p1, ek::Vec2 p2, ek::GameObject& cargoOnly,
                        ek::GameObject& allCargos, ek::GameObject& cargoWithCrane,
                        ek::GameObject& cargoWithCraneRotated,
                        ek::GameObject& cargoWithCraneVerticalRotated, ek::Vec2 p3, ek::Vec2 p4);

    // A fresh loop owned by this pointer, for the demonstrations and a panel's own loop.
    ek::Sequence& NewLoop();
    // The hand or the mouse pointer, as the player's last input came.
    void ChoosePicture();

    ek::Handle<ek::RectTransform> finger;
    ek::Handle<ek::Image> circle;
    ek::Handle<ek::RectTransform> thisRectTransform;
    ek::TweenHandle seq_step;

  private:
    // Stops the running loop, hides the pointer and puts it at `p1`.
    void Begin(ek::Vec2 p1, bool shown);
    void AppendShow(ek::Sequence& loop, bool shown);
    void AppendTap(ek::Sequence& loop);
    void Play(ek::Sequence& loop);

    ek::Handle<ek::SvgImage> m_Picture;
    ek::Vec2 m_Drive{0.0f};
    bool m_bMouse = false;
};

}  // namespace keel
