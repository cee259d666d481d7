// The play screen in a wide and in a tall window: a tall one keeps its texts large enough to
// read and moves the level caption out of the way of the capacity bar and the crane, to the
// bottom between the hangar and send buttons.
#include <gtest/gtest.h>

#include <vector>

#include "platform/app/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "scenes/GameScenes.h"
#include "scenes/StartChoice.h"
#include "support/GameHarness.h"

namespace keel {
namespace {

bool Overlap(const ek::Rect& a, const ek::Rect& b) {
    return a.x < b.Max().x && b.x < a.Max().x && a.y < b.Max().y && b.y < a.Max().y;
}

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

}  // namespace
}  // namespace keel
