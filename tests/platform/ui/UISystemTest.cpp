/*
 * Plays touches through the input into the UI system and checks what they hit, which controls
 * react and what is drawn. Hit tests and the draw list follow one stacking: canvases by sorting
 * order, then hierarchy order, with children above their parents. A touch goes to the topmost
 * target, which may be a button, a toggle, a scroll view's content or a parent with a touch
 * handler. Direct hit tests need no frame, but presses, drags and coasting advance only when a
 * frame is run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/TouchDownHandler.h"
#include "platform/ui/UIBuilders.h"
#include "platform/ui/UISystem.h"

namespace {

using ek::Button;
using ek::Canvas;
using ek::Color;
using ek::GameObject;
using ek::Image;
using ek::IVec2;
using ek::Vec2;
namespace ui = ek::ui;

// A 1920 × 1080 screen (canvas units are pixels), a canvas, and helpers that play touches
// through the input into the UI system frame by frame.
class UITest : public ::testing::Test {
  protected:
    // The screen has the canvas's reference size, so the scale is 1 and the positions in the tests
    // serve both as canvas units and as pixels.
    UITest() : canvas(ui::CreateCanvas(scene, "Canvas")) {
        input.SetScreenSize(screen);
        // The system gets a way to reach the scene, not just a touch list, so that the input can
        // ask whether a pointer is over a control at any moment, even between frames.
        system.Attach(input, [this]() -> ek::Scene& { return scene; });
    }

    // One frame: `events` feed the input, then the UI routes the touches.
    template <class F>
    void Frame(F events) {
        // The order matters: BeginFrame opens the new frame, the events then change its touches,
        // and routing comes last so that controls see the touches of this same frame.
        input.BeginFrame(1.0f / 60.0f);
        events();
        system.RoutePointer(scene, input);
    }
    void Frame() {
        Frame([] {});
    }
    void Down(Vec2 p, long long finger = 1) {
        Frame([&] { input.FingerDown(finger, p); });
    }
    void MoveTo(Vec2 p, long long finger = 1) {
        Frame([&] { input.FingerMove(finger, p); });
    }
    // Runs two frames: the first delivers the release to the controls, the second clears the
    // finger so that the next Down starts afresh.
    void Up(Vec2 p, long long finger = 1) {
        Frame([&] { input.FingerUp(finger, p); });
        Frame();  // the ended finger leaves
    }
    void Tap(Vec2 p) {
        Down(p);
        Up(p);
    }
    // Asks for the topmost object at a point directly, without touching the input or running a
    // frame.
    GameObject* Hit(Vec2 p) { return system.HitTest(scene, p, screen); }

    Image& Panel(GameObject& parent, const std::string& name, const ui::Layout& layout) {
        return ui::CreatePanel(parent, name, layout, Color(1.0f));
    }
    // The layout is anchored at its bottom left, so half the size is taken off the centre: {200,
    // 200} gives a button from 150 to 250 both ways. `clicks` is captured by reference and has to
    // outlive any tap on the button.
    Button& MakeButton(GameObject& parent, const std::string& name, Vec2 centre, int& clicks) {
        return ui::CreateButton(parent, name,
                                ui::Layout::At(ui::kBottomLeft, centre - Vec2(50), {100, 100}),
                                ui::Plain(name), [&clicks] { ++clicks; });
    }

    ek::Input input;  // declared before the system, which detaches from it when it goes
    ek::Scene scene{"test"};
    Canvas& canvas;
    ek::UISystem system;
    IVec2 screen{1920, 1080};
};

TEST_F(UITest, TopmostRaycastTargetWins) {
    Image& back = Panel(canvas.gameObject(), "Back", ui::Layout::Fill());
    Image& front = Panel(back.gameObject(), "Front", ui::Layout::Centered({400, 400}));
    ui::CreateText(front.gameObject(), "Label", ui::Layout::Fill(), "text catches nothing");
    Image& overlay = Panel(canvas.gameObject(), "Overlay", ui::Layout::Centered({100, 100}));
    const Vec2 centre{960, 540};

    EXPECT_EQ(Hit(centre), &overlay.gameObject()) << "later sibling on top";
    // Front reaches from 340 to 740 in height and the overlay only from 490 to 590, so y = 700
    // meets Front but not the overlay.
    EXPECT_EQ(Hit({960, 700}), &front.gameObject()) << "child above its parent";
    EXPECT_EQ(Hit({10, 10}), &back.gameObject());

    overlay.SetRaycastTarget(false);
    EXPECT_EQ(Hit(centre), &front.gameObject()) << "raycastTarget false lets touches through";
    front.gameObject().SetActive(false);
    EXPECT_EQ(Hit(centre), &back.gameObject()) << "inactive objects catch nothing";
    // Only the Image is switched off; its object stays active. Nothing is left to hit, as Front is
    // inactive, the overlay lets touches through and the canvas itself catches nothing.
    back.SetEnabled(false);
    EXPECT_EQ(Hit(centre), nullptr) << "disabled images catch nothing";

    overlay.SetRaycastTarget(true);
    // Zero alpha keeps an image out of the draw list but not out of the hit test, so an invisible
    // panel can block what lies beneath.
    overlay.SetColor(Color(0.0f));
    EXPECT_EQ(Hit(centre), &overlay.gameObject()) << "a transparent blocker still catches";
}

TEST_F(UITest, HigherSortingOrderIsOnTopWhateverTheHierarchy) {
    Canvas& popup = ui::CreateCanvas(scene, "Popup", 5);
    Image& dialog = Panel(popup.gameObject(), "Dialog", ui::Layout::Centered({200, 200}));
    // Made after Popup, so it comes later in the hierarchy; with order 0 against 5 it still lies
    // below.
    Canvas& later = ui::CreateCanvas(scene, "Later", 0);
    Image& hud = Panel(later.gameObject(), "Hud", ui::Layout::Fill());
    EXPECT_EQ(Hit({960, 540}), &dialog.gameObject()) << "the higher order, though earlier";
    popup.SetSortingOrder(-1);
    EXPECT_EQ(Hit({960, 540}), &hud.gameObject());
    // Both canvases now have order 0, and only their place in the hierarchy decides.
    popup.SetSortingOrder(0);
    EXPECT_EQ(Hit({960, 540}), &hud.gameObject()) << "equal orders: later in the hierarchy";
    later.SetEnabled(false);
    EXPECT_EQ(Hit({960, 540}), &dialog.gameObject()) << "a disabled canvas catches nothing";
}

// The stacking is remembered between questions: hierarchy changes must show at once.
TEST_F(UITest, StackingFollowsTheHierarchyBetweenQuestions) {
    // Both canvases share a parent, so that their order can be changed by moving siblings.
    GameObject& holder = scene.CreateObject("Holder");
    Canvas& lower = ui::CreateCanvas(scene, "Lower");
    lower.gameObject().SetParent(&holder);
    Image& lowerPanel = Panel(lower.gameObject(), "LowerPanel", ui::Layout::Fill());
    Canvas& upper = ui::CreateCanvas(scene, "Upper");
    upper.gameObject().SetParent(&holder);
    Image& upperPanel = Panel(upper.gameObject(), "UpperPanel", ui::Layout::Fill());
    const Vec2 p{960, 540};
    ASSERT_EQ(Hit(p), &upperPanel.gameObject());

    lower.gameObject().SetAsLastSibling();
    EXPECT_EQ(Hit(p), &lowerPanel.gameObject()) << "siblings reordered";
    // Upper becomes a descendant of LowerPanel, and children stack above their parents, so its
    // panel wins although Lower was just moved to the end.
    upper.gameObject().SetParent(&lowerPanel.gameObject());
    EXPECT_EQ(Hit(p), &upperPanel.gameObject()) << "now drawn as part of the lower canvas";
    // Switches off the Canvas component, not the object: Upper below it stays active and goes on
    // catching touches by itself.
    lower.SetEnabled(false);
    EXPECT_EQ(Hit(p), &upperPanel.gameObject()) << "its own canvas again, above the holder's";
    // The object is only marked here and deleted at the flush. The hit test must leave it out
    // already, and with Lower disabled nothing remains.
    upper.gameObject().Destroy();  // in the middle of a frame
    EXPECT_EQ(Hit(p), nullptr);
    scene.FlushDestroys();
    lower.SetEnabled(true);
    // Asked after the real deletion, so a remembered stacking that still held the destroyed canvas
    // would show up here.
    EXPECT_EQ(Hit(p), &lowerPanel.gameObject());
}

// The pointer routing lays the canvases out; the draw list lays them out again only when the
// scene changed in between (a canvas made by an update still gets this frame's screen).
TEST_F(UITest, CanvasesMadeAfterTheFramesLayoutAreLaidOutForTheDrawList) {
    // Lays out the canvases that exist at this point; the one made below misses it and keeps its
    // own reference size until the draw list is built.
    Frame();
    EXPECT_EQ(canvas.CurrentScreen(), screen);
    Canvas& late = ui::CreateCanvas(scene, "Late", 0, {800.0f, 600.0f});
    EXPECT_EQ(late.CurrentScreen(), IVec2(800, 600)) << "the reference size until laid out";
    std::vector<ek::UIItem> items;
    system.BuildDrawList(scene, screen, items);
    EXPECT_EQ(late.CurrentScreen(), screen);
}

TEST_F(UITest, MasksKeepTouchesInsideTheirRectangle) {
    auto& viewport =
        ui::CreateRect(canvas.gameObject(), "Viewport", ui::Layout::Centered({200, 200}));
    viewport.gameObject().AddComponent<ek::RectMask>();
    // The panel reaches from 460 to 1460 but the mask only from 860 to 1060, so x = 1300 is on the
    // panel and still misses. The viewport has no image of its own to catch the touch.
    Image& wide = Panel(viewport.gameObject(), "Wide", ui::Layout::Centered({1000, 100}));
    EXPECT_EQ(Hit({960, 540}), &wide.gameObject());
    EXPECT_EQ(Hit({1300, 540}), nullptr) << "outside the mask";
}

TEST_F(UITest, OverControlAnswersFromTheSameHitTest) {
    Image& panel = Panel(canvas.gameObject(), "Panel", ui::Layout::Centered({200, 200}));
    Frame([&] {
        input.FingerDown(1, {960, 540});
        input.FingerDown(2, {10, 10});
    });
    // The arguments are places in the list of touches, not finger ids: 0 is finger 1 on the panel,
    // 1 is finger 2 in the corner. Without an argument one touch over a control is enough.
    EXPECT_TRUE(input.IsPointerOverControl(0));
    EXPECT_FALSE(input.IsPointerOverControl(1));
    EXPECT_TRUE(input.IsPointerOverControl());
    panel.SetRaycastTarget(false);
    // No frame has run since the panel changed, so the answer comes from a new hit test and not
    // from the last routing.
    EXPECT_FALSE(input.IsPointerOverControl());
    EXPECT_FALSE(system.IsOverControl(scene, {960, 540}, screen));
}

// A click needs the press and the release on the same button. What the finger does in between does
// not matter, as long as the touch ends normally and is not cancelled.
TEST_F(UITest, ButtonClicksWhenReleasedOnTheButtonItWentDownOn) {
    int clicksA = 0, clicksB = 0;
    MakeButton(canvas.gameObject(), "A", {200, 200}, clicksA);
    MakeButton(canvas.gameObject(), "B", {500, 200}, clicksB);

    Tap({200, 200});
    EXPECT_EQ(clicksA, 1);

    Down({200, 200});
    MoveTo({500, 200});
    Up({500, 200});
    EXPECT_EQ(clicksA, 1) << "released on another button";
    EXPECT_EQ(clicksB, 0) << "it did not go down on B";

    Down({200, 200});
    MoveTo({900, 900});
    MoveTo({210, 190});
    Up({210, 190});
    EXPECT_EQ(clicksA, 2) << "leaving and coming back still clicks";

    // Both events arrive before the routing runs, so the system sees a touch that has already
    // ended and still has to give it a press and a click.
    Frame([&] {
        input.FingerDown(1, {500, 200});
        input.FingerUp(1, {500, 200});
    });
    // Lets the ended finger leave, as Up() would, before finger 1 is used again.
    Frame();
    EXPECT_EQ(clicksB, 1) << "a tap inside one frame clicks";

    Frame([&] { input.FingerDown(1, {200, 200}); });
    Frame([&] { input.FingerCancel(1); });
    EXPECT_EQ(clicksA, 2) << "a cancelled touch does not click";
}

TEST_F(UITest, ButtonShowsPressedAndDisabledColoursAndIgnoresClicksWhenUnusable) {
    int clicks = 0;
    Button& button = MakeButton(canvas.gameObject(), "Send", {200, 200}, clicks);
    // Normal, pressed and disabled, in that order. Each is multiplied with the face's own colour
    // when drawn, and the own colour stays as it was set.
    button.SetColors({Color(1.0f), Color(0.5f, 0.5f, 0.5f, 1), Color(1, 0, 0, 0.5f)});
    Image& face = *button.gameObject().GetComponent<Image>();
    face.SetColor(Color(0.2f, 0.4f, 0.6f, 1.0f));

    Down({200, 200});
    EXPECT_TRUE(button.IsPressed());
    // Pressed is half of each colour channel: 0.2, 0.4, 0.6 become 0.1, 0.2, 0.3, with alpha
    // unchanged.
    EXPECT_EQ(face.DrawColor(), Color(0.1f, 0.2f, 0.3f, 1.0f));
    MoveTo({900, 900});
    EXPECT_FALSE(button.IsPressed()) << "the finger left it";
    // Back on the button the press is alive again, so it is the change to unusable, not the
    // finger's detour, that prevents the click.
    MoveTo({200, 200});
    button.SetInteractable(false);
    EXPECT_EQ(face.DrawColor(), Color(0.2f, 0.0f, 0.0f, 0.5f)) << "disabled colour tints the face";
    Up({200, 200});
    EXPECT_EQ(clicks, 0) << "made unusable during the press";

    Tap({200, 200});
    EXPECT_EQ(clicks, 0);
    // Its touches do not fall through to whatever lies behind.
    EXPECT_EQ(Hit({200, 200}), &button.gameObject()) << "an unusable button still takes touches";
    button.SetInteractable(true);
    EXPECT_EQ(face.DrawColor(), face.GetColor());
    Tap({200, 200});
    EXPECT_EQ(clicks, 1);
    button.gameObject().SetActive(false);
    Tap({200, 200});
    EXPECT_EQ(clicks, 1) << "hidden";
}

TEST_F(UITest, ToggleGroupIsARadioGroup) {
    auto& group = canvas.gameObject().AddComponent<ek::ToggleGroup>();
    std::vector<ek::Toggle*> toggles;
    std::vector<std::string> log;
    const char* names[] = {"English", "Russian", "German", "Portuguese", "Italian"};
    // Only the first toggle starts on. They stand 300 apart and are 200 wide, so a tap meets just
    // one.
    for (int i = 0; i < 5; ++i) {
        auto& t =
            ui::CreateToggle(canvas.gameObject(), names[i],
                             ui::Layout::At(ui::kBottomLeft, {100.0f + 300 * i, 100}, {200, 60}),
                             ui::Plain(names[i]), &group, i == 0);
        // Added after the toggle was created with its starting state, so the log begins empty. The
        // name is copied into the listener, and each change is logged as the name with + or -.
        t.onValueChanged.AddListener([&log, name = std::string(names[i])](bool on) {
            log.push_back(name + (on ? "+" : "-"));
        });
        toggles.push_back(&t);
    }
    // Finds the middle of the toggle's box on the screen; the caption is a separate child, tapped
    // further down.
    auto boxCentre = [&](int i) {
        return toggles[i]
            ->gameObject()
            .Find("Background")
            ->GetComponent<ek::RectTransform>()
            ->ScreenRect(screen)
            .Center();
    };

    Tap(boxCentre(1));
    // The toggle that loses its place reports first, then the new one. Listeners rely on this
    // order if they react to both.
    EXPECT_EQ(log, (std::vector<std::string>{"English-", "Russian+"}));
    EXPECT_EQ(group.ActiveToggle(), toggles[1]);
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_FALSE(toggles[0]->Mark()->Enabled()) << "the mark shows only when on";
    EXPECT_TRUE(toggles[1]->Mark()->Enabled());

    log.clear();
    Tap(boxCentre(1));
    EXPECT_TRUE(toggles[1]->IsOn()) << "the one that is on stays on";
    // The group refuses to be left with nothing on, from code as well as by tap, and a refused
    // change calls no listener.
    toggles[1]->SetIsOn(false);
    EXPECT_TRUE(toggles[1]->IsOn());
    EXPECT_TRUE(log.empty());

    toggles[4]->SetIsOn(true);
    EXPECT_EQ(log, (std::vector<std::string>{"Russian-", "Italian+"})) << "from code too";

    log.clear();
    Tap(toggles[2]
            ->gameObject()
            .Find("Label")
            ->GetComponent<ek::RectTransform>()
            ->ScreenRect(screen)
            .Center());
    EXPECT_EQ(log, (std::vector<std::string>{"Italian-", "German+"})) << "the caption takes taps";

    // With switching off allowed, tapping the toggle that is on turns it off and leaves the group
    // without an active one.
    group.SetAllowSwitchOff(true);
    log.clear();
    Tap(boxCentre(2));
    EXPECT_EQ(log, (std::vector<std::string>{"German-"}));
    EXPECT_EQ(group.ActiveToggle(), nullptr);
}

TEST_F(UITest, TogglesJoiningAGroupOnTurnTheOthersOff) {
    auto& group = canvas.gameObject().AddComponent<ek::ToggleGroup>();
    auto& a = ui::CreateToggle(canvas.gameObject(), "A", {}, ui::Plain("A"), &group, true);
    // Starts on but outside the group, so for now both toggles are on without conflict.
    auto& b = ui::CreateToggle(canvas.gameObject(), "B", {}, ui::Plain("B"), nullptr, true);
    // The newcomer wins: joining while on switches off the member that was on, so the group still
    // has one at most.
    b.SetGroup(&group);
    EXPECT_FALSE(a.IsOn());
    EXPECT_TRUE(b.IsOn());
    b.gameObject().Destroy();
    scene.FlushDestroys();
    // A destroyed toggle has to leave the group's list, or the group would keep a pointer to a
    // deleted component.
    EXPECT_EQ(group.Toggles().size(), 1u);
}

// A viewport from 100 to 500 both ways over content 1000 high. The content can travel 1000 - 400 =
// 600 pixels, so its top edge lies between 500, at the start, and 1100, at the end. Scrolling
// towards later rows moves that edge up.
class ScrollTest : public UITest {
  protected:
    ScrollTest()
        : view(ui::CreateScrollView(canvas.gameObject(), "Scroll",
                                    ui::Layout::At(ui::kBottomLeft, {100, 100}, {400, 400}))) {
        // Without coasting the content stands where the finger left it, so the tests can compare
        // exact positions; the inertia test switches it on again.
        view.SetInertia(false);
        content().SetSizeDelta({0, 1000});
        // A 90-high button in each 100-high row, centred on it; row 0 at the top.
        for (int row = 0; row < 10; ++row)
            ui::CreateButton(content().gameObject(), "Row" + std::to_string(row),
                             ui::Layout::At(ui::kTop, {0, -5.0f - 100 * row}, {300, 90}),
                             ui::Plain("row"), [this, row] { clicked.push_back(row); });
        // One frame lays the content out with its new size before a test measures it.
        Frame();
    }
    ek::RectTransform& content() { return *view.Content(); }
    float ContentTop() { return content().ScreenRect(screen).Max().y; }

    ek::ScrollView& view;
    std::vector<int> clicked;
};

TEST_F(ScrollTest, DragScrollsWithinTheContentBounds) {
    EXPECT_FLOAT_EQ(ContentTop(), 500) << "starts at the top";
    EXPECT_FLOAT_EQ(view.NormalizedPosition(screen).y, 1.0f);
    Down({300, 300});
    MoveTo({300, 400});
    // The finger is 300 above where it went down, and the content's top moved from 500 to 800: the
    // distance counts from the touch, so nothing is lost to the threshold.
    MoveTo({300, 600});
    EXPECT_FLOAT_EQ(ContentTop(), 800) << "follows the finger once past the threshold";
    MoveTo({300, 2000});
    EXPECT_FLOAT_EQ(ContentTop(), 1100) << "stops at the bottom end";
    EXPECT_FLOAT_EQ(view.NormalizedPosition(screen).y, 0.0f);
    MoveTo({300, -2000});
    EXPECT_FLOAT_EQ(ContentTop(), 500) << "stops at the top end";
    Up({300, -2000});
    EXPECT_TRUE(clicked.empty()) << "a drag is no click";

    view.SetNormalizedPosition({0, 0.5f}, screen);
    // Half of the 600 travel: 500 + 300. A normalized 1 is the top and 0 the bottom.
    EXPECT_FLOAT_EQ(ContentTop(), 800);
    view.ScrollToTop(screen);
    EXPECT_FLOAT_EQ(ContentTop(), 500);
}

TEST_F(ScrollTest, SmallMovesStillClickButtonsInside) {
    Down({300, 450});  // row 0
    // A move of 3 across and 5 up stays below the drag threshold, so the press remains with the
    // button and does not become a scroll.
    MoveTo({303, 455});
    Up({303, 455});
    EXPECT_EQ(clicked, std::vector<int>{0});
    // Row 4 would cover y 5 to 95 here, but the viewport ends at 100, so its clipped button must
    // not get the tap.
    Tap({300, 50});
    EXPECT_EQ(clicked, std::vector<int>{0}) << "rows below the viewport are clipped away";
}

TEST_F(ScrollTest, ContentSmallerThanTheViewportStaysAtTheTop) {
    // Content of 150 in a viewport of 400 has no room to travel, so neither the frame nor the drag
    // may move its top from 500.
    content().SetSizeDelta({0, 150});
    Frame();
    EXPECT_FLOAT_EQ(ContentTop(), 500);
    Down({300, 450});
    MoveTo({300, 700});
    EXPECT_FLOAT_EQ(ContentTop(), 500);
}

TEST_F(ScrollTest, ShrinkingContentIsPulledBackInside) {
    view.SetNormalizedPosition({0, 0}, screen);
    // At 600 high the content may travel only 200, so the old scroll position lies out of range.
    // The next frame has to correct it without any touch.
    content().SetSizeDelta({0, 600});
    Frame();
    EXPECT_FLOAT_EQ(content().ScreenRect(screen).y, 100) << "bottom edge back at the viewport's";
}

TEST_F(ScrollTest, InertiaCoastsThenStopsInsideTheBounds) {
    view.SetInertia(true);
    Down({300, 150});
    // Five steps of 40 pixels at 60 frames a second make a speed of about 2400 pixels a second at
    // the release.
    for (int i = 1; i <= 5; ++i) MoveTo({300, 150.0f + 40 * i});
    // Uses Frame directly, because Up() would run another frame and let the content coast before
    // its position is noted.
    Frame([&] { input.FingerUp(1, {300, 350}); });
    const float released = ContentTop();
    EXPECT_GT(view.Velocity().y, 0.0f);
    // Ten seconds of frames, enough to come to rest. The velocity must then be exactly zero, not
    // merely small.
    for (int i = 0; i < 600; ++i) Frame();
    EXPECT_GT(ContentTop(), released) << "kept moving after the finger left";
    EXPECT_LE(ContentTop(), 1100.0f);
    EXPECT_EQ(view.Velocity(), Vec2(0.0f)) << "came to rest";
}

// A touch looks for a handler on the object it hits and then upwards through the parents. A button
// on the way keeps the touch for itself, so a handler behind it stays silent.
TEST_F(UITest, TouchDownHandlersFireOnTheTouchedObjectOrItsParents) {
    Image& panel = Panel(canvas.gameObject(), "TutorialPanel", ui::Layout::Fill());
    Image& picture =
        Panel(panel.gameObject(), "Character", ui::Layout::At(ui::kBottomLeft, {0, 0}, {300, 300}));
    int buttonClicks = 0;
    MakeButton(panel.gameObject(), "Skip", {1800, 1000}, buttonClicks);
    std::vector<Vec2> touches;
    auto& handler = ui::OnTouchDown(panel.gameObject(), [&](Vec2 p) { touches.push_back(p); });

    Down({1000, 600});
    // Checked before the finger is lifted: the handler acts on the press and not on a click.
    EXPECT_EQ(touches, std::vector<Vec2>{Vec2(1000, 600)}) << "on the panel, as it goes down";
    Up({1000, 600});
    Down({100, 100});
    EXPECT_EQ(touches.size(), 2u) << "a child's image passes it up";
    Up({100, 100});
    Tap({1800, 1000});
    EXPECT_EQ(touches.size(), 2u) << "the button takes its own touches";
    EXPECT_EQ(buttonClicks, 1);

    // The touch at (100, 100) now hits the panel itself, the handler's own object, so only the
    // handler being disabled can keep the list at two.
    picture.SetRaycastTarget(false);
    handler.SetEnabled(false);
    Tap({100, 100});
    EXPECT_EQ(touches.size(), 2u) << "a disabled handler hears nothing";
}

// The panels have different widths, 1920, 10, 30 and 20, by which the list tells them apart. They
// are made out of drawing order, with the top canvas first, so the expected list cannot come from
// creation order alone.
TEST_F(UITest, DrawListFollowsSortingAndHierarchyOrder) {
    Canvas& top = ui::CreateCanvas(scene, "Top", 10);
    ui::CreatePanel(top.gameObject(), "Fader", ui::Layout::Fill(), Color(0, 0, 0, 0.5f));
    Canvas& after = ui::CreateCanvas(scene, "After");
    Panel(after.gameObject(), "AfterPanel", ui::Layout::Centered({20, 20}));
    Image& parent = Panel(canvas.gameObject(), "Parent", ui::Layout::Fill());
    ui::CreateText(parent.gameObject(), "Caption", ui::Layout::Fill(), "Hello");
    Panel(parent.gameObject(), "Icon", ui::Layout::Centered({10, 10}));
    Panel(canvas.gameObject(), "Later", ui::Layout::Centered({30, 30}));
    // Zero alpha: it would be a seventh item if it were not left out.
    ui::CreatePanel(canvas.gameObject(), "Invisible", ui::Layout::Fill(), Color(1, 1, 1, 0));

    std::vector<ek::UIItem> items;
    system.BuildDrawList(scene, screen, items);
    ASSERT_EQ(items.size(), 6u) << "the fully transparent panel is not drawn";
    EXPECT_EQ(items[0].kind, ek::UIItem::Kind::Quad);
    EXPECT_EQ(items[0].quad.rect.width, 1920) << "parent first";
    EXPECT_EQ(items[1].kind, ek::UIItem::Kind::Text);
    EXPECT_EQ(items[1].text.text, "Hello");
    EXPECT_EQ(items[2].quad.rect.width, 10) << "then its children in order";
    EXPECT_EQ(items[3].quad.rect.width, 30) << "then the parent's next sibling";
    EXPECT_EQ(items[4].quad.rect.width, 20) << "the next canvas of the same order";
    EXPECT_EQ(items[5].quad.color, Color(0, 0, 0, 0.5f)) << "the highest order last";
}

TEST_F(UITest, DrawListTurnsAndMirrorsPicturesWithTheirParents) {
    Image& holder = Panel(canvas.gameObject(), "Holder", ui::Layout::Centered({200, 200}));
    // Turns are set in degrees about z, while the draw list gives them in radians.
    holder.gameObject().SetLocalEulerAngles({0.0f, 0.0f, 20.0f});
    Image& picture = Panel(holder.gameObject(), "Picture", ui::Layout::Centered({100, 50}));
    picture.gameObject().SetLocalEulerAngles({0.0f, 0.0f, 10.0f});
    // A negative width scale mirrors the picture. The quad expresses this through its texture
    // coordinates, with u running from 1 to 0, and the turn remains 20 + 10 = 30 degrees.
    picture.gameObject().SetLocalScale({-1.0f, 1.0f, 1.0f});

    std::vector<ek::UIItem> items;
    system.BuildDrawList(scene, screen, items);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_NEAR(items[0].quad.turn, glm::radians(20.0f), 1e-5f);
    EXPECT_NEAR(items[1].quad.turn, glm::radians(30.0f), 1e-5f) << "its own turn and its parent's";
    EXPECT_EQ(items[1].quad.uv, ek::Vec4(1.0f, 0.0f, 0.0f, 1.0f)) << "mirrored left to right";
    EXPECT_EQ(items[0].quad.uv, ek::Vec4(0.0f, 0.0f, 1.0f, 1.0f));
}

TEST_F(UITest, DrawListScalesToTheScreenAndCarriesFillClipAndTexture) {
    Image& dial =
        Panel(canvas.gameObject(), "Dial", ui::Layout::At(ui::kBottomLeft, {100, 100}, {200, 200}));
    dial.SetFillMethod(Image::FillMethod::Radial);
    dial.SetFillAmount(0.25f);
    dial.SetCornerRadius(20);
    auto texture = std::make_shared<ek::Texture>(4, 2);
    Image& picture =
        ui::CreateImage(canvas.gameObject(), "Picture",
                        ui::Layout::At(ui::kBottomLeft, {1000, 100}, {400, 400}), texture);
    // The 4 × 2 texture in a 400 × 400 box is drawn 400 × 200 and centred, so it starts 100 above
    // the box's bottom, at y = 200. Half scale gives 200 × 100 pixels at y = 100.
    picture.SetPreserveAspect(true);
    auto& mask = ui::CreateRect(canvas.gameObject(), "Mask",
                                ui::Layout::At(ui::kBottomLeft, {0, 500}, {100, 100}));
    mask.gameObject().AddComponent<ek::RectMask>();
    ek::Text& label = ui::CreateText(mask.gameObject(), "Label", ui::Layout::Fill(), "clipped");
    label.SetFontSize(40);

    std::vector<ek::UIItem> items;
    // At scale 0.5 every length is halved, not just the rectangles: corner radius 20 becomes 10,
    // font size 40 becomes 20, and the mask at y = 500, 100 wide, becomes a clip at 250, 50 wide.
    system.BuildDrawList(scene, {960, 540}, items);  // half the reference size
    ASSERT_EQ(items.size(), 3u);
    const ek::UIQuad& q = items[0].quad;
    EXPECT_FLOAT_EQ(q.radialFill, 0.25f);
    EXPECT_FLOAT_EQ(q.cornerRadius, 10.0f);
    EXPECT_FLOAT_EQ(q.rect.x, 50);
    EXPECT_FLOAT_EQ(q.rect.width, 100);
    // A negative clip width stands for an item without a mask above it; the label below carries
    // the mask's rectangle instead.
    EXPECT_LT(q.clip.width, 0) << "no clipping";
    const ek::UIQuad& p = items[1].quad;
    EXPECT_EQ(p.texture, texture);
    EXPECT_FLOAT_EQ(p.rect.width, 200);
    EXPECT_FLOAT_EQ(p.rect.height, 100) << "keeps the texture's 2:1 shape";
    EXPECT_FLOAT_EQ(p.rect.y, 100);
    const ek::UIText& t = items[2].text;
    EXPECT_FLOAT_EQ(t.fontSize, 20);
    EXPECT_FLOAT_EQ(t.clip.y, 250);
    EXPECT_FLOAT_EQ(t.clip.width, 50);

    dial.SetFillAmount(0);
    // Emptied first, so that the count is this frame's alone: picture and label, without the dial.
    items.clear();
    system.BuildDrawList(scene, {960, 540}, items);
    EXPECT_EQ(items.size(), 2u) << "an empty radial fill draws nothing";
}

}  // namespace
