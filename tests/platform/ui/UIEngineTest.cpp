// Screen controls inside a running headless engine: scripted touches reach buttons through the
// engine's frame, texts are translated by the engine's languages, and the frame's draw list
// holds the controls.
#include <gtest/gtest.h>

#include <memory>

#include "platform/app/Engine.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/TempDir.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilders.h"

namespace {

namespace ui = ek::ui;

// Runs the whole path once: table file, engine languages, scene building, scripted touch, click
// callback and draw list.
TEST(UIEngine, ScriptedTapClicksAButtonWithATranslatedCaption) {
    ek::test::TempDir dir;
    std::filesystem::create_directories(dir / "assets/i18n");
    // Written before the engine is built, because the engine starts in English from this assets
    // folder.
    dir.Write("assets/i18n/English.json", R"({"Menu.Play": "Play"})");
    auto backend = std::make_unique<ek::HeadlessBackend>(ek::HeadlessOptions{});
    // Ownership moves into the engine below and leaves the unique_ptr empty; this reference stays
    // usable as long as the engine lives.
    ek::HeadlessBackend& headless = *backend;
    ek::Engine engine({dir / "data", dir / "assets", 1, "English"}, std::move(backend));

    int clicks = 0;
    engine.scenes().Register("Menu", [&clicks](ek::Scene& scene) {
        ek::Canvas& canvas = ui::CreateCanvas(scene, "Canvas");
        ui::CreateButton(canvas.gameObject(), "ButtonPlay", ui::Layout::Centered({400, 120}),
                         ui::Phrase("Menu.Play"), [&clicks] { ++clicks; });
    });
    ASSERT_TRUE(engine.scenes().LoadNow("Menu"));

    // The button is centred on the screen, so this point hits it, while the second tap at (5, 5)
    // misses and the count stays at 1.
    const ek::Vec2 centre = ek::Vec2(headless.ScreenSize()) * 0.5f;
    headless.Script().Wait(0.1f).Tap(centre).Wait(0.1f).Tap({5, 5});
    engine.RunFrames(30);
    EXPECT_EQ(clicks, 1);

    ek::GameObject* caption = engine.scene().Find("Canvas/ButtonPlay/Text");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->GetComponent<ek::Text>()->GetText(), "Play");

    const auto& items = engine.LastRenderList().ui;
    // The button contributes its face as a quad, then its caption as a text on top.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].quad.rect.Center(), centre);
    EXPECT_EQ(items[1].text.text, "Play");

    // Pressed without a release, so the finger is still down when the input is asked about it.
    headless.Script().Press(centre);
    engine.RunFrames(1);
    EXPECT_TRUE(engine.input().IsPointerOverControl());
}

}  // namespace
