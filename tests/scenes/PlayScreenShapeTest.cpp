// The play screen in a wide and in a tall window: a tall one keeps its texts large enough to
// read and moves the level caption out of the capacity bar's way.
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

TEST(PlayScreenShape, ATallWindowReadsAtAGlance) {
    struct Case {
        ek::IVec2 screen;
        float scale;
        float captionY;
    };
    const std::vector<Case> cases = {{{1280, 720}, 1280.0f / 1920.0f, -40.0f},
                                     {{720, 1280}, 0.5f, -250.0f}};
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
    }
}

}  // namespace
}  // namespace keel
