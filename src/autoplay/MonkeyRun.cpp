/*
 * Plays random gestures on a headless engine and checks the invariants after each frame. RunMonkey
 * owns the loop and the tally, while Monkey decides what happens in a frame: it opens a scene when
 * the current visit has run out, fills the backend's input script when that has played out, then
 * steps the engine. One generator seeded from the options makes all the choices, so an added,
 * removed or reordered draw changes everything that follows it for a given seed.
 */
#include "autoplay/MonkeyRun.h"

#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "autoplay/MonkeyChecks.h"
#include "persistence/GameMoney.h"
#include "platform/app/Engine.h"
#include "platform/app/QuitSignals.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/input/InputScript.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "run/SceneFlow.h"
#include "run/StartChoice.h"
#include "scenes/StartChoice.h"
#include "session/DesktopPieceKeys.h"

namespace keel {
namespace {

constexpr int kPrintedFailures = 20;  // the first ones; the count covers them all
constexpr int64_t kShortestVisit = 300;
constexpr int64_t kLongestVisit = 3000;

// One entry is drawn with equal chances, so each start comes up about once in six visits.
const StartKind kStartKinds[] = {StartKind::Title,         StartKind::Logic1,
                                 StartKind::Logic2,        StartKind::Arcade,
                                 StartKind::TutorialLogic, StartKind::TutorialArcade};

class Monkey {
  public:
    Monkey(ek::Engine& engine, ek::HeadlessBackend& backend, uint64_t seed)
        : engine_(engine), backend_(backend), random_(seed) {}

    // Opens a scene the game starts with, chosen at random, for a random number of frames.
    void VisitAScene() {
        const StartKind kind = kStartKinds[Below(std::size(kStartKinds))];
        ApplyStartChoice({kind, false});
        if (kind == StartKind::Title) ChooseHangarVisit();
        // What is left of the last gesture must not play on in the new scene.
        backend_.Script().Clear();
        engine_.scenes().LoadNow(StartSceneName());
        // Below() leaves out its bound, so a visit lasts 300 + 0 to 300 + 2699 frames, the frame
        // that opens it included.
        visitLeft_ = kShortestVisit + static_cast<int64_t>(Below(kLongestVisit - kShortestVisit));
        ++visits_;
    }

    // One frame: a new gesture when the last one is played out, then the frame itself. A quit
    // (the exit button) has saved by the end of its frame; the game then starts again.
    void Frame() {
        // visitLeft_ starts at 0, so the first call counts it down to -1 and opens a scene before
        // the engine's first step.
        if (--visitLeft_ <= 0) VisitAScene();
        if (backend_.Script().Done()) StartGesture();
        if (engine_.Step()) return;
        // The restart stays within the same visit: neither visitLeft_ nor visits_ changes, and no
        // new start is chosen.
        engine_.CancelQuit();
        backend_.Script().Clear();
        engine_.scenes().LoadNow(StartSceneName());
    }

    int64_t Visits() const { return visits_; }

  private:
    // The hangar opens on its menu, or on the hangar view (as after a level), now and then with
    // money for the repairs.
    void ChooseHangarVisit() {
        // Four title visits in ten ask for the menu. The money is drawn apart from that and added
        // to what the record holds, not set.
        SceneFlow::s_bShowMainMenu = Chance(0.4);
        if (Chance(0.5)) GameMoney::GetInstance().moneyArcade2 += 20000;
    }

    bool Chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(random_) < p; }
    // Answers 0 to n - 1. n must be at least 1, since 0 - 1 wraps round to the largest size;
    // AnyKey() therefore tests for an empty list first.
    std::size_t Below(std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_);
    }
    float Between(float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random_);
    }
    ek::Vec2 AnyPoint() {
        const ek::IVec2 size = engine_.backend().ScreenSize();
        return {Between(0.0f, static_cast<float>(size.x)),
                Between(0.0f, static_cast<float>(size.y))};
    }

    void StartGesture() {
        ek::InputScript& script = backend_.Script();
        // Ten equal draws give the weights: taps and drags two in ten each, the other six kinds
        // one in ten each.
        switch (Below(10)) {
            case 0:
            case 1:
                script.Tap(AnyPoint());
                break;
            case 2:
                script.Hold(AnyPoint(), Between(0.1f, 1.5f));
                break;
            case 3:
            case 4:
                script.Drag(AnyPoint(), AnyPoint(), Between(0.05f, 1.0f));
                break;
            case 5:
                TwoFingers(script);
                break;
            case 6:
                script.Key(AnyKey());
                break;
            case 7:
                script.Back();
                break;
            case 8:
                FocusOrQuit();
                break;
            default:
                script.Wait(Between(0.0f, 0.5f));
                break;
        }
    }

    // Moves two fingers by the same vector in opposite directions, in ten even steps. With a =
    // (100, 100), b = (500, 400) and a third point (300, 100), shift is (200, 0): halfway the
    // fingers are at (200, 100) and (400, 400), at the end at (300, 100) and (300, 400). Only the
    // first finger is sure to end on the screen, as b - shift may lie outside it.
    void TwoFingers(ek::InputScript& script) {
        const ek::Vec2 a = AnyPoint();
        const ek::Vec2 b = AnyPoint();
        const ek::Vec2 shift = AnyPoint() - a;
        script.Press(a, 0).Press(b, 1).Wait(0.02f);
        for (int step = 1; step <= 10; ++step) {
            const float t = static_cast<float>(step) / 10.0f;
            script.Move(a + t * shift, 0).Move(b - t * shift, 1).Wait(0.02f);
        }
        script.Release(a + shift, 0).Release(b - shift, 1);
    }

    ek::Key AnyKey() {
        const std::vector<ek::KeyAction>& actions = DesktopPieceKeys::Actions();
        if (Chance(0.2) || actions.empty()) return ek::Key::Escape;
        return actions[Below(actions.size())].defaultKey;
    }

    // The window loses or regains focus, or the game quits and starts again in the same scene
    // (what quitting saves is read back).
    void FocusOrQuit() {
        // Reached by one gesture in ten, so about one in a hundred is a quit. The engine itself is
        // not asked to stop here, so there is no quit to cancel.
        if (Chance(0.1)) {
            engine_.scene().BroadcastApplicationQuit();
            backend_.Script().Clear();
            engine_.scenes().LoadNow(StartSceneName());
            return;
        }
        // Losses and gains strictly alternate. The flag outlives a scene change, so a visit may
        // begin without focus. Nothing goes into the script, which leaves the next frame free to
        // draw another gesture.
        focused_ = !focused_;
        backend_.QueueEvents({.focusLost = !focused_, .focusGained = focused_});
    }

    ek::Engine& engine_;
    ek::HeadlessBackend& backend_;
    std::mt19937_64 random_;
    int64_t visitLeft_ = 0;
    int64_t visits_ = 0;
    bool focused_ = true;
};

}  // namespace

int RunMonkey(ek::Engine& engine, const MonkeyOptions& options, std::FILE* out) {
    auto* backend = dynamic_cast<ek::HeadlessBackend*>(&engine.backend());
    if (!backend) {
        std::fprintf(out, "monkey: the engine has no scripted input (not headless)\n");
        return 1;
    }
    std::fprintf(out, "Monkey: %lld frames, seed %llu\n", static_cast<long long>(options.frames),
                 static_cast<unsigned long long>(options.seed));
    Monkey monkey(engine, *backend, options.seed);
    const auto wallStart = std::chrono::steady_clock::now();
    int64_t failed = 0;
    int64_t played = 0;
    // A quit signal ends the run (the game saves as always); the exit button does not.
    for (; played < options.frames && ek::QuitSignals::Raised() == 0; ++played) {
        monkey.Frame();
        const std::vector<std::string> broken = BrokenInvariants(engine);
        if (broken.empty()) continue;
        // The frame is counted before the limit is tested, so frames past the twentieth still fail
        // the run. The limit is on frames, not lines: one frame with three broken invariants
        // prints three.
        if (++failed <= kPrintedFailures)
            for (const std::string& invariant : broken)
                std::fprintf(out, "seed %llu frame %lld: %s\n",
                             static_cast<unsigned long long>(options.seed),
                             static_cast<long long>(played), invariant.c_str());
    }
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    std::fprintf(out, "monkey: %lld frames in %lld scene visits, wall %.1f s, %.0f frames/s\n",
                 static_cast<long long>(played), static_cast<long long>(monkey.Visits()), wall,
                 wall > 0.0 ? static_cast<double>(played) / wall : 0.0);
    // Both numbers are frames really played, so a run cut short by a signal reports fewer than
    // were asked for and can still answer 0.
    std::fprintf(out, "%lld passed, %lld failed\n", static_cast<long long>(played - failed),
                 static_cast<long long>(failed));
    std::fflush(out);
    return failed > 0 ? 1 : 0;
}

}  // namespace keel
