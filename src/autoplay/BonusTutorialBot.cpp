/*
 * Follows the bonus tutorial through its five steps with scripted taps and checks the game before,
 * during and after it. Play runs the checks in the order in which the tutorial reaches them and
 * stops at the first failure, since each check relies on the state the one before left behind.
 * Each check answers nothing on success or a sentence saying what went wrong, which becomes the
 * note of a report. The tutorial is the shared state: it is looked up in the scene again after
 * waits, because it disappears when it is over.
 */
#include "autoplay/BonusTutorialBot.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>

#include "persistence/GameMoney.h"
#include "platform/app/Engine.h"
#include "platform/core/SettingsStore.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "run/ConfigSingleton.h"
#include "session/GameManagerScript.h"
#include "session/UserControlObject.h"
#include "tutorials/Tutorial2Bonuses.h"
#include "tutorials/TutorialPanel.h"

namespace keel {
namespace {

using Step = Tutorial2Bonuses::StepsOfTutorial;

// Real seconds (headless: the fixed steps) the bot gives each thing before it gives up.
constexpr double kSceneSeconds = 10.0;
constexpr double kDialogSeconds = 10.0;
// The arrivals fill an untouched storage to its warning layer within a few minutes of play.
constexpr double kTriggerSeconds = 900.0;
// A bound for FollowToEnd, above the five steps, so that a tutorial that never ends becomes a
// failure and not an endless loop.
constexpr int kMostDialogs = 8;
// Spots of each step's dialog: the piece, both bonuses, each bonus, none.
constexpr size_t kSpotsOfStep[] = {1, 2, 1, 1, 0};

// Being active is not enough: a bonus still scaled down counts as hidden until it has grown to
// nearly full size. A missing object counts as hidden too.
bool BonusShown(const ek::Scene& scene, const char* name) {
    const ek::GameObject* bonus = scene.Find(name);
    return bonus && bonus->ActiveInHierarchy() && bonus->LocalScale().x > 0.99f;
}

}  // namespace

BonusTutorialBot::BonusTutorialBot(ek::Engine& engine)
    : engine_(engine), eyes_(engine), hands_(engine) {}

// Searched on each call and not kept, since a stored pointer would dangle once the component is
// gone. Callers must expect null.
Tutorial2Bonuses* BonusTutorialBot::Tutorial() const {
    return engine_.scene().FindComponent<Tutorial2Bonuses>(true);
}

// False both before the trigger and after the tutorial has gone, so it cannot tell the two apart.
bool BonusTutorialBot::Running() const {
    const Tutorial2Bonuses* tutorial = Tutorial();
    return tutorial && tutorial->IsRunning();
}

std::optional<std::string> BonusTutorialBot::TapDialog() {
    // A tutorial that is gone also ends the wait, as there is nothing left to tap. During a flight
    // the dialog ignores taps, so the flight has to be over first.
    const auto ready = [this] {
        const Tutorial2Bonuses* tutorial = Tutorial();
        const TutorialPanel* panel = tutorial ? tutorial->Panel() : nullptr;
        return !tutorial || (panel && panel->IsDialogShown() && !tutorial->IsFlying());
    };
    if (!hands_.WaitUntil(ready, kDialogSeconds)) return "the dialog does not take taps";
    Tutorial2Bonuses* tutorial = Tutorial();
    if (!tutorial) return std::nullopt;
    // Kept by value: the tutorial may be gone after the tap, and a changed step is what shows that
    // the tap worked.
    const Step before = tutorial->curStep;
    // Into the spotlight, where the dialog asks the player to look.
    ek::Vec2 at = eyes_.ScreenCentre();
    const std::vector<SpotlightMask::Spot>& spots =
        tutorial->Panel()->Mask().drawedPointForActions();
    // The middle of the first spot: corner (100, 200) with size 80 gives (140, 240). A step
    // without spots is tapped at the screen centre.
    if (!spots.empty()) at = ek::Vec2(spots.front().corner) + 0.5f * float(spots.front().size);
    hands_.Tap(at);
    // The tap has worked when the tutorial is gone, has stopped or stands at another step. The
    // null test comes first because the later ones read the component.
    const bool moved = hands_.WaitUntil(
        [&] { return !Tutorial() || !Tutorial()->IsRunning() || Tutorial()->curStep != before; },
        kDialogSeconds);
    if (!moved) return "a tap on the dialog did not move it on";
    return std::nullopt;
}

// Answers success at once when no tutorial is running, so it can be called without asking first.
std::optional<std::string> BonusTutorialBot::FollowToEnd() {
    for (int i = 0; i < kMostDialogs && Running(); ++i)
        if (auto failure = TapDialog()) return failure;
    if (Running()) return "the bonus tutorial does not end";
    return std::nullopt;
}

std::optional<std::string> BonusTutorialBot::CheckHiddenBeforeTrigger() const {
    const Tutorial2Bonuses* tutorial = Tutorial();
    if (!tutorial) return "the play scene has no bonus tutorial";
    const ek::Scene& scene = engine_.scene();
    for (const char* name : {Tutorial2Bonuses::kClearBonusName, Tutorial2Bonuses::kPauseBonusName})
        if (BonusShown(scene, name)) return fmt::format("{} shows before the tutorial", name);
    return std::nullopt;
}

// Takes no action of its own; it only lets time pass until the tutorial starts itself.
std::optional<std::string> BonusTutorialBot::WaitForTrigger() {
    if (!hands_.WaitUntil([this] { return Running(); }, kTriggerSeconds))
        return "no storage piece turned yellow or red";
    const Tutorial2Bonuses* tutorial = Tutorial();
    if (!tutorial->realCell || !tutorial->realCell->cargo)
        return "the tutorial began without a piece to show";
    // The tutorial has to freeze the game, so the scale must be exactly 0; otherwise pieces would
    // go on arriving behind the dialogs.
    if (engine_.time().TimeScale() != 0.0f) return "the game runs behind the tutorial";
    return std::nullopt;
}

// Looks first and taps last: the phrase, the number of spots and their places are compared while
// the dialog stands, then TapDialog moves on. Success therefore leaves the tutorial at another
// step or at its end.
std::optional<std::string> BonusTutorialBot::CheckStep(int32_t step, size_t spots) {
    const auto shown = [this] {
        const Tutorial2Bonuses* tutorial = Tutorial();
        return tutorial && tutorial->Panel() && tutorial->Panel()->IsDialogShown() &&
               !tutorial->IsFlying();
    };
    if (!hands_.WaitUntil(shown, kDialogSeconds)) return "its dialog did not show";
    const Tutorial2Bonuses& tutorial = *Tutorial();
    const std::string phrase = Tutorial2Bonuses::DialogPhrase(static_cast<Step>(step));
    if (tutorial.Panel()->DialogPhrase() != phrase)
        return fmt::format("the dialog says \"{}\"", tutorial.Panel()->DialogPhrase());
    const std::vector<SpotlightMask::Spot>& drawn =
        tutorial.Panel()->Mask().drawedPointForActions();
    if (drawn.size() != spots) return fmt::format("{} spots, not {}", drawn.size(), spots);
    // The expected size follows from the screen width, and each drawn spot must have exactly this
    // size.
    const int32_t size =
        SpotlightMask::SpotSize(engine_.ScreenSize().x, SpotlightMask::SpotKind::Single);
    // Spot i is compared with target i, so both lists must keep the same order.
    for (size_t i = 0; i < drawn.size(); ++i) {
        const std::optional<ek::Vec2> target = eyes_.ScreenOf(tutorial.SpotTargets()[i]);
        const ek::Vec2 low(drawn[i].corner);
        // The target may lie on the border: corner (100, 200) with size 80 accepts x from 100 to
        // 180 and y from 200 to 280. A target that has no screen point fails as well.
        if (drawn[i].size != size || !target || glm::any(glm::lessThan(*target, low)) ||
            glm::any(glm::greaterThan(*target, low + float(size))))
            return "a spot is not over what it shows";
    }
    return TapDialog();
}

// Must run after step 1 was tapped and before step 2 is checked, because CheckStep waits until the
// flight is over.
std::optional<std::string> BonusTutorialBot::CheckTapDuringFlight() {
    if (!hands_.WaitUntil([this] { return Tutorial() && Tutorial()->IsFlying(); }, kDialogSeconds))
        return "the camera did not fly to the bonuses";
    const Step before = Tutorial()->curStep;
    hands_.Tap(eyes_.ScreenCentre());
    // A tutorial that is gone after the tap counts as moved on too.
    if (!Tutorial() || Tutorial()->curStep != before) return "a tap during the flight moved it on";
    return std::nullopt;
}

// Expects the component to be gone already, which is why Play waits a moment before calling it.
std::optional<std::string> BonusTutorialBot::CheckAfterEnd() const {
    if (Tutorial()) return "the tutorial is still there";
    const ek::Scene& scene = engine_.scene();
    for (const char* name : {Tutorial2Bonuses::kClearBonusName, Tutorial2Bonuses::kPauseBonusName})
        if (!BonusShown(scene, name)) return fmt::format("{} is not shown", name);
    // The default 0 makes a key that was never stored fail like a wrong value.
    if (engine_.settings().GetInt(GameManagerScript::kBonusTutorialShownKey, 0) != 1)
        return "\"Tut2Bon\" is not stored as 1";
    const std::vector<int32_t>& grant = ConfigSingleton::GetInstance().par18;
    const GameMoney& money = GameMoney::GetInstance();
    // Entries 1 and 2 hold the granted amounts, and the money must match them exactly. A shorter
    // list skips the comparison.
    if (grant.size() > 2 &&
        (money.bonusCountCleanUp != grant[1] || money.bonusSecondsPause != grant[2]))
        return fmt::format("the bonuses hold {} and {}, not {} and {}", money.bonusCountCleanUp,
                           money.bonusSecondsPause, grant[1], grant[2]);
    if (engine_.time().TimeScale() == 0.0f) return "the game stays frozen";
    const ek::GameObject* input = scene.Find(UserControlObject::kObjectName);
    // A missing input object, a missing component and blocked touches all end in the same failure.
    const auto* touches = input ? input->GetComponent<UserControlObject>() : nullptr;
    if (!touches || touches->Status() == UserControlObject::EnCurrentStatus::outsideBlocked)
        return "play takes no touches";
    return std::nullopt;
}

std::vector<BonusTutorialReport> BonusTutorialBot::Play(
    const std::function<void(const BonusTutorialReport&)>& onStep) {
    std::vector<BonusTutorialReport> reports;
    // Stores the result, tells the listener if there is one, and answers whether to go on, so that
    // a check and its early return fit on one line.
    const auto report = [&](std::string what, std::optional<std::string> failure) {
        BonusTutorialReport r{std::move(what), !failure, failure.value_or("")};
        reports.push_back(r);
        if (onStep) onStep(r);
        return !failure;
    };
    // Adds an entry only when it fails. A run that passes has nine: hidden, trigger, five steps,
    // the tap in flight and the end.
    if (!hands_.Usable() ||
        !hands_.WaitUntil([this] { return Tutorial() != nullptr; }, kSceneSeconds)) {
        report("start", "no play scene with the bonus tutorial is running headless");
        return reports;
    }
    if (!report("bonuses hidden before", CheckHiddenBeforeTrigger())) return reports;
    if (!report("storage turns yellow or red", WaitForTrigger())) return reports;
    // Steps count from 1 and the spot table from 0: step 2 reads entry 1 and expects 2 spots.
    for (int32_t step = 1; step <= 5; ++step) {
        if (step == 2 && !report("tap during the flight", CheckTapDuringFlight())) return reports;
        const std::string what =
            fmt::format("step {} {}", step, Tutorial2Bonuses::StepName(static_cast<Step>(step)));
        if (!report(what, CheckStep(step, kSpotsOfStep[step - 1]))) return reports;
    }
    hands_.Wait(0.1);  // the component goes at the end of the frame
    report("after the tutorial", CheckAfterEnd());
    return reports;
}

int RunBonusTutorialAutoplay(ek::Engine& engine, std::FILE* out) {
    std::fprintf(out, "Autoplay of the bonus tutorial\n");
    const auto wallStart = std::chrono::steady_clock::now();
    BonusTutorialBot bot(engine);
    const std::vector<BonusTutorialReport> reports = bot.Play([out](const BonusTutorialReport& r) {
        std::fprintf(out, "%s\n",
                     fmt::format("{}: {}{}", r.what, r.passed ? "passed" : "failed",
                                 r.note.empty() ? "" : " (" + r.note + ")")
                         .c_str());
        std::fflush(out);
    });
    const auto passed = std::count_if(reports.begin(), reports.end(),
                                      [](const BonusTutorialReport& r) { return r.passed; });
    const auto failed = static_cast<std::ptrdiff_t>(reports.size()) - passed;
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    // The bot's own hands are private, so another BotHands on the same engine is made to read the
    // game time.
    std::fprintf(out, "tutorial-bonuses: game %.1f s, wall %.2f s\n", BotHands(engine).GameTime(),
                 wall);
    std::fprintf(out, "%td passed, %td failed\n", passed, failed);
    std::fflush(out);
    return failed > 0 ? 1 : 0;
}

}  // namespace keel
