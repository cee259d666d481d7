#pragma once
// The guided first arcade level, the twin of the logic one (LevelTutorialBase) with four more
// steps that teach the arcade's controls: the capacity bar, the send-ship button, and that a ship
// need not be level to leave. The player sends both ships himself with the send-ship button;
// the ships have a capacity and a price; the end leads into the first arcade level.
#include <cstdint>
#include <string>
#include <vector>

#include "tutorials/LevelTutorialBase.h"

namespace keel {

class LevelTutorialArcade : public LevelTutorialBase {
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
    static constexpr const char* kSendShipHint = "Tutorial1arcade.SendShipHint";
    // Above what the two pieces of a ship weigh, so a ship is never full: the player sends it.
    static constexpr int32_t kShipCapacity = 9;
    static constexpr int32_t kShipPrice = 200;

    // The name of a step, as its dialog phrase ends.
    static const char* StepName(StepsOfTutorial step);
    // The phrase of the dialog of a step.
    static std::string DialogPhrase(StepsOfTutorial step);

    std::vector<OneFieldInfo> GetConfigLevel() override;
    bool CheckNextStageNeeded(CustomField& ship) override;
    void ConfigShipAccordingStage(CustomField& ship) override;

    void OnStartStep() override;

    uint8_t StepNumber() const override { return static_cast<uint8_t>(curStep); }
    uint8_t LastStep() const override {
        return static_cast<uint8_t>(StepsOfTutorial::Step18FinishOfTutorial);
    }
    const char* StepName(uint8_t step) const override {
        return StepName(static_cast<StepsOfTutorial>(step));
    }

    StepsOfTutorial curStep = StepsOfTutorial::Step1Initial;

  protected:
    void SetStepNumber(uint8_t step) override { curStep = static_cast<StepsOfTutorial>(step); }
    const char* PhrasePrefix() const override { return kPhrasePrefix; }
    bool LastPieceLeadsOnAtOnce() const override { return true; }
    void MarkStarted() override;
    void Finish() override;

  private:
    void WaitForPlayerSend(float delay);
    // The send-ship button, usable again and spotted.
    void SpotSendButton();
    void HoldSendButton(bool held);
};

}  // namespace keel
