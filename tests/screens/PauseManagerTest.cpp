// The hangar's back key: it closes the topmost of its panels, or opens the pause screen.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "levels/LevelFlowTestKit.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIBuilders.h"
#include "screens/PauseManager.h"
#include "screens/Screen.h"

namespace keel::flowtest {
namespace {

// Checks the order in which the back key deals with what is open in the hangar. A bare scene holds
// the pause manager, a plain panel for the replay offer and a flag that plays the part of the
// book. The manager reaches the book only through two callbacks, one asking whether it is open and
// one closing it.
class PauseManagerTest : public LevelFlowFixture {
  protected:
    void SetUp() override {
        LevelFlowFixture::SetUp();
        // The builder runs inside LoadNow, so manager_ and restartLogic_ are null until the scene
        // has been loaded.
        engine().scenes().Register("HangarWithPause", [this](ek::Scene& scene) {
            ek::GameObject& canvas = ek::ui::CreateCanvas(scene, "Canvas").gameObject();
            manager_ = &PauseManager::Create(canvas);
            restartLogic_ = &ek::ui::CreateRect(canvas, "PanelRestartLogic", ek::ui::Layout::Fill())
                                 .gameObject();
            restartLogic_->SetActive(false);
            manager_->m_RestartLogicPanel = restartLogic_;
            manager_->m_IsBookOpen = [this] { return bookOpen_; };
            manager_->m_CloseBook = [this] { bookOpen_ = false; };
        });
        ASSERT_TRUE(engine().scenes().LoadNow("HangarWithPause"));
        engine().RunFrames(1);
    }

    PauseManager* manager_ = nullptr;
    ek::GameObject* restartLogic_ = nullptr;
    bool bookOpen_ = false;
};

TEST_F(PauseManagerTest, BackKeyClosesTheTopmostPanelOrOpensThePause) {
    // The replay offer and the book both open: one press each, topmost first.
    restartLogic_->SetActive(true);
    bookOpen_ = true;
    Back();
    EXPECT_FALSE(restartLogic_->ActiveSelf());
    EXPECT_TRUE(bookOpen_);
    Back();
    EXPECT_FALSE(bookOpen_);
    EXPECT_FALSE(manager_->IsPauseShown());

    // With nothing left to close, the same key opens the pause and stops the clock; the next press
    // undoes both.
    Back();
    EXPECT_TRUE(manager_->IsPauseShown());
    EXPECT_EQ(TimeScale(), 0.0f);
    Back();
    EXPECT_FALSE(manager_->IsPauseShown());
    EXPECT_EQ(TimeScale(), 1.0f);
}

}  // namespace
}  // namespace keel::flowtest
