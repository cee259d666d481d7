#pragma once
// The screen layer of a guided level: the dialog (the dimmed, spotlit screen with the engine
// driver and his line, dismissed by a click, a tap, Enter or Space) and the hint panel that says
// what to do during an action step while play goes on below it. The dialog is a screen of the
// play scene's stack: while it is open the game is frozen and play takes no input, and the back
// key is swallowed so that the step is never broken half-way.
#include <functional>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "tutorials/SpotlightMask.h"

namespace ek {
class GameObject;
class LocalizedText;
class RectTransform;
class ScreenTexture;
}  // namespace ek

namespace keel {

class TutorialPanel : public ek::Component {
  public:
    static constexpr const char* kObjectName = "TutorialPanel";
    static constexpr const char* kCharacterPicture = "questImages/Henry";
    static constexpr const char* kContinuePhrase = "Tutorial.continue";

    // Builds the panel (hidden) and the hint panel under the play canvas.
    static TutorialPanel& Create(ek::GameObject& canvasObject);

    // Shows the dialog with the phrase; `onDismiss` runs once when the player dismisses it.
    void ShowDialog(const std::string& phrase, std::function<void()> onDismiss);
    bool IsDialogShown() const;
    // Dismisses the dialog shown (what a click, a tap or Enter does).
    void Dismiss();

    // The hint line of an action step; "" hides it.
    void ShowHint(const std::string& phrase);
    std::string HintPhrase() const;
    std::string DialogPhrase() const;

    // Spots in screen pixels (origin bottom-left), shown with the next dialog.
    void DrawCircle(ek::Vec2 point, bool isBig);
    void DrawCircle(ek::Vec2 point, SpotlightMask::SpotKind kind);
    void ClearAllCircles();
    const SpotlightMask& Mask() const { return m_Mask; }

    void Update() override;

    ek::Handle<ek::GameObject> tutorialPanel;
    ek::Handle<ek::ScreenTexture> tutorialMask;
    ek::Handle<ek::LocalizedText> tutorialText;
    ek::Handle<ek::GameObject> imgHenry;
    ek::Handle<ek::GameObject> panelHintTutorial;
    ek::Handle<ek::LocalizedText> hintText;

  private:
    SpotlightMask m_Mask;
    ek::IVec2 m_MaskScreen{0};
    std::function<void()> m_OnDismiss;
};

}  // namespace keel
