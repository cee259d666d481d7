#include "autoplay/TutorialBot.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>

#include "levels/LevelManagerArcade.h"
#include "levels/SendShipControl.h"
#include "platform/app/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "playfield/CustomCargo.h"
#include "playfield/CustomField.h"
#include "run/CurrentLevelInfo.h"
#include "screens/PanelExchangeShip.h"
#include "session/GameManagerScript.h"
#include "tutorials/LevelTutorialArcade.h"
#include "tutorials/TutorialPanel.h"

namespace keel {
namespace {

using Step = LevelTutorialArcade::StepsOfTutorial;

constexpr double kStepSeconds = 15.0;
constexpr double kSceneSeconds = 10.0;
constexpr int32_t kAfterLast = static_cast<int32_t>(Step::Step18FinishOfTutorial) + 1;

int32_t StepOf(const LevelTutorialArcade& driver) {
    return static_cast<int32_t>(driver.curStep);
}

// Where the piece of an action step must go, as the hint's green target shows it.
ek::IVec2 TargetColumn(int32_t step) {
    ek::IVec3 cell = LevelTutorialArcade::m_PosFirstCargo;
    if (step == static_cast<int32_t>(Step::Step7SecondCargoActions))
        cell = LevelTutorialArcade::m_PosSecondCargo;
    if (step == static_cast<int32_t>(Step::Step13SecondShipFirstCargo))
        cell = LevelTutorialArcade::m_PosThirdCargo;
    if (step == static_cast<int32_t>(Step::Step15SecondShipSecondCargo))
        cell = LevelTutorialArcade::m_PosFourthCargo;
    return {cell.x, cell.z};
}

std::string HintOf(const LevelTutorialArcade& driver) {
    const TutorialPanel* panel = driver.tutorialPanel.Get();
    return panel ? panel->HintPhrase() : "";
}

bool DialogShown(const LevelTutorialArcade& driver) {
    const TutorialPanel* panel = driver.tutorialPanel.Get();
    return panel && panel->IsDialogShown();
}

}  // namespace

TutorialBot::TutorialBot(ek::Engine& engine)
    : engine_(engine), eyes_(engine), hands_(engine), moves_(eyes_, hands_, BotMoves::Limits{}) {}

GameManagerScript* TutorialBot::Session() const {
    ek::GameObject* object = engine_.scene().Find("GameManager");
    return object ? object->GetComponent<GameManagerScript>() : nullptr;
}

LevelTutorialArcade* TutorialBot::Driver() const {
    GameManagerScript* session = Session();
    auto* manager =
        session ? dynamic_cast<LevelManagerArcade*>(session->m_GlobalLevelManager) : nullptr;
    return manager ? dynamic_cast<LevelTutorialArcade*>(manager->Level()) : nullptr;
}

bool TutorialBot::WaitForChange(int32_t step, double seconds) {
    return hands_.WaitUntil(
        [&] {
            const LevelTutorialArcade* driver = Driver();
            return !driver || StepOf(*driver) != step || DialogShown(*driver);
        },
        seconds);
}

std::optional<std::string> TutorialBot::DismissDialog() {
    LevelTutorialArcade* driver = Driver();
    const int32_t step = StepOf(*driver);
    // The dim layer takes a tap anywhere; the middle of the screen is always on it.
    const ek::IVec2 screen = hands_.ScreenSize();
    hands_.Tap({screen.x * 0.5f, screen.y * 0.5f});
    if (!hands_.WaitUntil([&] { return !Driver() || StepOf(*Driver()) != step; }, 2.0))
        return "the dialog did not go away on a tap";
    return std::nullopt;
}

std::optional<std::string> TutorialBot::TurnUntilHintMoves(GameManagerScript& session,
                                                           CustomCargo& cargo, CargoDirection turn,
                                                           int tries) {
    const std::string before = HintOf(*Driver());
    for (int i = 0; i < tries; ++i) {
        if (auto failure = moves_.Turn(session, cargo, turn)) return failure;
        if (HintOf(*Driver()) != before) return std::nullopt;
    }
    return "the hint did not move on after the turns";
}

std::optional<std::string> TutorialBot::PlacePiece(int32_t step) {
    GameManagerScript* session = Session();
    CustomField* storage = session ? session->m_Storage.Get() : nullptr;
    if (!storage || storage->m_listCargos.empty()) return "the storage has no piece to take";
    CustomCargo& cargo = *storage->m_listCargos.front();
    if (!hands_.WaitUntil([&] { return BotMoves::Resting(cargo) && !cargo.m_bLocked; }, 3.0))
        return "the spotlit piece stays locked";
    if (auto failure = moves_.Lift(*session, cargo, false)) return failure;
    if (step == static_cast<int32_t>(Step::Step7SecondCargoActions)) {
        if (auto failure = TurnUntilHintMoves(*session, cargo, CargoDirection::Clockwise, 4))
            return failure;
    } else if (step == static_cast<int32_t>(Step::Step13SecondShipFirstCargo)) {
        if (auto failure = TurnUntilHintMoves(*session, cargo, CargoDirection::UpsideDown, 4))
            return failure;
    } else if (step == static_cast<int32_t>(Step::Step15SecondShipSecondCargo)) {
        for (int i = 0; i < 2; ++i)
            if (auto failure = moves_.Turn(*session, cargo, CargoDirection::Clockwise))
                return failure;
        if (auto failure = TurnUntilHintMoves(*session, cargo, CargoDirection::UpsideDown, 4))
            return failure;
    }
    if (auto failure = moves_.Carry(cargo, TargetColumn(step))) return failure;
    // A ship still sailing in takes no piece yet: the player waits for it, and so does the bot.
    if (!hands_.WaitUntil([session] { return !session->IsShipExchangeRunning(); }, kStepSeconds))
        return "the ship did not arrive";
    if (auto failure = moves_.LayDown(*session, cargo)) return failure;
    if (!WaitForChange(step, kStepSeconds)) return "laying the piece on its cell did not go on";
    return std::nullopt;
}

std::optional<std::string> TutorialBot::SendShip() {
    ek::GameObject* place = engine_.scene().Find(SendShipControl::kPlacePath);
    ek::GameObject* object = place ? place->Find(SendShipControl::kButtonName) : nullptr;
    const ek::Button* button = object ? object->GetComponent<ek::Button>() : nullptr;
    if (!button || !hands_.WaitUntil([&] { return button->Interactable(); }, 3.0))
        return "the send button is not usable";
    if (!moves_.TapButton(*button)) return "the send button cannot be tapped";
    PanelExchangeShip* panel = engine_.scene().FindComponent<PanelExchangeShip>(true);
    if (!hands_.WaitUntil([panel] { return panel && panel->IsShown(); }, 3.0))
        return "the send button did not open the send-ship panel";
    const ek::Button* send = panel->m_ButtonSendShipAsButton.Get();
    if (!send || !moves_.TapButton(*send)) return "the panel's send button cannot be tapped";
    const int32_t step = StepOf(*Driver());
    if (!WaitForChange(step, kStepSeconds)) return "the ship left but the tutorial did not go on";
    return std::nullopt;
}

std::optional<std::string> TutorialBot::FinishIntoArcade() {
    const ek::Button* button = nullptr;
    if (!hands_.WaitUntil(
            [&] {
                return (button = BotMoves::FindUsableButton(engine_.scene(), "ButtonNextLevel"));
            },
            5.0))
        return "the next-level panel did not open";
    const int32_t loads = engine_.scenes().LoadCount();
    if (!moves_.TapButton(*button)) return "the next-level button cannot be tapped";
    if (!hands_.WaitUntil([&] { return engine_.scenes().LoadCount() != loads; }, kSceneSeconds))
        return "the first arcade level did not load";
    if (CurrentLevelInfo::Global().m_GlobalAskTypeLevel != CodesOfLevels::LevelArcade)
        return "the next scene is not the arcade";
    return std::nullopt;
}

std::vector<TutorialStepReport> TutorialBot::Play(
    const std::function<void(const TutorialStepReport&)>& onStep) {
    std::vector<TutorialStepReport> reports;
    const auto report = [&](int32_t step, std::string what, std::optional<std::string> failure) {
        TutorialStepReport r{step, LevelTutorialArcade::StepName(static_cast<Step>(step)),
                             std::move(what), !failure, failure.value_or("")};
        reports.push_back(r);
        if (onStep) onStep(r);
        return !failure;
    };
    if (!hands_.Usable() || !hands_.WaitUntil([this] { return Driver() != nullptr; }, 3.0)) {
        report(0, "start", "the tutorial's play scene is not running headless");
        return reports;
    }
    while (Driver() && StepOf(*Driver()) < kAfterLast) {
        LevelTutorialArcade& driver = *Driver();
        const int32_t step = StepOf(driver);
        std::optional<std::string> failure;
        std::string what;
        if (DialogShown(driver)) {
            what = "dialog";
            failure = DismissDialog();
        } else if (HintOf(driver) == "Tutorial1arcade.SendShipHint") {
            what = "send";
            failure = SendShip();
        } else if (!HintOf(driver).empty()) {
            what = "piece";
            failure = PlacePiece(step);
        } else if (!WaitForChange(step, kStepSeconds)) {
            what = "wait";
            failure = "nothing happened";
        }
        if (!what.empty() && !report(step, what, failure)) return reports;
    }
    report(kAfterLast - 1, "finish", FinishIntoArcade());
    return reports;
}

int RunTutorialAutoplay(ek::Engine& engine, std::FILE* out) {
    std::fprintf(out, "Autoplay of the arcade tutorial\n");
    const auto wallStart = std::chrono::steady_clock::now();
    TutorialBot bot(engine);
    const std::vector<TutorialStepReport> reports = bot.Play([out](const TutorialStepReport& r) {
        std::fprintf(
            out, "%s\n",
            fmt::format("step {} {}: {} {}{}", r.step, r.name, r.what,
                        r.passed ? "passed" : "failed", r.note.empty() ? "" : " (" + r.note + ")")
                .c_str());
        std::fflush(out);
    });
    const auto passed = std::count_if(reports.begin(), reports.end(),
                                      [](const TutorialStepReport& r) { return r.passed; });
    const auto failed = static_cast<std::ptrdiff_t>(reports.size()) - passed;
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    std::fprintf(out, "tutorial-arcade: wall %.2f s\n", wall);
    std::fprintf(out, "%td passed, %td failed\n", passed, failed);
    std::fflush(out);
    return failed > 0 ? 1 : 0;
}

}  // namespace keel
