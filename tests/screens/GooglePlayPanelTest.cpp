// The game service's panel follows the sign-in and leads to the service's two screens.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "levels/LevelFlowTestKit.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/services/LocalGameService.h"
#include "platform/ui/Button.h"
#include "platform/ui/LocalizedText.h"
#include "screens/GameServiceScreens.h"
#include "screens/GooglePlayPanel.h"
#include "screens/Screen.h"
#include "services/GooglePlayManager.h"

namespace keel::flowtest {
namespace {

// Follows the game service's panel through one sign-in, from the lone sign-in button to the list
// of achievements. A local service takes 3 seconds to sign in by a clock that the fixture holds,
// and Wait moves that clock together with the game's, so the panel can be caught both during and
// after the sign-in. The service is installed before the play scene is entered and the panel is
// shown on its canvas.
class GooglePlayPanelTest : public LevelFlowFixture {
  protected:
    void SetUp() override {
        LevelFlowFixture::SetUp();
        ek::LocalGameServiceConfig config;
        config.signInSeconds = 3.0;
        GooglePlayManager::UseService(
            std::make_unique<ek::LocalGameService>(config, [this] { return now_; }));
        Play(CodesOfLevels::LevelArcade);
        panel_ = &GooglePlayPanel::Show(*engine().scene().Find("Canvas"));
    }
    // The service's clock reads now_ through the fixture, so the service is taken out before the
    // fixture is destroyed.
    void TearDown() override { GooglePlayManager::UseService(nullptr); }
    bool Shown(const char* slot) {
        return panel_->m_Screen.Get()->Window().Find(slot)->ActiveSelf();
    }
    ek::Button& SignButton() { return *panel_->signButton.Get(); }
    // Seconds pass on the service's clock and on the game's.
    void Wait(double seconds) {
        // The service's clock moves first, so the frames that follow already see the new time.
        now_ += seconds;
        RunSeconds(seconds);
    }

    double now_ = 0.0;
    GooglePlayPanel* panel_ = nullptr;
};

TEST_F(GooglePlayPanelTest, SigningInShowsLoadingThenTheButtonsToTheScreens) {
    EXPECT_TRUE(Shown("ButtonSignInSlot"));
    EXPECT_FALSE(Shown("ButtonAchievementsSlot"));
    EXPECT_EQ(panel_->googlePlaySignText.Get()->Phrase(), "GooglePlaySign");

    panel_->SignIn();
    EXPECT_FALSE(SignButton().Interactable());
    EXPECT_EQ(panel_->googlePlaySignText.Get()->Phrase(), "GooglePlayLoading");
    // Half of the 3 seconds: still signing in. The next wait brings the total to 4, past the end.
    Wait(1.5);
    EXPECT_EQ(panel_->curStatus, StatusOfAuthentification::inProgressOfSign);
    Wait(2.5);
    EXPECT_EQ(panel_->curStatus, StatusOfAuthentification::Authentificated);
    EXPECT_FALSE(Shown("ButtonSignInSlot"));
    EXPECT_TRUE(Shown("ButtonAchievementsSlot"));
    EXPECT_TRUE(Shown("ButtonLeaderboardsSlot"));

    // Posting Quest2 unlocks pirate_ship alone of the two checked below; brigantine shows that the
    // rest are not unlocked along with it.
    GooglePlayManager::PostAchievements("Quest2");
    panel_->ToAchievements();
    ek::GameObject* achievements =
        engine().scene().Find(std::string("Canvas/") + GameServiceScreens::kAchievementsName);
    ASSERT_TRUE(achievements);
    EXPECT_TRUE(achievements->GetComponent<Screen>()->IsShown());
    EXPECT_EQ(
        achievements->Find("Window/State.pirate_ship")->GetComponent<ek::LocalizedText>()->Phrase(),
        "Achievements.unlocked");
    EXPECT_EQ(
        achievements->Find("Window/State.brigantine")->GetComponent<ek::LocalizedText>()->Phrase(),
        "Achievements.locked");
}

}  // namespace
}  // namespace keel::flowtest
