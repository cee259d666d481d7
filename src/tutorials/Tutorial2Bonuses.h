#pragma once
// The one-time introduction of the two bonuses. It is not a level: the session controller
// attaches it at the start of every play scene until it has been shown ("Tut2Bon"), and until
// then the bonus objects stay hidden. It waits in the background (game time: 2 s, then a look
// every 5 s) for the first storage piece in the warning or danger look, then freezes the game,
// flies the camera to the storage and spots that piece, flies on to the bonuses, reveals and
// grants them, and explains them in five dialogs with spots on each; the sixth tap gives the
// game back and the component goes. Taps during the camera flights are ignored.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/time/Routine.h"
#include "platform/time/TimeHold.h"
#include "tutorials/ShotFraming.h"

namespace ek {
class GameObject;
}

namespace keel {

class CBonusClear;
class CBonusPause;
class CustomCargo;
class GameManagerScript;
class TutorialPanel;
class UserControlObject;

class Tutorial2Bonuses : public ek::Component {
  public:
    enum class StepsOfTutorial : uint8_t { Step1 = 1, Step2, Step3, Step4, Step5, StepExit };

    static constexpr const char* kPhrasePrefix = "Tutorial.2bon.";
    static constexpr const char* kClearBonusName = "BonusClear";
    static constexpr const char* kPauseBonusName = "BonusPause";
    // The wait, in game time: the first look, then one look every period.
    static constexpr float kFirstLookSeconds = 2.0f;
    static constexpr float kLookPeriodSeconds = 5.0f;
    // The flights and the bonuses' growing, in real time.
    static constexpr float kFlightToStorageSeconds = 1.0f;
    static constexpr float kFlightToBonusesSeconds = 2.0f;
    static constexpr float kGrowSeconds = 1.0f;
    static constexpr float kSettleSeconds = 1.0f;
    // The camera's turns (pitch, yaw, roll in degrees) over the storage and over the bonuses.
    static inline const ek::Vec3 kStorageTurn{45.0f, 0.0f, 0.0f};
    static inline const ek::Vec3 kBonusesTurn{45.0f, -25.0f, 0.0f};

    // A rendered cube of a storage piece.
    struct RealCell {
        ek::Handle<CustomCargo> cargo;
        size_t cube = 0;
    };

    static const char* StepName(StepsOfTutorial step);
    // The dialog of a step ("Tutorial.2bon.Step1" .. "Step5").
    static std::string DialogPhrase(StepsOfTutorial step);
    // The part of a window of this size that the dialog leaves free for what is explained.
    static ScreenFrame FreeFrame(ek::IVec2 screen);

    // Hides the bonuses and starts the wait; the argument is the caller's and changes nothing.
    void Init(int32_t timeout);
    // A tap on the dialog (also the first step's entry); ignored during a flight.
    void ClickNext();
    // The first cube of a storage piece shown in the warning or danger look, in list order.
    std::optional<RealCell> CanRunTutorial() const;

    void LateUpdate() override;

    bool IsRunning() const { return m_bRunning; }
    // A camera flight (or the bonuses' growing in after it) is under way: taps are ignored.
    bool IsFlying() const { return clickPrevent; }
    // The places of the spots shown now, in the world.
    const std::vector<ek::Vec3>& SpotTargets() const { return m_SpotTargets; }
    TutorialPanel* Panel() const { return tutorialPanel.Get(); }

    StepsOfTutorial curStep = StepsOfTutorial::Step1;
    bool clickPrevent = false;
    bool bShowPanelRotation = false;
    std::optional<RealCell> realCell;
    ek::Handle<TutorialPanel> tutorialPanel;
    ek::Handle<UserControlObject> userControlObject;
    ek::Handle<CBonusClear> m_BonusClear;
    ek::Handle<CBonusPause> m_BonusPause;

  private:
    struct Shot {
        ek::Vec3 turn{0.0f};
        std::vector<ek::Vec3> points;
        float leastDepth = 0.0f;
    };

    GameManagerScript* Session() const;
    ek::Routine WaitForProblemPiece();
    void Begin();
    TutorialPanel* FindOrCreatePanel();
    void EnterStorageStep();
    void EnterBonusesStep();
    void Finish();
    void ShowStepDialog();
    void OnDialogDismissed();
    void SetMaskShown(bool shown);
    // The panel's two camera-gesture hints (zoom and turn), their loops on real time.
    void ShowCameraHints(bool shown);
    // The camera flies to the shot over `seconds` of real time, then `then` runs.
    void FlyTo(Shot shot, float seconds, std::function<void()> then);
    CameraShot Framed(const Shot& shot) const;
    void FrameForWindow();
    // Clears the spots and puts one on each target, where the camera shows it now.
    void SpotOn(std::vector<ek::Vec3> targets);
    void RedrawSpots();
    Shot StorageShot() const;
    Shot BonusesShot() const;
    std::vector<ek::GameObject*> BonusObjects() const;
    ek::GameObject* BonusView(const char* name) const;
    void GrantBonuses();

    bool m_bRunning = false;
    bool m_bCameraFlying = false;
    StepsOfTutorial m_ShownStep = StepsOfTutorial::Step1;
    std::optional<Shot> m_Shot;  // where the camera stands, framed anew for a new window shape
    ek::IVec2 m_FramedScreen{0};
    std::vector<ek::Vec3> m_SpotTargets;
    ek::TimeHold m_Freeze;
};

}  // namespace keel
