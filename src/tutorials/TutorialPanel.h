#pragma once
// The screen layer of a guided level: the dialog (the dimmed, spotlit screen with the engine
// driver and his line, dismissed by a click, a tap, Enter or Space), the hint line and the two
// hint panels that say and show what to do during an action step while play goes on below
// them, the green target footprint on the ship and the two camera-gesture hints. Everything
// but the dialog is built hidden for the level's driver to show. The dialog is a screen of the
// play scene's stack: while it is open the game is frozen and play takes no input. The back key
// opens the pause screen over it; when the pause closes the same dialog is back, its step
// untouched.
#include <functional>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/tween/Tween.h"
#include "tutorials/SpotlightMask.h"

namespace ek {
class GameObject;
class LocalizedText;
class RectTransform;
class ScreenTexture;
}  // namespace ek

namespace keel {

class ShadowGreenTutorial;
class TutorialCameraRotate;
class TutorialCameraZoom;
class tutorialPanelStepSelectCargo;
class tutorialPanelStepSelectCargoSecond;

class TutorialPanel : public ek::Component {
  public:
    static constexpr const char* kObjectName = "TutorialPanel";
    static constexpr const char* kCharacterPicture = "questImages/Henry";
    static constexpr const char* kContinuePhrase = "Tutorial.continue";
    // The engine driver slides in from the left at the first dialog.
    static constexpr float kCharacterFromX = -400.0f;
    static constexpr float kCharacterX = 230.0f;
    static constexpr float kCharacterSlideSeconds = 1.0f;
    static constexpr float kTallHintScale = 1.4f;
    static constexpr float kWideHintScale = 0.85f;

    // Builds the panel under the play canvas, every part hidden; the green footprint goes
    // into the canvas's scene.
    static TutorialPanel& Create(ek::GameObject& canvasObject);

    // Shows the dialog with the phrase; `onDismiss` runs once when the player dismisses it.
    void ShowDialog(const std::string& phrase, std::function<void()> onDismiss);
    bool IsDialogShown() const;
    // Dismisses the dialog shown (what a click, a tap or Enter does); nothing while the pause
    // screen covers it.
    void Dismiss();
    // The back key: the dialog steps aside for the pause screen until that closes.
    void YieldToPause();
    bool IsBehindPause() const { return m_bBehindPause; }

    // The hint line of an action step; "" hides it.
    void ShowHint(const std::string& phrase);
    std::string HintPhrase() const;
    std::string DialogPhrase() const;

    // Spots in screen pixels (origin bottom-left), shown with the next dialog.
    void DrawCircle(ek::Vec2 point, bool isBig);
    void DrawCircle(ek::Vec2 point, SpotlightMask::SpotKind kind);
    void ClearAllCircles();
    const SpotlightMask& Mask() const { return m_Mask; }

    // The parts the driver shows and hides.
    tutorialPanelStepSelectCargo& HintPanel1();
    tutorialPanelStepSelectCargoSecond& HintPanel2();
    ShadowGreenTutorial& GreenShadow();
    TutorialCameraZoom& CameraZoom();
    TutorialCameraRotate& CameraRotate();
    // Shows hint panel 1 or 2, or none (0); the one hidden stops its demonstration.
    void ShowHintPanel(int which);

    void Update() override;
    void OnDestroy() override;

    ek::Handle<ek::GameObject> tutorialPanel;
    ek::Handle<ek::ScreenTexture> tutorialMask;
    ek::Handle<ek::LocalizedText> tutorialText;
    ek::Handle<ek::GameObject> imgHenry;
    ek::Handle<ek::GameObject> panelHintTutorial;
    ek::Handle<ek::LocalizedText> hintText;

  private:
    void OpenDialogScreen();
    void ReturnFromPause();
    void SlideCharacterIn();
    void FitHintPanels();
    // Enter or Space went down this frame.
    bool ContinueKeyWentDown();

    ek::Handle<tutorialPanelStepSelectCargo> m_HintPanel1;
    ek::Handle<tutorialPanelStepSelectCargoSecond> m_HintPanel2;
    ek::Handle<ShadowGreenTutorial> m_GreenShadow;
    ek::Handle<TutorialCameraZoom> m_CameraZoom;
    ek::Handle<TutorialCameraRotate> m_CameraRotate;
    bool m_bDialogUp = false;
    bool m_bBehindPause = false;
    bool m_bCharacterShown = false;
    bool m_bContinueKeyHeld = false;
    SpotlightMask m_Mask;
    ek::IVec2 m_MaskScreen{0};
    ek::IVec2 m_HintScreen{0};
    std::function<void()> m_OnDismiss;
};

}  // namespace keel
