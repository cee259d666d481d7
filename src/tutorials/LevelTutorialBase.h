#pragma once
// What the two guided first levels (the logic one and the arcade one) share. Both play the same
// fixed scene (a small storage, two ships one after the other, four identical pieces) as a line
// of steps: dialog steps, in which the engine driver explains one thing over the dimmed screen
// with spots on what he speaks of, and action steps, in which the player must pick one piece,
// turn it as asked and lay it on one cell while the rotation panel refuses everything else.
// The four action steps, the dialog and its dismissal, the start-up and the spots live here; a
// tutorial says which step comes when and how it ends.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "levels/ILevel.h"
#include "platform/core/Event.h"
#include "platform/scene/Handle.h"
#include "run/CurrentLevelInfo.h"

namespace keel {

class CustomCargo;
class TutorialPanel;

class LevelTutorialBase : public ILevel {
  public:
    static constexpr const char* kCaptionPhrase = "LevelViewTutorial";
    static constexpr float kFirstStepDelay = 2.0f;
    static constexpr float kSecondShipDelay = 7.0f;
    static constexpr float kFinishDelay = 2.0f;
    static inline const ek::IVec3 m_PosFirstCargo{2, 4, 0};
    static inline const ek::IVec3 m_PosSecondCargo{4, 4, 3};
    static inline const ek::IVec3 m_PosThirdCargo{3, 4, 1};
    static inline const ek::IVec3 m_PosFourthCargo{3, 4, 2};
    // The hint panels: the first ship's and the second ship's.
    enum class HintPanel : uint8_t { first = 1, second = 2 };

    // The step entries the two tutorials share.
    enum class TwinStep : uint8_t {
        dialog,
        cameraDialog,     // with the camera-gesture hints
        pieceDialog,      // the storage's piece spotted
        firstCargo,       // pick and place
        tiltDialog,       // the tilt indicators spotted
        newPieceDialog,   // a new storage piece, spotted
        secondCargo,      // a half turn
        clearDialog,      // no spots
        thirdCargo,       // stood upright
        lastPieceDialog,  // the second ship's second piece arrives
        fourthCargo,      // a half turn, then upright
    };

    ~LevelTutorialBase() override;

    std::map<std::string, int32_t> GetPrePoolInfo() override;
    // Binds the session's piece hooks and the stage start (which locks the storage's piece),
    // then starts the tutorial.
    void Init(GameManagerScript& gameManager) final;
    void ConfigStorageAccordingStage(CustomField& storage, bool withAnimation) override;
    void OnEverythingInitedNeedStart() override {}
    ek::IVec2 GetMaximumSizeStorage() override { return {0, 0}; }
    void AppendCargoWhenStorageIsEmpty() override {}
    void NotifyLevelStart(bool) override {}

    // Enters the current step.
    virtual void OnStartStep() = 0;
    // The player dismissed a dialog: the last one ends the tutorial; the step moves on by one
    // (past the last: a step with no entry) and, after a dialog step, is entered at once.
    void ClickNext();

    // The state the hint panel shows (0: none).
    int32_t HintState(HintPanel panel) const;
    // The line of the hint panel shown, else of the hint line; "" when there is none.
    std::string ShownHint() const;

    // ---- what each tutorial says about itself ----
    virtual uint8_t StepNumber() const = 0;
    // The step whose dismissal ends the tutorial.
    virtual uint8_t LastStep() const = 0;
    virtual const char* StepName(uint8_t step) const = 0;

    bool immideatelyRunOnStartStep = false;
    ek::Handle<TutorialPanel> tutorialPanel;

  protected:
    using CargoHandler = std::function<void(CustomCargo&)>;

    virtual void SetStepNumber(uint8_t step) = 0;
    // "Tutorial1logic." or "Tutorial1arcade.": the dialogs' and the first ship's hints'.
    virtual const char* PhrasePrefix() const = 0;
    // Marks the tutorial passed in the progress record, counts its start and readies the
    // tutorial's own parts of the play screen.
    virtual void MarkStarted() = 0;
    virtual void Finish() = 0;

    // The storage record: (3, 7, 3) with one piece; the ship record of the given size, empty.
    static std::vector<OneFieldInfo> FieldRecords(const ek::IVec3& shipSize);

    // Enters a shared step; an action step leads on to the step after it.
    void EnterTwinStep(TwinStep step);
    // Whether the last piece's step enters the next step at once, else after the finish delay.
    virtual bool LastPieceLeadsOnAtOnce() const = 0;

    // ---- steps ----
    void ShowDialog();
    void ScheduleStep(float delay);
    // Moves to `next` and enters it at once or after the finish delay.
    void Advance(uint8_t next, bool atOnce);
    // The level goes on into a next level; `chooseNext` sets the level record it opens.
    void FinishIntoNextLevel(const char* phrase, const std::function<void()>& chooseNext);

    // ---- the screen ----
    void ShowCameraHints(bool shown);
    void SpotStoragePiece();
    void SpotScreenElement(const char* path, bool isBig);
    void SpotTiltIndicators();
    void ClearSpots();
    // Shows the hint panel at a state with its phrase (nothing new when it shows that state).
    void Hint(HintPanel panel, int32_t state, const std::string& phrase);
    // Changes the second panel's line only.
    void HintText(HintPanel panel, const std::string& phrase);
    void HideHints();
    // Shows a line with no panel (what the arcade asks while a ship is to be sent).
    void HintLine(const std::string& phrase);
    // The green target on the current ship's grid at `local` (field coordinates), turned by
    // `rotation`; `upright` 1 or 2: the footprint of a piece stood upright either way.
    void ShowGreenShadow(const ek::Vec3& local, const ek::Mat4& rotation, int upright);
    void HideGreenShadow();
    ek::Vec3 ShipLocal(const ek::IVec3& cell, int32_t dz = 0) const;

    // ---- the play ----
    void SetHooks(CargoHandler select, CargoHandler rotate, CargoHandler moved, CargoHandler put);
    void SetStageStart(std::function<void()> callback);
    void BlockButtons(uint8_t hidden, uint8_t blocked);
    void BlockAlso(uint8_t flags);
    void Unblock(uint8_t flags);
    void LockStoragePiece(bool locked);
    void LockShipPiece(size_t index);
    void BringStoragePiece();
    bool Near(const CustomCargo& cargo, const ek::Mat4& target) const;
    std::string FirstHint(int n) const;
    std::string SecondHint(int n) const;

    GameManagerScript* m_gameManager = nullptr;
    ek::Mat4 targetMatrix{1.0f}, targetMatrix2{1.0f}, targetMatrix3{1.0f}, targetMatrix4{1.0f};
    bool bWaitMatrix3 = false;

  private:
    void Start();
    // The action steps: each leads on to `next` once its piece is laid on its cell.
    void EnterFirstCargo(uint8_t next);
    void EnterSecondCargo(uint8_t next);
    void EnterThirdCargo(uint8_t next);
    void EnterFourthCargo(uint8_t next, bool atOnce);

    CargoHandler m_Select, m_Rotate, m_Moved, m_Put;
    std::function<void()> m_StageStart;
    std::vector<ek::Subscription> m_Subscriptions;
};

}  // namespace keel
