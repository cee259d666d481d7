// The screen bonus button's label, infinity mark and glow, on the play scene as the game builds
// it; the game-over rescue is such a button.
#include <gtest/gtest.h>

#include "bonuses/ButtonBonus.h"
#include "bonuses/SublightRotation.h"
#include "levels/LevelFlowTestKit.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilders.h"

namespace keel::flowtest {
namespace {

// Puts a hand-made button on the canvas of a running arcade level, with its label, add mark,
// background and glow holder wired by hand.
class BonusButtons : public LevelFlowFixture {
  protected:
    void SetUp() override {
        // The base sets up first, and the level must be playing before the canvas is looked up.
        LevelFlowFixture::SetUp();
        Play(CodesOfLevels::LevelArcade);
        ek::GameObject& canvas = *engine().scene().Find("Canvas");
        ek::GameObject& object =
            ek::ui::CreateRect(canvas, "TestBonusButton", ek::ui::Layout::Fill()).gameObject();
        bonus_ = &object.AddComponent<ButtonBonus>();
        bonus_->text = &ek::ui::CreateText(object, "Text", ek::ui::Layout::Fill(), "3");
        bonus_->textForAddBonus =
            &ek::ui::CreateRect(object, "Add", ek::ui::Layout::Fill()).gameObject();
        bonus_->imgBottomBackground =
            &ek::ui::CreatePanel(object, "Bottom", ek::ui::Layout::Fill(), ek::Color(1.0f));
        bonus_->sublightPlacement =
            &ek::ui::CreateRect(object, "Glow", ek::ui::Layout::Fill()).gameObject();
    }

    // Needs a glow to exist, so a test calls ShowSublight before reading it.
    float GlowScale() const { return bonus_->sublightRotation->global_rt->LocalScale().x; }

    // The component belongs to the scene object, so the fixture does not free it.
    ButtonBonus* bonus_ = nullptr;
};

TEST_F(BonusButtons, AnEmptyLabelShowsTheAddMark) {
    bonus_->SetText("");
    EXPECT_TRUE(bonus_->textForAddBonus->ActiveSelf());
    bonus_->SetText("2");
    EXPECT_FALSE(bonus_->textForAddBonus->ActiveSelf());
    EXPECT_EQ(bonus_->text->GetText(), "2");
}

TEST_F(BonusButtons, TheInfinityMarkShowsOnceAndAgainAfterItFinished) {
    bonus_->MakeInfinity();
    ASSERT_TRUE(bonus_->IsInfinityShown());
    EXPECT_EQ(bonus_->text->GetText(), "");
    EXPECT_FALSE(bonus_->textForAddBonus->ActiveSelf());
    // Kept to compare addresses: later shows must use this same mark and not build another.
    const ek::GameObject* mark = bonus_->infinityImage.Get();

    // The label is filled on purpose: a second MakeInfinity that did its work again would empty it
    // and be caught.
    bonus_->SetText("5");
    bonus_->MakeInfinity();  // already shown: changes nothing
    EXPECT_EQ(bonus_->text->GetText(), "5");
    EXPECT_EQ(bonus_->infinityImage.Get(), mark);

    bonus_->FinishInfinity();
    EXPECT_FALSE(bonus_->IsInfinityShown());
    bonus_->MakeInfinity();
    EXPECT_TRUE(bonus_->IsInfinityShown());
    EXPECT_EQ(bonus_->text->GetText(), "");
    EXPECT_EQ(bonus_->infinityImage.Get(), mark);
}

TEST_F(BonusButtons, TheGlowGrowsInAndOutAndAShowUnderWayStartsAgain) {
    bonus_->ShowSublight();
    ASSERT_TRUE(bonus_->sublightRotation);
    // No frame has run yet, so the glow must begin at exactly zero size.
    EXPECT_FLOAT_EQ(GlowScale(), 0.0f);
    RunSeconds(SublightRotation::kGrowSeconds);
    EXPECT_NEAR(GlowScale(), 1.0f, 0.02f);
    bonus_->ShowSublight();  // under way: the growth starts from the beginning
    engine().RunFrames(1);
    // The glow had reached about 1, so a value under 0.1 after one frame proves that the growth
    // began again.
    EXPECT_LT(GlowScale(), 0.1f);
    // One grow time brings the restarted glow to full size and the second takes it back to
    // nothing.
    RunSeconds(2.0 * SublightRotation::kGrowSeconds);
    EXPECT_NEAR(GlowScale(), 0.0f, 0.02f);
    // Once it has gone, the rays stop turning.
    const ek::Quat rays = bonus_->sublightRotation->sublight_slow_rt->LocalRotation();
    RunSeconds(1.0);
    // The comparison is exact, so even a slight turn during that second fails the test.
    EXPECT_EQ(bonus_->sublightRotation->sublight_slow_rt->LocalRotation(), rays);
}

TEST_F(BonusButtons, TheRescueGlowsOverTheFrozenGameOnceItCanBeTapped) {
    GameMoney::GetInstance().levelArcade2 = 1;  // the rescue is always offered
    flow().ToGameOver(false);
    ASSERT_EQ(TimeScale(), 0.0f);
    ek::GameObject* button = gameover().buttonSeeAds->Find(GameOverPanel::kRescueButtonName);
    ButtonBonus* rescue = button->GetComponent<ButtonBonus>();
    // The button is used through this pointer below, so the test stops here if the component is
    // absent.
    ASSERT_NE(rescue, nullptr);
    EXPECT_FALSE(rescue->sublightRotation);  // no ad yet: the button is covered
    ads_->FinishLoad();
    // The panel gets one frame after the ad has loaded before the glow is expected.
    engine().RunFrames(1);
    ASSERT_TRUE(rescue->sublightRotation);
    RunSeconds(SublightRotation::kGrowSeconds / 2.0);
    // Game time stands still here, so a glow that ran on it would still be at 0; passing 0.2 after
    // half the grow time shows that it does not.
    EXPECT_GT(rescue->sublightRotation->global_rt->LocalScale().x, 0.2f);
}

}  // namespace
}  // namespace keel::flowtest
