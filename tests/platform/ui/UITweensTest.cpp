/*
 * Starts tweens on UI controls and checks the values they reach halfway and at the end. The
 * fixture puts one panel on a canvas, and Run moves the shared manager forward in steps of a tenth
 * of a second. Linear easing is set where a halfway value is checked, so that half the time means
 * half the way.
 */
#include <gtest/gtest.h>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilders.h"
#include "platform/ui/UITweens.h"

namespace {

using ek::Color;
using ek::Vec2;

class UITweensTest : public ::testing::Test {
  protected:
    UITweensTest()
        : canvas(ek::ui::CreateCanvas(scene, "Canvas")),
          image(ek::ui::CreatePanel(canvas.gameObject(), "Image", {}, Color(1.0f))),
          rect(*image.GetRectTransform()) {}
    void Run(float seconds) {
        // Rounds to whole ticks: 0.2 s gives 0.2 * 10 + 0.5 = 2.5, cut to 2. Without the half, a
        // product just under a whole number would lose a tick.
        for (int i = 0; i < static_cast<int>(seconds * 10.0f + 0.5f); ++i) tweens.Tick(0.1f, 0.1f);
    }

    ek::TweenManager tweens;
    // Members are built in declaration order, so the scene has to stay above the references
    // created from it.
    ek::Scene scene{"test"};
    ek::Canvas& canvas;
    ek::Image& image;
    ek::RectTransform& rect;
};

TEST_F(UITweensTest, AnimateLayoutValues) {
    rect.SetAnchoredPosition({0, 0});
    ek::DOAnchorPos(tweens, rect, {100, 50}, 1.0f).SetEase(ek::Ease::Linear);
    ek::DOSizeDelta(tweens, rect, {300, 300}, 1.0f).SetEase(ek::Ease::Linear);
    Run(0.5f);
    EXPECT_NEAR(rect.AnchoredPosition().x, 50, 1e-3);
    // The size is never set in this test, so 200 halfway to 300 relies on a panel that starts 100
    // wide.
    EXPECT_NEAR(rect.SizeDelta().x, 200, 1e-3);
    Run(0.5f);
    EXPECT_EQ(rect.AnchoredPosition(), Vec2(100, 50));
    ek::DOAnchorPosX(tweens, rect, -600, 1.0f);
    ek::DOAnchorPosY(tweens, rect, 0, 1.0f);
    Run(1.0f);
    EXPECT_EQ(rect.AnchoredPosition(), Vec2(-600, 0));
}

TEST_F(UITweensTest, AnimateColourAlphaAndFill) {
    ek::Text& text = ek::ui::CreateText(canvas.gameObject(), "Text", {}, "hi");
    ek::DOColor(tweens, text, Color(0, 0, 0, 1), 1.0f).SetEase(ek::Ease::Linear);
    ek::DOFade(tweens, image, 0.0f, 1.0f).SetEase(ek::Ease::Linear);
    image.SetFillAmount(0.0f);
    ek::DOFillAmount(tweens, image, 1.0f, 1.0f).SetEase(ek::Ease::Linear);
    Run(0.5f);
    EXPECT_NEAR(text.GetColor().r, 0.5f, 1e-3);
    EXPECT_NEAR(image.Alpha(), 0.5f, 1e-3);
    EXPECT_NEAR(image.GetColor().r, 1.0f, 1e-6) << "a fade leaves the colour";
    EXPECT_NEAR(image.FillAmount(), 0.5f, 1e-3);
}

TEST_F(UITweensTest, TweensDieWithTheirControl) {
    ek::DOFade(tweens, image, 0.0f, 1.0f);
    Run(0.2f);
    // The fade is 0.2 s into its second here, so the next Run ticks on past its planned end.
    image.gameObject().Destroy();
    scene.FlushDestroys();
    Run(1.0f);  // must not touch the deleted image
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

}  // namespace
