#pragma once
// The guided first logic level (LevelTutorialBase): pick and place one piece; turn a piece by
// half a turn and place it; stand a piece upright and place it; turn a piece twice and place it
// upright. Each ship leaves by itself once its two pieces lie level on it. The end leads into
// the first logic pack that is not finished, or to the hangar's menu when both are.
#include <cstdint>
#include <string>
#include <vector>

#include "tutorials/LevelTutorialBase.h"

namespace keel {

class GameMoney;

class LevelTutorialLogic : public LevelTutorialBase {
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
        Step9WaitSecondShip,
        Step10BeginSecondShip,
        Step11SecondShipFirstCargo,
        Step12SecondShipSecondCargoDialog,
        Step13SecondShipSecondCargo,
        Step14SecondShipIsDone,
    };
    static constexpr const char* kPhrasePrefix = "Tutorial1logic.";
    static constexpr const char* kFinishPhrase = "Tutorial1logic.finish";

    // The name of a step, as its dialog phrase ends.
    static const char* StepName(StepsOfTutorial step);
    // The phrase of the dialog of a step.
    static std::string DialogPhrase(StepsOfTutorial step);
    // The first logic pack, in pack order, whose current level is below its number of levels;
    // 0 when every pack is finished.
    static int32_t FirstUnfinishedPack(const GameMoney& money);

    std::vector<OneFieldInfo> GetConfigLevel() override;
    bool CheckNextStageNeeded(CustomField& ship) override;
    void ConfigShipAccordingStage(CustomField& ship) override;

    void OnStartStep() override;

    uint8_t StepNumber() const override { return static_cast<uint8_t>(curStep); }
    uint8_t LastStep() const override {
        return static_cast<uint8_t>(StepsOfTutorial::Step14SecondShipIsDone);
    }
    const char* StepName(uint8_t step) const override {
        return StepName(static_cast<StepsOfTutorial>(step));
    }

    StepsOfTutorial curStep = StepsOfTutorial::Step1Initial;

  protected:
    void SetStepNumber(uint8_t step) override { curStep = static_cast<StepsOfTutorial>(step); }
    const char* PhrasePrefix() const override { return kPhrasePrefix; }
    bool LastPieceLeadsOnAtOnce() const override { return false; }
    void MarkStarted() override;
    void Finish() override;
};

}  // namespace keel
