#pragma once
// The guided first arcade level. A fixed scene (a small storage, two ships one after the other,
// four identical pieces) is played as a line of steps: dialog steps, in which the engine driver
// explains one thing over the dimmed screen with spots on what he speaks of, and action steps,
// in which the player must pick one piece, turn it as asked and lay it on one cell while the
// rotation panel refuses everything else. The player sends both ships himself with the
// send-ship button; the end leads into the first arcade level.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "levels/ILevel.h"
#include "platform/core/Event.h"
#include "platform/scene/Handle.h"

namespace keel {

class CustomCargo;
class SendShipControl;
class TutorialPanel;

class LevelTutorialArcade : public ILevel {
  public:
    enum class StepsOfTutorial : uint8_t {
        Step1Initial = 1,
        Step2text,
        Step2_5camera,
        Step3text,
        Step4FirstCargoActions,
        Step5FinishFirstCargo,
        Step6SecondCargoBegin,
        Step7SecondCargoActions,
        Step8FirstShipIsOut,
        Step9AboutProgress,
        Step10SendShip,
        Step11WaitSecondShip,
        Step12BeginSecondShip,
        Step13SecondShipFirstCargo,
        Step14SecondShipSecondCargoDialog,
        Step15SecondShipSecondCargo,
        Step16AboutNotNeedAlign,
        Step17SendShip,
        Step18FinishOfTutorial,
    };
    static constexpr const char* kPhrasePrefix = "Tutorial1arcade.";
    static constexpr const char* kFinishPhrase = "Tutorial1arcade.finish";
    static constexpr const char* kCaptionPhrase = "LevelViewTutorial";
    // Above what the two pieces of a ship weigh, so a ship is never full: the player sends it.
    static constexpr int32_t kShipCapacity = 9;
    static constexpr int32_t kShipPrice = 200;
    static constexpr float kFirstStepDelay = 2.0f;
    static constexpr float kSecondShipDelay = 7.0f;
    static constexpr float kFinishDelay = 2.0f;
    static inline const ek::IVec3 m_PosFirstCargo{2, 4, 0};
    static inline const ek::IVec3 m_PosSecondCargo{4, 4, 3};
    static inline const ek::IVec3 m_PosThirdCargo{3, 4, 1};
    static inline const ek::IVec3 m_PosFourthCargo{3, 4, 2};

    // The name of a step, as its dialog phrase ends.
    static const char* StepName(StepsOfTutorial step);
    // The phrase of the dialog of a step.
    static std::string DialogPhrase(StepsOfTutorial step);

    ~LevelTutorialArcade() override;

    std::map<std::string, int32_t> GetPrePoolInfo() override;
    std::vector<OneFieldInfo> GetConfigLevel() override;
    bool CheckNextStageNeeded(CustomField& ship) override;
    void Init(GameManagerScript& gameManager) override;
    void ConfigShipAccordingStage(CustomField& ship) override;
    void ConfigStorageAccordingStage(CustomField& storage, bool withAnimation) override;
    void OnEverythingInitedNeedStart() override {}
    ek::IVec2 GetMaximumSizeStorage() override { return {0, 0}; }
    void AppendCargoWhenStorageIsEmpty() override {}
    void NotifyLevelStart(bool) override {}

    // Enters the current step.
    void OnStartStep();
    // The player dismissed a dialog.
    void ClickNext();

    StepsOfTutorial curStep = StepsOfTutorial::Step1Initial;
    bool immideatelyRunOnStartStep = false;
    ek::Handle<TutorialPanel> tutorialPanel;

  private:
    using CargoHandler = std::function<void(CustomCargo&)>;
    void Start();
    void ShowDialog();
    void ScheduleStep(float delay);
    void SetHooks(CargoHandler select, CargoHandler rotate, CargoHandler moved, CargoHandler put);
    void SetStageStart(std::function<void()> callback);
    void BlockButtons(uint8_t hidden, uint8_t blocked);
    void BlockAlso(uint8_t flags);
    void Unblock(uint8_t flags);
    void LockStoragePiece(bool locked);
    void LockShipPiece(size_t index);
    void SpotStoragePiece();
    void SpotScreenElement(const char* path, bool isBig);
    void SpotTiltIndicators();
    void BringStoragePiece();
    void WaitForPlayerSend(float delay);
    void HoldSendButton(bool held);
    void Hint(const std::string& phrase);
    void Advance(StepsOfTutorial next, bool atOnce);
    void Finish();
    bool Near(const CustomCargo& cargo, const ek::Mat4& target) const;
    void EnterFirstCargo();
    void EnterSecondCargo();
    void EnterThirdCargo();
    void EnterFourthCargo();

    GameManagerScript* m_gameManager = nullptr;
    CargoHandler m_Select, m_Rotate, m_Moved, m_Put;
    std::function<void()> m_StageStart;
    std::vector<ek::Subscription> m_Subscriptions;
    ek::Mat4 targetMatrix{1.0f}, targetMatrix2{1.0f}, targetMatrix3{1.0f}, targetMatrix4{1.0f};
    bool bWaitMatrix3 = false;
    bool m_bTurnedForSecond = false;
};

}  // namespace keel
