// A read-only data folder: the player is told once that nothing will be kept, and plays on.
#include <gtest/gtest.h>

#include "levels/LevelFlowTestKit.h"
#include "persistence/SaveEnvelope.h"
#include "screens/ReadOnlyNotice.h"
#include "screens/Screen.h"

namespace keel::flowtest {
namespace {

// Checks that a read-only data folder is announced once, at the start of a level, and does not
// keep the player from playing.
class ReadOnlyNoticeTest : public LevelFlowFixture {
  protected:
    void SetUp() override {
        LevelFlowFixture::SetUp();
        // Whether the player has been told is remembered beyond one level, so each test begins and
        // ends with it forgotten.
        ReadOnlyNotice::Forget();
    }
    void TearDown() override {
        SaveEnvelope::SetReadOnly(false);
        ReadOnlyNotice::Forget();
    }
    Screen* Notice() {
        ek::GameObject* object =
            engine().scene().Find(std::string("Canvas/") + ReadOnlyNotice::kObjectName);
        return object ? object->GetComponent<Screen>() : nullptr;
    }
};

TEST_F(ReadOnlyNoticeTest, ShowsOnceARunAndPlayGoesOnWhenItIsClosed) {
    // Set before the level is entered, because the notice appears on entry.
    SaveEnvelope::SetReadOnly(true);
    Play(CodesOfLevels::LevelLogic, 1);
    ASSERT_TRUE(Notice());
    EXPECT_TRUE(Notice()->IsShown());
    EXPECT_EQ(TimeScale(), 0.0f) << "the level waits while the player reads";
    // The back key is pressed only once the opening animation is over.
    RunSeconds(Screen::kOpenSeconds + 0.1);
    Back();
    EXPECT_FALSE(Notice()->IsShown());
    EXPECT_EQ(TimeScale(), 1.0f);

    Play(CodesOfLevels::LevelLogic, 1);
    // The newly loaded scene may hold no notice at all, so null passes as well as a hidden one.
    EXPECT_FALSE(Notice() && Notice()->IsShown()) << "told once is enough";
}

TEST_F(ReadOnlyNoticeTest, AWritableFolderShowsNothing) {
    Play(CodesOfLevels::LevelLogic, 1);
    EXPECT_FALSE(Notice());
}

}  // namespace
}  // namespace keel::flowtest
