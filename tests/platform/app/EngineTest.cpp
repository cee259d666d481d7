/*
 * Drives a whole engine on the headless backend, one Step at a time, and checks the order of
 * stages in a frame, when a scene change takes effect, how focus and quit reach components, and
 * that time and random numbers repeat. Scenes are built by registered functions whose components
 * append strings to a log, and the tests compare that log after stepping. A scene has to be
 * registered before LoadNow, and backend events have to be queued before the Step that is to
 * deliver them.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/app/QuitSignals.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/TempDir.h"
#include "platform/physics/BoxCollider.h"
#include "platform/random/Random.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Scheduler.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenManager.h"

namespace {

using Log = std::vector<std::string>;

// Logs each stage of the frame it takes part in, during the frames it is asked to watch.
class StageProbe : public ek::Component {
  public:
    explicit StageProbe(Log& log) : log_(log) {}
    void Start() override {
        // The zero-delay call and the tween are both made in Start, so the log shows where in the
        // frame each gets its first turn.
        ek::Engine& e = engine();
        e.scheduler().Invoke(*this, "Delayed", 0.0f, [this] { log_.push_back("delayed call"); });
        // The tweened value itself is not checked; OnUpdate is what puts the animation stage into
        // the log.
        e.tweens()
            .To(
                *this, [this] { return value_; }, [this](const float& v) { value_ = v; }, 1.0f,
                10.0f)
            .OnUpdate([this] { Note("animation"); });
    }
    void Update() override { Note("update"); }
    void LateUpdate() override { Note("late update"); }
    void OnContactEnter(ek::Collider&, ek::Collider&) override { Note("contact"); }
    void OnDestroy() override { log_.push_back("destroy"); }

  private:
    void Note(const char* what) {
        // The cap keeps stages that repeat each frame from growing the log without bound; 32
        // entries leave ample room for the five the test reads.
        if (log_.size() < 32) log_.push_back(what);
    }
    Log& log_;
    float value_ = 0.0f;
};

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto backend = std::make_unique<ek::HeadlessBackend>();
        // Taken before the move below, because the tests still need the backend to queue events
        // after the engine holds it.
        backend_ = backend.get();
        engine_ = std::make_unique<ek::Engine>(
            ek::EngineConfig{dir_ / "data", EVENKEEL_ASSET_DIR, 42, "English"}, std::move(backend));
    }
    // Members are destroyed from the bottom up, so the folder, declared first, goes last, after
    // the engine that was given a path inside it.
    ek::test::TempDir dir_;
    Log log;  // outlives the engine: components write to it until the scene is gone
    ek::HeadlessBackend* backend_ = nullptr;
    std::unique_ptr<ek::Engine> engine_;
};

TEST_F(EngineTest, OneFrameRunsTheStagesInOrder) {
    engine_->scenes().Register("Probe", [&](ek::Scene& scene) {
        // Both objects keep their default placement, so their boxes overlap and the physics stage
        // has a contact to report to the probe on "a".
        ek::GameObject& a = scene.CreateObject("a");
        a.AddComponent<ek::BoxCollider>();
        a.AddComponent<StageProbe>(log);
        scene.CreateObject("b").AddComponent<ek::BoxCollider>();
    });
    engine_->scenes().LoadNow("Probe");
    engine_->Step();
    // Starts make the delayed call and the animation; their first turn comes after updates.
    ASSERT_GE(log.size(), 5u);
    // The size check just above has to end the test on failure, or begin() + 5 would run past the
    // end.
    const Log firstFrame(log.begin(), log.begin() + 5);
    EXPECT_EQ(firstFrame, (Log{"update", "delayed call", "animation", "contact", "late update"}));
}

TEST_F(EngineTest, SceneLoadsAtTheEndOfTheFrame) {
    struct Loader : ek::Component {
        Log* log;
        void Update() override {
            log->push_back("update in " + gameObject().GetScene().Name());
            // Only "First" asks for the change; without the test on the name, "Second" would ask
            // to load itself again in its own update.
            if (gameObject().GetScene().Name() == "First") engine().scenes().LoadScene("Second");
        }
        void LateUpdate() override {
            log->push_back("late update in " + gameObject().GetScene().Name());
        }
    };
    auto build = [&](ek::Scene& scene) {
        // The Loader is made without arguments, so its log pointer is unset until this assignment;
        // that is enough because only the update methods use it.
        scene.CreateObject("x").AddComponent<Loader>().log = &log;
    };
    engine_->scenes().Register("First", build);
    engine_->scenes().Register("Second", build);
    engine_->scenes().LoadNow("First");
    engine_->Step();
    // The change is complete when Step returns, although "Second" has not had an update yet. The
    // late update still logged in "First" shows that the request did not cut the frame short.
    EXPECT_EQ(engine_->scenes().ActiveName(), "Second");
    engine_->Step();
    EXPECT_EQ(log, (Log{"update in First", "late update in First", "update in Second",
                        "late update in Second"}));
}

TEST_F(EngineTest, FocusAndQuitReachTheComponents) {
    struct Listener : ek::Component {
        Log* log;
        void OnApplicationPause(bool paused) override {
            log->push_back(paused ? "paused" : "resumed");
        }
        void OnApplicationQuit() override { log->push_back("quit"); }
    };
    engine_->scenes().Register(
        "S", [&](ek::Scene& s) { s.CreateObject("x").AddComponent<Listener>().log = &log; });
    engine_->scenes().LoadNow("S");
    backend_->QueueEvents({.focusLost = true});
    engine_->Step();
    backend_->QueueEvents({.focusLost = true});  // a second loss while paused changes nothing
    engine_->Step();
    backend_->QueueEvents({.focusGained = true});
    engine_->Step();
    backend_->QueueEvents({.quit = true});
    // The Step that delivers the quit also returns false, which is how a loop around it learns to
    // stop.
    EXPECT_FALSE(engine_->Step());
    EXPECT_EQ(log, (Log{"paused", "resumed", "quit"}));
}

// The handler only notes the signal; the quit, and the saving it brings, runs in the next frame.
TEST_F(EngineTest, QuitSignalsEndTheLoopThroughTheGamesOwnQuit) {
    struct Listener : ek::Component {
        Log* log;
        void OnApplicationQuit() override { log->push_back("quit"); }
    };
    // Has to come before raise: the default action of each of these signals ends the process, and
    // the test run with it.
    ek::QuitSignals::Install();
    for (const int signal : {SIGHUP, SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        // Each signal gets an engine of its own, since the quit ends the one before; the fixture's
        // engine is not stepped here.
        ek::Engine engine(ek::EngineConfig{dir_ / "data", EVENKEEL_ASSET_DIR, 42, "English"},
                          std::make_unique<ek::HeadlessBackend>());
        engine.scenes().Register(
            "S", [&](ek::Scene& s) { s.CreateObject("x").AddComponent<Listener>().log = &log; });
        engine.scenes().LoadNow("S");
        // Drops the "quit" of the previous round, so that the emptiness check after raise speaks
        // for this signal alone.
        log.clear();
        // raise returns only after the handler has run, so the next lines see exactly what the
        // handler did.
        ASSERT_EQ(raise(signal), 0);
        EXPECT_TRUE(log.empty()) << "nothing happens inside the handler";
        EXPECT_EQ(ek::QuitSignals::Raised(), signal);
        EXPECT_FALSE(engine.Step());
        EXPECT_EQ(log, Log{"quit"});
        // A signal still noted here would carry over to the next engine and to later tests in this
        // process.
        ek::QuitSignals::Clear();
    }
}

TEST_F(EngineTest, HeadlessTimeIsFixedAndTheSeedRepeats) {
    // 60 frames make one second, so each headless frame counts as 1/60 s. The 30 frames at time
    // scale 0 then add 0.5 s to unscaled time only, giving 1.5 against 1.0.
    engine_->RunFrames(60);
    EXPECT_NEAR(engine_->time().RealtimeSinceStartup(), 1.0, 1e-6);
    engine_->time().SetTimeScale(0.0f);
    engine_->RunFrames(30);
    EXPECT_NEAR(engine_->time().GameTime(), 1.0, 1e-3) << "a frozen game does not advance";
    EXPECT_NEAR(engine_->time().UnscaledTime(), 1.5, 1e-3);
    EXPECT_EQ(engine_->random().Seed(), 42u);
    // The comparison after reseeding works only if this is the first draw since the engine was
    // made, so the 90 frames above must not have used the generator.
    const int first = engine_->random().Range(0, 1000000);
    engine_->random().Reseed(42);
    EXPECT_EQ(engine_->random().Range(0, 1000000), first);
}

}  // namespace
