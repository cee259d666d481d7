/*
 * Plays a tutorial by doing what it currently shows: Play() reads the driver on each pass and
 * dismisses a dialog, sends the ship, places a piece or just waits. Each action ends by waiting
 * for the tutorial to move on, so the next pass finds a new state to read. The level's driver is
 * looked up again after waits, because it disappears when the play scene changes.
 * RunTutorialAutoplay prints each report as it comes and turns the failures into the exit code.
 */
#include "autoplay/TutorialBot.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "levels/LevelManagerArcade.h"
#include "levels/LevelManagerLogic.h"
#include "levels/SendShipControl.h"
#include "platform/app/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "playfield/CustomCargo.h"
#include "playfield/CustomField.h"
#include "screens/PanelExchangeShip.h"
#include "session/GameManagerScript.h"
#include "tutorials/LevelTutorialArcade.h"
#include "tutorials/ShadowGreenTutorial.h"
#include "tutorials/TutorialPanel.h"

namespace keel {
namespace {

// The longest wait for the tutorial to move on or a ship to arrive, and for the next level's scene
// to load.
constexpr double kStepSeconds = 15.0;
constexpr double kSceneSeconds = 10.0;

int32_t StepOf(const LevelTutorialBase& driver) {
    return driver.StepNumber();
}

// What the hint panel (or the hint line) says.
std::string HintOf(const LevelTutorialBase& driver) {
    return driver.ShownHint();
}

bool DialogShown(const LevelTutorialBase& driver) {
    const TutorialPanel* panel = driver.tutorialPanel.Get();
    return panel && panel->IsDialogShown();
}

// The column the green footprint asks for: its first cell's, or for a piece standing upright
// the other way (its first marker raised over the second), the column of its upper end.
std::optional<ek::IVec2> GreenTarget(const LevelTutorialBase& driver,
                                     const GameManagerScript& session) {
    TutorialPanel* panel = driver.tutorialPanel.Get();
    const CustomField* ship = session.m_Ship.Get();
    if (!panel || !ship) return std::nullopt;
    const ShadowGreenTutorial& shadow = panel->GreenShadow();
    if (!shadow.IsShown()) return std::nullopt;
    // The footprint's position is relative to the ship, so the ship's minimal point is added to
    // get a field column. It is rounded because a cast would cut 1.98 down to 1. With a local x of
    // 1.98 and z of 2.03, a minimal point of x 3 and z -1, and the first marker at height 2, the
    // target is 2 + 3 = 5 and 2 - 1 + 1 = 2.
    const ek::Vec3 local = shadow.gameObject().LocalPosition();
    const ek::GameObject* first = shadow.cell1.Get();
    const int32_t upperEnd = first && first->LocalPosition().y > 1.5f ? 1 : 0;
    return ek::IVec2{
        static_cast<int32_t>(std::lround(local.x)) + ship->m_PosOfMinimalPoint.x,
        static_cast<int32_t>(std::lround(local.z)) + ship->m_PosOfMinimalPoint.z + upperEnd};
}

// The length is tested first: for a shorter text the subtraction would wrap round to a huge
// position.
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

TutorialBot::TutorialBot(ek::Engine& engine, TutorialKind kind)
    : engine_(engine),
      kind_(kind),
      eyes_(engine),
      hands_(engine),
      moves_(eyes_, hands_, BotMoves::Limits{}) {}

// The first hint is matched by its ending, so it may come under different prefixes; the other two
// must match whole. An unknown hint means a piece that is laid down without turning.
TutorialBot::Task TutorialBot::TaskOf(const std::string& hint) {
    if (EndsWith(hint, "Step7SecondCargoActions.0")) return Task::halfTurn;
    if (hint == "Tutorial1logic.11.0") return Task::upright;
    if (hint == "Tutorial1logic.11.2") return Task::halfTurnThenUpright;
    return Task::place;
}

GameManagerScript* TutorialBot::Session() const {
    ek::GameObject* object = engine_.scene().Find("GameManager");
    return object ? object->GetComponent<GameManagerScript>() : nullptr;
}

// Null as soon as one link is missing: no session, no manager, or a level that is not a tutorial.
// A dynamic_cast of null gives null, so the chain needs no further tests. Callers take null as the
// tutorial being over.
LevelTutorialBase* TutorialBot::Driver() const {
    GameManagerScript* session = Session();
    ILevelManager* manager = session ? session->m_GlobalLevelManager : nullptr;
    ILevel* level = nullptr;
    if (auto* arcade = dynamic_cast<LevelManagerArcade*>(manager)) level = arcade->Level();
    if (auto* logic = dynamic_cast<LevelManagerLogic*>(manager)) level = logic->Level();
    return dynamic_cast<LevelTutorialBase*>(level);
}

// A dialog counts as a change even within the same step, since the bot must dismiss it before
// anything else. A dialog that is already open therefore ends the wait at once.
bool TutorialBot::WaitForChange(int32_t step, double seconds) {
    return hands_.WaitUntil(
        [&] {
            const LevelTutorialBase* driver = Driver();
            return !driver || StepOf(*driver) != step || DialogShown(*driver);
        },
        seconds);
}

// Needs a running tutorial. It is the step number that must move on (or the tutorial end); a
// dialog that closes within the same step is reported as a failure.
std::optional<std::string> TutorialBot::DismissDialog() {
    LevelTutorialBase* driver = Driver();
    const int32_t step = StepOf(*driver);
    // The dim layer takes a tap anywhere; the middle of the screen is always on it.
    const ek::IVec2 screen = hands_.ScreenSize();
    hands_.Tap({screen.x * 0.5f, screen.y * 0.5f});
    if (!hands_.WaitUntil([&] { return !Driver() || StepOf(*Driver()) != step; }, 2.0))
        return "the dialog did not go away on a tap";
    return std::nullopt;
}

// Turns the piece until the tutorial itself accepts it, which shows as a new hint text. The hint
// is compared after each turn, so no turn is made beyond the one that was wanted.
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

std::optional<std::string> TutorialBot::PlacePiece(Task task) {
    GameManagerScript* session = Session();
    CustomField* storage = session ? session->m_Storage.Get() : nullptr;
    if (!storage || storage->m_listCargos.empty()) return "the storage has no piece to take";
    // Read before the piece is touched, so a step that moves on during the lift or the turns still
    // counts as a change at the end.
    const int32_t step = StepOf(*Driver());
    CustomCargo& cargo = *storage->m_listCargos.front();
    // The piece may still be moving or locked when the hint appears, and it can be lifted only
    // once both are over.
    if (!hands_.WaitUntil([&] { return BotMoves::Resting(cargo) && !cargo.m_bLocked; }, 3.0))
        return "the spotlit piece stays locked";
    if (auto failure = moves_.Lift(*session, cargo, false)) return failure;
    if (task == Task::halfTurn) {
        if (auto failure = TurnUntilHintMoves(*session, cargo, CargoDirection::Clockwise, 4))
            return failure;
    } else if (task == Task::upright) {
        if (auto failure = TurnUntilHintMoves(*session, cargo, CargoDirection::UpsideDown, 4))
            return failure;
    } else if (task == Task::halfTurnThenUpright) {
        // These two turns are made without looking at the hint; only the turn upright after them
        // is checked against it.
        for (int i = 0; i < 2; ++i)
            if (auto failure = moves_.Turn(*session, cargo, CargoDirection::Clockwise))
                return failure;
        if (auto failure = TurnUntilHintMoves(*session, cargo, CargoDirection::UpsideDown, 4))
            return failure;
    }
    // Read after the turns, so that the footprint belongs to the way the piece now stands.
    const std::optional<ek::IVec2> target = GreenTarget(*Driver(), *session);
    if (!target) return "no green target is shown on the ship";
    if (auto failure = moves_.Carry(cargo, *target)) return failure;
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
    // Looked up once, before the panel is open. If there is none, the wait below runs out and
    // reports it, so `panel` is not null after it.
    PanelExchangeShip* panel = engine_.scene().FindComponent<PanelExchangeShip>(true);
    if (!hands_.WaitUntil([panel] { return panel && panel->IsShown(); }, 3.0))
        return "the send button did not open the send-ship panel";
    const ek::Button* send = panel->m_ButtonSendShipAsButton.Get();
    if (!send || !moves_.TapButton(*send)) return "the panel's send button cannot be tapped";
    const int32_t step = StepOf(*Driver());
    if (!WaitForChange(step, kStepSeconds)) return "the ship left but the tutorial did not go on";
    return std::nullopt;
}

std::optional<std::string> TutorialBot::FinishIntoNextLevel() {
    const ek::Button* button = nullptr;
    if (!hands_.WaitUntil(
            [&] {
                // The assignment is meant: the button found is kept for the tap, and a null keeps
                // the wait going.
                return (button = BotMoves::FindUsableButton(engine_.scene(), "ButtonNextLevel"));
            },
            5.0))
        return "the next-level panel did not open";
    // Counted before the tap, so that a load starting during it is not missed.
    const int32_t loads = engine_.scenes().LoadCount();
    if (!moves_.TapButton(*button)) return "the next-level button cannot be tapped";
    const bool arcade = kind_ == TutorialKind::arcade;
    if (!hands_.WaitUntil([&] { return engine_.scenes().LoadCount() != loads; }, kSceneSeconds))
        return arcade ? "the first arcade level did not load" : "the logic pack did not load";
    // A finished load alone does not prove the right scene came, so the level type asked for is
    // compared with the one this tutorial leads to.
    const CodesOfLevels next = CurrentLevelInfo::Global().m_GlobalAskTypeLevel;
    if (arcade && next != CodesOfLevels::LevelArcade) return "the next scene is not the arcade";
    if (!arcade && next != CodesOfLevels::LevelLogic) return "the next scene is not a logic pack";
    return std::nullopt;
}

std::vector<TutorialStepReport> TutorialBot::Play(
    const std::function<void(const TutorialStepReport&)>& onStep) {
    std::vector<TutorialStepReport> reports;
    int32_t lastStep = 0;
    // Named while the tutorial runs: the last report comes once the next level has loaded.
    std::vector<std::string> names;
    // Records a result, passes it on and answers whether it passed. A step without a name, as when
    // the start fails before the names are read, gets an empty one.
    const auto report = [&](int32_t step, std::string what, std::optional<std::string> failure) {
        const auto index = static_cast<size_t>(step);
        TutorialStepReport r{step, index < names.size() ? names[index] : "", std::move(what),
                             !failure, failure.value_or("")};
        reports.push_back(r);
        if (onStep) onStep(r);
        return !failure;
    };
    // Three seconds are given for the tutorial level to be built; without usable scripted input
    // there is no wait at all.
    if (!hands_.Usable() || !hands_.WaitUntil([this] { return Driver() != nullptr; }, 3.0)) {
        report(0, "start", "the tutorial's play scene is not running headless");
        return reports;
    }
    lastStep = Driver()->LastStep();
    // The last step is included, so a LastStep() of 12 gives 13 names. They are kept as strings
    // because the finish is reported when the driver is gone.
    for (int32_t step = 0; step <= lastStep; ++step)
        names.emplace_back(Driver()->StepName(static_cast<uint8_t>(step)));
    while (Driver() && StepOf(*Driver()) <= lastStep) {
        LevelTutorialBase& driver = *Driver();
        const int32_t step = StepOf(driver);
        std::optional<std::string> failure;
        std::string what;
        // The dialog comes first: its dim layer takes the taps, so a hint shown at the same time
        // could not be followed yet.
        if (DialogShown(driver)) {
            what = "dialog";
            failure = DismissDialog();
        } else if (HintOf(driver) == LevelTutorialArcade::kSendShipHint) {
            what = "send";
            failure = SendShip();
        } else if (!HintOf(driver).empty()) {
            what = "piece";
            failure = PlacePiece(TaskOf(HintOf(driver)));
        } else if (!WaitForChange(step, kStepSeconds)) {
            what = "wait";
            failure = "nothing happened";
        }
        // A quiet wait that ended in a change leaves `what` empty and is not reported. The first
        // failure ends the run, without the finish.
        if (!what.empty() && !report(step, what, failure)) return reports;
    }
    report(lastStep, "finish", FinishIntoNextLevel());
    return reports;
}

int RunTutorialAutoplay(ek::Engine& engine, std::FILE* out, TutorialKind kind) {
    const bool arcade = kind == TutorialKind::arcade;
    std::fprintf(out, "Autoplay of the %s tutorial\n", arcade ? "arcade" : "logic");
    const auto wallStart = std::chrono::steady_clock::now();
    TutorialBot bot(engine, kind);
    const std::vector<TutorialStepReport> reports = bot.Play([out](const TutorialStepReport& r) {
        // The line is built first and printed through "%s", so a percent sign in a note stays
        // plain text. A failure reads like "step 3 name: piece failed (the spotlit piece stays
        // locked)".
        std::fprintf(
            out, "%s\n",
            fmt::format("step {} {}: {} {}{}", r.step, r.name, r.what,
                        r.passed ? "passed" : "failed", r.note.empty() ? "" : " (" + r.note + ")")
                .c_str());
        // Flushed after each step, so the output shows how far the bot came even if the run hangs
        // or crashes.
        std::fflush(out);
    });
    const auto passed = std::count_if(reports.begin(), reports.end(),
                                      [](const TutorialStepReport& r) { return r.passed; });
    // Made signed to match the result of count_if and the %td below.
    const auto failed = static_cast<std::ptrdiff_t>(reports.size()) - passed;
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    std::fprintf(out, "%s: wall %.2f s\n", arcade ? "tutorial-arcade" : "tutorial-logic", wall);
    std::fprintf(out, "%td passed, %td failed\n", passed, failed);
    std::fflush(out);
    return failed > 0 ? 1 : 0;
}

}  // namespace keel
