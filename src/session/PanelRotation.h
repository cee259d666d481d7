#pragma once
// The rotation panel: while a piece is carried it floats at the piece on the screen with four
// buttons (turn clockwise, turn anticlockwise, turn upside down, lay down) and an error line
// naming why the piece cannot be laid where it is.
//
// Which buttons are shown follows the carried piece (m_ProtectDirection); which are usable
// follows the tutorials' block, the waiting state held while a turn runs and, for the lay-down
// button, the last shadow projection.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/SvgPicture.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "playfield/Protection.h"
#include "style/Palette.h"

namespace ek {
class Button;
class Camera;
class GameObject;
class Image;
class LocalizedText;
class RectTransform;
}  // namespace ek

namespace keel {

class CustomCargo;
class GameManagerScript;

class PanelRotation : public ek::Component {
  public:
    // Bit flags for blocking and hiding buttons.
    using FlagsButtons = keel::FlagsButtons;

    // A usable button's picture (68/255 grey, opaque) and an unusable one's (half transparent).
    static inline const ek::Color s_active = palette::kRotationButton;
    static inline const ek::Color s_passsive = palette::kRotationButtonUnusable;

    // The buttons' pictures under the pictures folder.
    static constexpr const char* kPictureRotateClock = "icons/turn-right";
    static constexpr const char* kPictureRotateNotClock = "icons/turn-left";
    static constexpr const char* kPictureRotateUpsideDown = "icons/onto-side";
    static constexpr const char* kPictureLayDown = "icons/lay-down";
    static constexpr const char* kPictureLayDownRefused = "icons/lay-down-refused";
    // A round button's diameter and the space round it, in canvas units.
    static constexpr float kButtonDiameter = 104.0f;
    static constexpr float kButtonGap = 18.0f;

    // Builds the panel (hidden) under a canvas object, its buttons calling gameManager's
    // commands. Its pivot is placed at the carried piece's screen point.
    static PanelRotation& Create(ek::GameObject& canvasObject, GameManagerScript& gameManager);

    // The lay-down picture shows whether the piece may be laid; immidiate also sets the
    // button's usability, otherwise that follows when the waiting state ends.
    void ActualLayDownButton(bool allow, bool immidiate);
    // While a turn runs every button is unusable.
    void SetWaitingState(bool waiting);
    void SetBlockedButton(uint8_t b);
    void AppendBlockedButton(uint8_t b);
    void RemoveBlockedButton(uint8_t b);
    // Hides the buttons whose bits are set (FlagsButtons).
    void SetVisibilityButton(uint8_t invisibleButtons);
    // The error line shows the phrase of that name; "" clears it.
    void SetErrorText(const std::string& szErrorCode);

    void Show(bool shown);
    bool IsShown() const;
    // Puts the panel's pivot at a screen point (pixels, origin bottom-left).
    void PlaceAtScreenPoint(const ek::Vec2& screenPx);
    // Pivot at the piece, the buttons round its outline on the screen clear of its shadow
    // cells and inside the window, the error plate at the top of the screen.
    void FollowPiece(const ek::Camera& camera, const CustomCargo& cargo);

    bool LayDownPictureAllows() const { return m_bLayDownPictureAllows; }
    bool IsWaiting() const { return m_bWaiting; }

    std::shared_ptr<const ek::SvgPicture> m_SpriteAllowLayDown;
    std::shared_ptr<const ek::SvgPicture> m_SpriteNOTAllowLayDown;
    ek::Handle<ek::Button> m_ButtonLayDown;
    ek::Handle<ek::Image> m_ImageLayDown;
    ek::Handle<ek::Button> m_ButtonRotateClock;
    ek::Handle<ek::Image> m_ImageRotateClock;
    ek::Handle<ek::Button> m_ButtonRotateNotClock;
    ek::Handle<ek::Image> m_ImageRotateNotClock;
    ek::Handle<ek::Button> m_ButtonRotateUpsidedown;
    ek::Handle<ek::Image> m_ImageRotateUpsidedown;
    ek::Handle<ek::LocalizedText> m_ErrorText;  // the error line
    ek::Handle<ek::Image> m_ErrorPlate;         // its backing, shown while it says something
    // Screen controls the buttons keep off as well (the level caption, the tilt icon, the gauge).
    std::vector<ek::Handle<ek::RectTransform>> m_KeepClear;
    uint8_t m_globalBlockedButtons = 0;      // FlagsButtons blocked by the tutorials
    bool m_LayDownButtonInteracible = true;  // the last projection allows laying down

  private:
    static void SetUsable(ek::Button* button, ek::Image* picture, bool usable);
    bool Blocked(uint8_t flag) const { return (m_globalBlockedButtons & flag) != 0; }
    float CanvasScale() const;
    bool IsButtonHeld() const;
    // Moves a child so that its centre lands on a screen point, the panel's pivot at pivotPx.
    void CentreChildAt(ek::GameObject& child, const ek::Vec2& screenPx,
                       const ek::Vec2& pivotPx) const;
    bool m_bLayDownPictureAllows = true;
    bool m_bWaiting = false;
    int m_iArrangement = -1;  // the button arrangement last chosen
};

}  // namespace keel
