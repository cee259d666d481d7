// The two bonus stands beside the storage, for every storage the arcade lays out (its levels'
// 8 x 8 and the tutorial's 3 x 3) with the ships that come to it, in a wide, a square and a tall
// window: seen through the framed play camera neither covers the storage's yard, both show
// whole and clear of the play screen's buttons and displays, and both stand off the ground the
// carried piece and the crane work over.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "bonuses/BonusStands.h"
#include "platform/app/Engine.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"
#include "playfield/CustomField.h"
#include "scenes/GameScenes.h"
#include "scenes/StartChoice.h"
#include "session/CameraRotate.h"
#include "session/GameManagerScript.h"
#include "support/GameHarness.h"

namespace keel {
namespace {

struct Box2 {
    ek::Vec2 low{1e9f};
    ek::Vec2 high{-1e9f};
    void Add(ek::Vec2 p) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    bool Meets(const Box2& other) const {
        return low.x < other.high.x && other.low.x < high.x && low.y < other.high.y &&
               other.low.y < high.y;
    }
    // Wholly beyond the other on one of the two axes.
    bool ApartFrom(const Box2& other) const {
        return high.x <= other.low.x || other.high.x <= low.x || high.y <= other.low.y ||
               other.high.y <= low.y;
    }
};

// Where on the ground the camera sees each corner: what the stand hides of the ground lies
// inside these points.
Box2 HiddenGround(const ek::Camera& camera, const std::vector<ek::Vec3>& corners) {
    const ek::Vec3 eye = camera.gameObject().Position();
    Box2 ground;
    for (const ek::Vec3& p : corners) {
        const ek::Vec3 hit = eye + (p - eye) * (eye.y / (eye.y - p.y));
        ground.Add({hit.x, hit.z});
    }
    return ground;
}

Box2 OnScreen(const ek::Camera& camera, const std::vector<ek::Vec3>& corners) {
    Box2 screen;
    for (const ek::Vec3& p : corners) {
        const ek::Vec3 at = camera.WorldToScreenPoint(p);
        screen.Add({at.x, at.y});
    }
    return screen;
}

// The yard's painted line round the storage, on the ground.
Box2 PaintedYard(const CustomField& storage) {
    const ek::GameObject* line = storage.m_StorageSquare->Find("Border");
    Box2 yard;
    for (float x : {-0.5f, 0.5f})
        for (float z : {-0.5f, 0.5f}) {
            const ek::Vec3 p = line->TransformPoint({x, 0.0f, z});
            yard.Add({p.x, p.z});
        }
    return yard;
}

TEST(BonusStands, StandBesideEveryArcadeStorageClearOfItsYardAndInView) {
    testsupport::GameHarness harness("");
    testsupport::EngineOptions options = testsupport::EngineOptions::Game();
    options.mainScene.withoutLevel = true;
    ApplyStartChoice({StartKind::Arcade, false});
    ek::Engine& engine = harness.StartEngine(options);
    ASSERT_TRUE(harness.LoadScene(FirstSceneName()));
    engine.RunFrames(2);
    ek::Scene& scene = engine.scene();
    GameManagerScript& session = *scene.FindComponent<GameManagerScript>();
    CustomField& storage = *session.m_Storage;
    CustomField& ship = *session.m_Ship;
    ek::Camera& camera = *session.m_MainCamera;
    const std::vector<const ek::GameObject*> stands = {scene.Find("BonusClear"),
                                                       scene.Find("BonusPause")};
    ASSERT_NE(stands[0], nullptr);
    ASSERT_NE(stands[1], nullptr);
    std::vector<const ek::RectTransform*> hud;
    for (const char* path :
         {"Canvas/ButtonToHangar", "Canvas/ButtonChangeShip", "Canvas/PanelLevel",
          "Canvas/ProgressBar", "Canvas/ManagerShipIcon", "Canvas/BalanceMeter"})
        hud.push_back(scene.Find(path)->GetComponent<ek::RectTransform>());

    // The arcade tutorial's storage with its two ships; the levels' storage with the first
    // ship, the shallowest, the largest of the table and the widest and largest generated.
    struct Stage {
        ek::IVec2 storage;
        ek::IVec2 ship;
    };
    const Stage stages[] = {
        {{8, 8}, {3, 5}}, {{8, 8}, {4, 3}}, {{8, 8}, {6, 7}}, {{8, 8}, {9, 9}}, {{8, 8}, {9, 12}}};
    for (const ek::IVec2 window :
         {ek::IVec2(1280, 720), ek::IVec2(800, 800), ek::IVec2(720, 1280)}) {
        harness.Headless().SetScreenSize(window);
        for (const Stage& stage : stages) {
            SCOPED_TRACE(testing::Message() << window.x << " x " << window.y << ", storage "
                                            << stage.storage.x << " x " << stage.storage.y
                                            << ", ship " << stage.ship.x << " x " << stage.ship.y);
            // A stage starts as the arcade lays it out, and the camera frames it.
            ship.Init({stage.ship.x, 7, stage.ship.y}, 100, 5);
            const ek::IVec3 m = ship.m_PosOfMinimalPoint;
            ship.gameObject().SetLocalPosition(
                {float(m.x), ship.gameObject().LocalPosition().y, float(m.z)});
            const int32_t width = stage.storage.x;
            storage.Init2({width, 7, stage.storage.y}, -width, 0, -1, 4);
            storage.gameObject().SetLocalPosition(
                {float(-width), storage.gameObject().LocalPosition().y, 0.0f});
            session.InitLimits();
            engine.RunFrames(1);
            session.m_CameraRotateObject->FrameFields(false);
            engine.RunFrames(1);

            const Box2 yard = PaintedYard(storage);
            Box2 work;  // where a carried piece goes, and the crane with it
            work.Add(ek::Vec2(session.m_LimitMovingMinimum) - 0.5f);
            work.Add(ek::Vec2(session.m_LimitMovingMaximum) + 0.5f);
            for (const ek::GameObject* stand : stands) {
                SCOPED_TRACE(stand->Name());
                const std::vector<ek::Vec3> corners = BonusStandCorners(stand->Position());
                EXPECT_TRUE(HiddenGround(camera, corners).ApartFrom(yard));
                Box2 foot;
                for (const ek::Vec3& c : corners) foot.Add({c.x, c.z});
                EXPECT_FALSE(foot.Meets(work));
                const Box2 seen = OnScreen(camera, corners);
                EXPECT_GE(seen.low.x, 0.0f);
                EXPECT_GE(seen.low.y, 0.0f);
                EXPECT_LE(seen.high.x, float(window.x));
                EXPECT_LE(seen.high.y, float(window.y));
                for (const ek::RectTransform* control : hud) {
                    const ek::Rect r = control->ScreenRect(window);
                    EXPECT_FALSE(seen.Meets({r.Min(), r.Max()})) << control->gameObject().Name();
                }
            }
        }
    }
}

}  // namespace
}  // namespace keel
