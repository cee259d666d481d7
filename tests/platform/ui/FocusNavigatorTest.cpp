// The keyboard and pad focus over a panel's controls: the keys and pad buttons it answers, the
// Tab order, moves by the arrows to the nearest control that way on the screen, the controls
// it never lands on, pressing, and the ring the UI draws around the focused control.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/TempDir.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIBuilders.h"
#include "platform/ui/UISystem.h"

namespace ek {
namespace {

using Kind = FocusRequest::Kind;

// ---- the keys and buttons it answers ----

struct RequestCase {
    // Names the case in the trace when an expectation fails.
    const char* name;
    // Feeds events into a frame that has already begun.
    std::function<void(Input&)> press;
    // The direction has y pointing up, so Up is {0, 1} and D-pad down is {0, -1}. It stays at its
    // default for kinds that do not move.
    FocusRequest expected;
};

TEST(FocusRequests, KeysAndPadButtonsAskForTheirMovesAndAreTakenOutOfTheFrame) {
    const std::vector<RequestCase> cases = {
        {"Tab", [](Input& i) { i.KeyDown(Key::Tab); }, {Kind::Next}},
        {"Shift+Tab",
         [](Input& i) {
             i.KeyDown(Key::LeftShift);
             i.KeyDown(Key::Tab);
         },
         {Kind::Previous}},
        {"Up", [](Input& i) { i.KeyDown(Key::Up); }, {Kind::Move, {0, 1}}},
        {"Left", [](Input& i) { i.KeyDown(Key::Left); }, {Kind::Move, {-1, 0}}},
        {"D-pad down", [](Input& i) { i.PadDown(PadButton::DpadDown); }, {Kind::Move, {0, -1}}},
        {"Stick right",
         [](Input& i) {
             i.PadStep({1, 0});
         },
         {Kind::Move, {1, 0}}},
        {"Enter", [](Input& i) { i.KeyDown(Key::Enter); }, {Kind::Press}},
        {"Space", [](Input& i) { i.KeyDown(Key::Space); }, {Kind::Press}},
        {"Pad A", [](Input& i) { i.PadDown(PadButton::A); }, {Kind::Press}},
        {"Q", [](Input& i) { i.KeyDown(Key::Q); }, {Kind::None}},
        {"Pad B", [](Input& i) { i.PadDown(PadButton::B); }, {Kind::None}},
    };
    for (const RequestCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new Input for each case keeps a key held in one, such as Shift, from changing the
        // meaning of the next.
        Input input;
        input.BeginFrame();
        c.press(input);
        EXPECT_EQ(FocusNavigator::Read(input), c.expected);
        // Consume has to leave nothing for a second reader in the same frame, so one key press
        // cannot be acted on twice.
        FocusNavigator::Consume(input);
        EXPECT_EQ(FocusNavigator::Read(input), FocusRequest{});
    }
}

// ---- over real controls ----

// A row of three buttons above a column of three, on a 1280×720 screen:
//      R0  R1  R2
//          C0
//          C1
//          C2
// Tab order is the order they were made in.
class FocusNavigatorTest : public ::testing::Test {
  protected:
    // Uses a real Engine on the headless backend, so the controls get their places from the real
    // canvas. The scene is filled by the registered function, which also collects the buttons in
    // the order they are made; the Tab order relies on that.
    void SetUp() override {
        auto backend = std::make_unique<HeadlessBackend>(HeadlessOptions{});
        engine_ = std::make_unique<Engine>(
            EngineConfig{dir_ / "data", dir_ / "assets", 1, "English"}, std::move(backend));
        engine_->scenes().Register("Panel", [this](Scene& scene) {
            GameObject& canvas = ui::CreateCanvas(scene, "Canvas").gameObject();
            // Centres at x = -400, 0 and 400, with y = 300 measured upwards from the middle.
            for (int i = 0; i < 3; ++i)
                Add(canvas, "R" + std::to_string(i),
                    {-400.0f + 400.0f * static_cast<float>(i), 300});
            // Centres at y = 100, -50 and -200, straight below R1.
            for (int i = 0; i < 3; ++i)
                Add(canvas, "C" + std::to_string(i),
                    {0.0f, 100.0f - 150.0f * static_cast<float>(i)});
        });
        ASSERT_TRUE(engine_->scenes().LoadNow("Panel"));
        engine_->RunFrames(1);
    }

    // A click appends the button's name to clicks_. The name is copied into the callback, since
    // the reference passed in is gone by the time of a click.
    void Add(GameObject& canvas, const std::string& name, Vec2 at) {
        Button& button =
            ui::CreateButton(canvas, name, ui::Layout::Centered({300, 100}, at), ui::Plain(name),
                             [this, name] { clicks_.push_back(name); });
        buttons_.push_back(&button);
    }

    // ADD_FAILURE marks the test as failed but does not leave the function, and a reference has to
    // be returned, so an unknown name falls back to the first button.
    Button& Named(const std::string& name) {
        for (Button* b : buttons_)
            if (b->gameObject().Name() == name) return *b;
        ADD_FAILURE() << "no button " << name;
        return *buttons_.front();
    }
    // Worked out anew on every call, so that it follows controls the tests hide, cover or disable.
    std::vector<Selectable*> Reachable() {
        GameObject& canvas = *engine_->scene().Find("Canvas");
        return FocusNavigator::Reachable(engine_->scene(), canvas, engine_->ui(),
                                         engine_->ScreenSize());
    }
    std::string FocusedName() const {
        return focus_.Focused() ? focus_.Focused()->gameObject().Name() : "(none)";
    }
    // Applies the request with the focus starting on `from`, and names where it ends up.
    std::string After(const std::string& from, FocusRequest request) {
        // The focus is set directly, whether or not the control can be reached. This makes calls
        // independent of each other and lets a test start from a control that has become unusable.
        focus_.Focus(&Named(from));
        focus_.Apply(request, Reachable());
        return FocusedName();
    }

    // Declared before the engine and therefore destroyed after it, as the engine's data and assets
    // folders lie inside.
    test::TempDir dir_;
    std::unique_ptr<Engine> engine_;
    // Pointers only: the buttons belong to the scene, so these hold good as long as it stays
    // loaded.
    std::vector<Button*> buttons_;
    std::vector<std::string> clicks_;
    FocusNavigator focus_;
};

TEST_F(FocusNavigatorTest, TabGoesInOrderAndWrapsAroundBothWays) {
    const std::vector<Selectable*> controls = Reachable();
    ASSERT_EQ(controls.size(), 6u);
    // With nothing focused yet, Settle picks the first control of the list.
    focus_.Settle(controls);
    EXPECT_EQ(FocusedName(), "R0");
    std::vector<std::string> visited;
    // Six steps over six controls: the last one wraps from C2 to R0, and Previous then wraps the
    // other way.
    for (int i = 0; i < 6; ++i) {
        focus_.Apply({Kind::Next}, controls);
        visited.push_back(FocusedName());
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"R1", "R2", "C0", "C1", "C2", "R0"}));
    focus_.Apply({Kind::Previous}, controls);
    EXPECT_EQ(FocusedName(), "C2");
}

TEST_F(FocusNavigatorTest, ArrowsGoToTheNearestControlThatWayAndStayWhenThereIsNone) {
    struct Move {
        const char* from;
        IVec2 way;
        const char* to;
    };
    // The cases fit gaps measured between the edges of the 300 by 100 buttons, not between
    // centres. From C1, R0 is 400 left and 350 up by centres, but 100 left and 250 up by edges, so
    // it does not count as left. From R0, C0 is 100 across and 100 down by edges, and that tie
    // still counts as down.
    const Move moves[] = {
        {"R0", {1, 0}, "R1"},  {"R2", {-1, 0}, "R1"}, {"R2", {1, 0}, "R2"}, {"R1", {0, -1}, "C0"},
        {"R0", {0, -1}, "C0"}, {"C0", {0, -1}, "C1"}, {"C2", {0, 1}, "C1"}, {"C0", {0, 1}, "R1"},
        {"C2", {0, -1}, "C2"}, {"C1", {-1, 0}, "C1"},  // R0 lies more up than left of it
        {"C2", {-1, 0}, "C2"},                         // nothing that way: it stays
    };
    for (const Move& m : moves)
        EXPECT_EQ(After(m.from, {Kind::Move, m.way}), m.to)
            << m.from << " " << m.way.x << "," << m.way.y;
}

TEST_F(FocusNavigatorTest, UnusableHiddenAndCoveredControlsAreNeverFocused) {
    Named("R1").SetInteractable(false);
    Named("C1").gameObject().SetActive(false);
    GameObject& canvas = *engine_->scene().Find("Canvas");
    // Made last and larger than C0 by 10 on every side, so it hides C0 completely while C0 itself
    // stays active and interactable.
    ui::CreatePanel(canvas, "Cover", ui::Layout::Centered({320, 120}, {0, 100}), Color(0.2f));
    engine_->RunFrames(1);

    std::vector<std::string> names;
    for (Selectable* s : Reachable()) names.push_back(s->gameObject().Name());
    EXPECT_EQ(names, (std::vector<std::string>{"R0", "R2", "C2"}));
    EXPECT_EQ(After("R0", {Kind::Move, {1, 0}}), "R2");
    // C0 and C1 are out, so the focus goes past them to C2, although it lies 400 down and 100
    // across between the edges.
    EXPECT_EQ(After("R2", {Kind::Move, {0, -1}}), "C2");
    // A focus left on a control that became unusable moves on, and does not press.
    EXPECT_EQ(After("R1", {Kind::Press}), "R0");
    // The press was spent on moving the focus. Clicking R0 as well would set off a control the
    // player had not yet seen focused.
    EXPECT_TRUE(clicks_.empty());
}

TEST_F(FocusNavigatorTest, PressClicksTheFocusedControlAsAFingerWould) {
    EXPECT_EQ(After("C1", {Kind::Press}), "C1");
    EXPECT_EQ(clicks_, std::vector<std::string>{"C1"});
    // C1 still has the focus here, so an empty request that pressed by mistake would show up as a
    // second click.
    EXPECT_FALSE(focus_.Apply({Kind::None}, Reachable()));
    EXPECT_EQ(clicks_.size(), 1u);
}

TEST_F(FocusNavigatorTest, TheRingIsDrawnAroundTheFocusedControlOverEverything) {
    Button& c0 = Named("C0");
    engine_->ui().ShowFocusRing(&c0, {Color(1.0f, 0.8f, 0.2f, 1.0f), 6.0f, 6.0f});
    engine_->RunFrames(1);
    const std::vector<UIItem>& items = engine_->LastRenderList().ui;
    ASSERT_FALSE(items.empty());
    // The ring is the last item of the list, so it is drawn after everything else and nothing
    // covers it.
    const UIQuad& ring = items.back().quad;
    const Rect button = c0.gameObject().GetComponent<RectTransform>()->ScreenRect();
    EXPECT_GT(ring.outline, 0.0f);
    EXPECT_EQ(ring.rect.Center(), button.Center());
    // Wider than the button plus the outline on both sides, which leaves a gap between the button
    // and the ring.
    EXPECT_GT(ring.rect.width, button.width + 2.0f * ring.outline);
    EXPECT_EQ(ring.color, Color(1.0f, 0.8f, 0.2f, 1.0f));

    // Kept as a number, because the next frame builds the list again.
    const size_t withRing = items.size();
    c0.gameObject().SetActive(false);
    engine_->RunFrames(1);
    // The ring was not switched off, yet it disappears together with the inactive button it
    // surrounds.
    EXPECT_EQ(engine_->LastRenderList().ui.size(), withRing - 3) << "button, caption and ring";
    engine_->ui().ShowFocusRing(nullptr);
    c0.gameObject().SetActive(true);
    engine_->RunFrames(1);
    // The button and its caption are back, so only the ring, now switched off, is missing from the
    // first count.
    EXPECT_EQ(engine_->LastRenderList().ui.size(), withRing - 1);
}

}  // namespace
}  // namespace ek
