// The balance gauge: where its weight goes for a tilt, that it turns with the camera and stays
// inside its rim, its level mark, and the session feeding it the tilt and the load.
#include <gtest/gtest.h>

#include <cmath>

#include "hud/BalanceMeter.h"
#include "levels/LevelTestKit.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SvgImage.h"
#include "playfield/ShipTilt.h"

namespace keel {
namespace {

class Gauge : public leveltest::LevelSceneFixture {
  protected:
    void SetUp() override {
        LevelSceneFixture::SetUp();
        LoadPlayScene();
    }
    BalanceMeter& meter() { return *gm().m_BalanceMeter; }
    void TurnCamera(float yawDegrees) {
        play_.camera->gameObject().SetLocalEulerAngles({45.0f, yawDegrees, 0.0f});
    }
};

TEST_F(Gauge, TheWeightGoesWhereTheLoadLeansAndTheMarkSaysLevelOnlyInTheMiddle) {
    struct Case {
        float roll, pitch;
        ek::Vec2 offset;
        bool level;
    };
    for (const Case& c : {Case{0, 0, {0, 0}, true}, Case{15, 0, {0.5f, 0}, false},
                          Case{0, -7.5f, {0, -0.25f}, false}, Case{-45, 90, {-1, 1}, false},
                          Case{NAN, 0, {0, 0}, true}}) {
        meter().ShowTilt(c.roll, c.pitch);
        EXPECT_NEAR(meter().DeckOffset().x, c.offset.x, 1e-5f) << c.roll << ", " << c.pitch;
        EXPECT_NEAR(meter().DeckOffset().y, c.offset.y, 1e-5f) << c.roll << ", " << c.pitch;
        EXPECT_EQ(meter().ShowsLevel(), c.level) << c.roll << ", " << c.pitch;
        const auto* mark = meter().gameObject().Find("State/Mark")->GetComponent<ek::SvgImage>();
        ASSERT_NE(mark->Picture(), nullptr);
        EXPECT_NE(mark->Picture()->Name().find(c.level ? "mark-level" : "mark-tilted"),
                  std::string::npos)
            << mark->Picture()->Name();
    }
}

TEST_F(Gauge, TheWeightTurnsWithTheCameraAndStaysInsideTheRim) {
    TurnCamera(90.0f);
    meter().ShowTilt(BalanceMeter::kTiltAtEdge, 0.0f);  // all the load to starboard
    RunSeconds(1.5);
    // Seen from the side the deck's x runs up the screen.
    EXPECT_NEAR(meter().ShownOffset().x, 0.0f, 1e-3f);
    EXPECT_NEAR(meter().ShownOffset().y, 1.0f, 1e-3f);

    TurnCamera(0.0f);
    meter().ShowTilt(BalanceMeter::kTiltAtEdge, BalanceMeter::kTiltAtEdge);  // a corner
    RunSeconds(1.5);
    const ek::Vec2 placed = meter()
                                .gameObject()
                                .Find("Deck/Weight")
                                ->GetComponent<ek::RectTransform>()
                                ->AnchoredPosition();
    EXPECT_GT(placed.x, 0.0f);
    EXPECT_NEAR(placed.x, placed.y, 1e-3f);
    EXPECT_LE(glm::length(placed) + 22.0f, 100.0f) << "the whole weight inside the 200-unit disc";
}

TEST_F(Gauge, TheSessionFeedsTheShipsTiltAndLoad) {
    LoadShip("objects/obj1", 2);
    ship().UpdateWeight();
    ShipTilt tilt;
    tilt.roll = -6.0f;
    tilt.pitch = 3.0f;
    gm().ShowShipTilt(ship(), tilt);
    EXPECT_NEAR(meter().DeckOffset().x, -0.2f, 1e-5f);
    EXPECT_NEAR(meter().DeckOffset().y, 0.1f, 1e-5f);
    ASSERT_GT(ship().m_iMaxCapacity, 0);
    EXPECT_NEAR(meter().Load(), static_cast<float>(ship().m_iCurrentWeght) / ship().m_iMaxCapacity,
                1e-5f);
    EXPECT_GT(meter().Load(), 0.0f);
}

// The gauge's mark stands for every vector picture on screen: a size animated frame by frame
// stretches the last drawing, and the picture is drawn anew once the size holds still.
TEST_F(Gauge, AMarkIsDrawnAgainOnlyOnceItsSizeHoldsStill) {
    ek::GameObject& mark = *meter().gameObject().Find("State/Mark");
    auto& rect = *mark.GetComponent<ek::RectTransform>();
    const auto& image = *mark.GetComponent<ek::Image>();
    const ek::TexturePtr before = image.GetTexture();
    ASSERT_NE(before, nullptr);
    const ek::Vec2 rest = rect.SizeDelta();
    for (int frame = 1; frame <= 10; ++frame) {
        rect.SetSizeDelta(rest + ek::Vec2(4.0f * frame));
        engine().RunFrames(1);
        EXPECT_EQ(image.GetTexture(), before) << "frame " << frame;
    }
    engine().RunFrames(2);
    ASSERT_NE(image.GetTexture(), before);
    EXPECT_GT(image.GetTexture()->Width(), before->Width());
}

}  // namespace
}  // namespace keel
