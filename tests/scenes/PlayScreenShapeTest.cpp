// The play screen in a wide and in a tall window: a tall one keeps its texts large enough to
// read and moves the level caption out of the way of the capacity bar and the crane, to the
// bottom between the hangar and send buttons.
#include <gtest/gtest.h>

#include <vector>

#include "persistence/GameMoney.h"
#include "platform/app/Engine.h"
#include "platform/input/Key.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "scenes/CraneModel.h"
#include "scenes/GameScenes.h"
#include "scenes/StartChoice.h"
#include "session/GameManagerScript.h"
#include "session/PanelRotation.h"
#include "support/GameHarness.h"

namespace keel {
namespace {

bool Overlap(const ek::Rect& a, const ek::Rect& b) {
    return a.x < b.Max().x && b.x < a.Max().x && a.y < b.Max().y && b.y < a.Max().y;
}

bool Inside(const ek::Rect& r, ek::IVec2 screen) {
    return r.x >= 0.0f && r.y >= 0.0f && r.Max().x <= static_cast<float>(screen.x) &&
           r.Max().y <= static_cast<float>(screen.y);
}

// A play scene of `kind` in a window of `screen`, after its first frames.
ek::Engine& OpenPlay(testsupport::GameHarness& harness, ek::IVec2 screen, StartKind kind) {
    testsupport::EngineOptions options = testsupport::EngineOptions::Game();
    options.headless.screenSize = screen;
    ApplyStartChoice({kind, false});
    ek::Engine& engine = harness.StartEngine(options);
    EXPECT_TRUE(harness.LoadScene(FirstSceneName()));
    engine.RunFor(0.5);
    return engine;
}

// The displays at the top of a tall window, where the crane's top must not pass behind them.
const std::vector<const char*> kTopBand = {"PanelMoney", "PanelCount", "ProgressBar",
                                           "ManagerShipIcon", "BalanceMeter"};

TEST(PlayScreenShape, ATallWindowReadsAtAGlance) {
    struct Case {
        ek::IVec2 screen;
        float scale;
        float captionY;
        float captionAnchorY;  // 1: the top edge, 0: the bottom one
    };
    const std::vector<Case> cases = {{{1280, 720}, 1280.0f / 1920.0f, -40.0f, 1.0f},
                                     {{720, 1280}, 0.5f, 40.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << " x " << c.screen.y);
        testsupport::GameHarness harness("");
        testsupport::EngineOptions options = testsupport::EngineOptions::Game();
        options.headless.screenSize = c.screen;
        ApplyStartChoice({StartKind::Arcade, false});
        ek::Engine& engine = harness.StartEngine(options);
        ASSERT_TRUE(harness.LoadScene(FirstSceneName()));
        engine.RunFrames(2);
        ek::GameObject& canvas = *engine.scene().Find("Canvas");
        EXPECT_NEAR(canvas.GetComponent<ek::Canvas>()->ScaleFactor(c.screen), c.scale, 1e-3f);
        const ek::RectTransform& caption =
            *canvas.Find("PanelLevel")->GetComponent<ek::RectTransform>();
        EXPECT_FLOAT_EQ(caption.AnchoredPosition().y, c.captionY);
        EXPECT_EQ(caption.AnchorMin(), ek::Vec2(0.5f, c.captionAnchorY));
        for (const char* button : {"ButtonChangeShip", "ButtonToHangar"}) {
            const ek::RectTransform& rect = *canvas.Find(button)->GetComponent<ek::RectTransform>();
            EXPECT_FALSE(Overlap(caption.ScreenRect(c.screen), rect.ScreenRect(c.screen)))
                << button;
        }
    }
}

// The balance gauge sits in the top band of a tall window, above what the camera frames, so a
// piece carried at the far end of the ship (the demo's) is not hidden under it, and the camera
// keeps a carried piece below that band; in a wide window the gauge stays under the ship icon.
TEST(PlayScreenShape, TheCarriedPieceShowsClearOfTheBalanceGauge) {
    struct Case {
        ek::IVec2 screen;
        ek::Vec2 gaugePlace;
    };
    for (const Case& c : {Case{{1280, 720}, {-20, -385}}, Case{{720, 1280}, {-20, -40}}}) {
        SCOPED_TRACE(testing::Message() << c.screen.x << " x " << c.screen.y);
        testsupport::GameHarness harness("");
        testsupport::EngineOptions options = testsupport::EngineOptions::Game();
        options.headless.screenSize = c.screen;
        ApplyStartChoice({StartKind::Arcade, true});
        ek::Engine& engine = harness.StartEngine(options);
        ASSERT_TRUE(harness.LoadScene(FirstSceneName()));
        engine.RunFor(1.0);
        ek::GameObject& canvas = *engine.scene().Find("Canvas");
        const ek::RectTransform& gauge =
            *canvas.Find("BalanceMeter")->GetComponent<ek::RectTransform>();
        EXPECT_EQ(gauge.AnchoredPosition(), c.gaugePlace);
        const ek::Rect shown = gauge.ScreenRect(c.screen);
        const auto* session = engine.scene().FindComponent<GameManagerScript>();
        ASSERT_TRUE(session && session->GetSelectedCargo());
        const ek::Camera& camera = *engine.scene().Find("Main Camera")->GetComponent<ek::Camera>();
        const auto underTheGauge = [&] {
            int under = 0;
            for (const ek::Vec3& cube : session->GetSelectedCargo()->CubeWorldCentres()) {
                const ek::Vec3 at = camera.WorldToScreenPoint(cube);
                under += shown.Contains({at.x, at.y}) ? 1 : 0;
            }
            return under;
        };
        EXPECT_EQ(underTheGauge(), 0);
        if (c.screen.y < c.screen.x) continue;
        // Turned away so that the piece shows under the gauge, the camera brings it back below.
        ek::GameObject& cameraObject = camera.gameObject();
        ek::Vec3 nearer = -cameraObject.Forward();
        nearer.y = 0.0f;
        for (int step = 0; step < 200 && underTheGauge() == 0; ++step)
            cameraObject.SetPosition(cameraObject.Position() + 0.05f * glm::normalize(nearer));
        ASSERT_GT(underTheGauge(), 0);
        engine.RunFor(1.5);
        EXPECT_EQ(underTheGauge(), 0);
    }
}

// The rotation buttons go round a piece lifted from the keys with their key caps over their
// corners. A caption put where it clears the first button but not its cap (the pack's caption,
// whose box holds its text in every language) sends the buttons elsewhere, in either shape.
TEST(PlayScreenShape, TheRotationButtonsAndTheirKeysLeaveTheCaptionClear) {
    for (const ek::IVec2 screen : {ek::IVec2{1280, 720}, ek::IVec2{720, 1280}}) {
        SCOPED_TRACE(testing::Message() << screen.x << " x " << screen.y);
        testsupport::GameHarness harness("");
        testsupport::EngineOptions options = testsupport::EngineOptions::Game();
        options.headless.screenSize = screen;
        ApplyStartChoice({StartKind::Logic2, false});
        ek::Engine& engine = harness.StartEngine(options);
        ASSERT_TRUE(harness.LoadScene(FirstSceneName()));
        engine.RunFor(1.0);
        harness.Headless().Script().Key(ek::Key::Tab).Wait(0.2f).Key(ek::Key::Enter);
        engine.RunFor(1.5);
        const auto* panel = engine.scene().FindComponent<PanelRotation>(true);
        ASSERT_TRUE(panel && panel->gameObject().ActiveInHierarchy());
        const std::vector<ek::GameObject*> buttons = {
            &panel->m_ButtonRotateNotClock->gameObject(), &panel->m_ButtonRotateClock->gameObject(),
            &panel->m_ButtonRotateUpsidedown->gameObject(), &panel->m_ButtonLayDown->gameObject()};
        const auto shown = [&](const ek::GameObject& object) {
            return object.GetComponent<ek::RectTransform>()->ScreenRect(screen);
        };
        const ek::GameObject* firstCap = buttons.front()->Find("KeyCap");
        ASSERT_TRUE(firstCap && firstCap->ActiveInHierarchy());
        const ek::Rect button = shown(*buttons.front());
        const ek::Rect cap = shown(*firstCap);
        ASSERT_GT(cap.Max().y, button.Max().y) << "the cap stands over the button's top";
        ek::GameObject& captionObject = *engine.scene().Find("Canvas/PanelLevel");
        ek::RectTransform& captionRect = *captionObject.GetComponent<ek::RectTransform>();
        const float scale = captionRect.RootCanvas()->ScaleFactor(screen);
        captionRect.Place({0.0f, 0.0f}, ek::Vec2(cap.x, button.Max().y + 1.0f) / scale,
                          ek::Vec2(cap.width, cap.Max().y - button.Max().y) / scale);
        engine.RunFor(0.5);
        const ek::Rect caption = shown(captionObject);
        for (const ek::GameObject* face : buttons) {
            EXPECT_FALSE(Overlap(caption, shown(*face))) << face->Name();
            EXPECT_FALSE(Overlap(caption, shown(*face->Find("KeyCap"))))
                << face->Name() << "'s key";
        }
    }
}

// At every shape from 21:9 to 9:16 the HUD's parts lie inside the window and none covers
// another: the level caption takes the middle of the top row only where it has room there
// (beside the money and the capacity bar), else it goes to the bottom, and the notice of an
// affordable repair keeps clear of it. In a tall logic level the ship icon, without the
// capacity bar above it, stands level with the gauge beside it.
TEST(PlayScreenShape, TheHudPartsLeaveEachOtherClearAtEveryShape) {
    const std::vector<ek::IVec2> screens = {{1280, 720},  {1920, 1080}, {2560, 1080}, {1280, 1024},
                                            {1000, 1000}, {720, 1280},  {480, 854}};
    const std::vector<const char*> parts = {
        "PanelMoney",       "PanelCount",   "PanelLevel",     "ProgressBar",
        "ManagerShipIcon",  "BalanceMeter", "ButtonToHangar", "ButtonToHangar/Notice",
        "ButtonChangeShip",
    };
    for (const StartKind kind : {StartKind::Arcade, StartKind::Logic1}) {
        for (const ek::IVec2 screen : screens) {
            SCOPED_TRACE(testing::Message() << (kind == StartKind::Arcade ? "arcade " : "logic ")
                                            << screen.x << " x " << screen.y);
            testsupport::GameHarness harness("");
            GameMoney::GetInstance().moneyArcade2 = 40000;  // a repair is affordable
            ek::Engine& engine = OpenPlay(harness, screen, kind);
            ek::GameObject& canvas = *engine.scene().Find("Canvas");
            std::vector<std::pair<const char*, ek::Rect>> shown;
            for (const char* path : parts) {
                const ek::GameObject* part = canvas.Find(path);
                ASSERT_TRUE(part) << path;
                if (!part->ActiveInHierarchy()) continue;
                shown.emplace_back(path,
                                   part->GetComponent<ek::RectTransform>()->ScreenRect(screen));
                EXPECT_TRUE(Inside(shown.back().second, screen)) << path;
            }
            ASSERT_TRUE(canvas.Find("ButtonToHangar/Notice")->ActiveInHierarchy());
            for (size_t i = 0; i < shown.size(); ++i)
                for (size_t j = i + 1; j < shown.size(); ++j)
                    EXPECT_FALSE(Overlap(shown[i].second, shown[j].second))
                        << shown[i].first << " and " << shown[j].first;
            if (kind != StartKind::Logic1 || screen.y <= screen.x) continue;
            const auto top = [&](const char* path) {
                return canvas.Find(path)
                    ->GetComponent<ek::RectTransform>()
                    ->ScreenRect(screen)
                    .Max()
                    .y;
            };
            EXPECT_FLOAT_EQ(top("ManagerShipIcon"), top("BalanceMeter"));
        }
    }
}

// In a window taller than wide the framed view keeps the crane's trolleys below the HUD's top
// band wherever over the storage and the ship they run, so the piece on the crane never passes
// behind the ship icon; the fields show whole inside the window.
TEST(PlayScreenShape, ATallWindowShowsTheCraneBelowTheHud) {
    for (const ek::IVec2 screen :
         {ek::IVec2{720, 1280}, ek::IVec2{900, 1600}, ek::IVec2{480, 854}, ek::IVec2{768, 1024}}) {
        SCOPED_TRACE(testing::Message() << screen.x << " x " << screen.y);
        testsupport::GameHarness harness("");
        ek::Engine& engine = OpenPlay(harness, screen, StartKind::Arcade);
        ek::GameObject& canvas = *engine.scene().Find("Canvas");
        float bandBottom = static_cast<float>(screen.y);
        for (const char* path : kTopBand)
            if (const ek::GameObject* part = canvas.Find(path); part && part->ActiveInHierarchy())
                bandBottom = std::min(
                    bandBottom, part->GetComponent<ek::RectTransform>()->ScreenRect(screen).y);
        const auto* session = engine.scene().FindComponent<GameManagerScript>();
        ASSERT_TRUE(session);
        const ek::Camera& camera = *engine.scene().Find("Main Camera")->GetComponent<ek::Camera>();
        for (const ek::Vec3& corner : session->m_CameraLimits.m_limitRealWorld) {
            const ek::Vec3 trolley =
                camera.WorldToScreenPoint({corner.x, CraneRig::kTrolleyTop, corner.z});
            EXPECT_LT(trolley.y, bandBottom);
            const ek::Vec3 ground = camera.WorldToScreenPoint(corner);
            EXPECT_TRUE(Inside({ground.x, ground.y, 0.0f, 0.0f}, screen));
        }
    }
}

}  // namespace
}  // namespace keel
