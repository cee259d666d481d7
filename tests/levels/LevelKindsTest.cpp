// The current level record: which kinds are logic levels and tutorials, bad kinds, and which
// driver a logic record gets.
#include <gtest/gtest.h>

#include "levels/LevelLogic.h"
#include "levels/LevelManagerLogic.h"
#include "run/CurrentLevelInfo.h"

namespace keel {
namespace {

// Puts the level record through a table of kinds 0 to 6, then through kinds outside that range,
// and last hands filled records to LevelManagerLogic::CreateDriver to see which driver type comes
// back. The tests work on local CurrentLevelInfo objects, so no selection carries over from one to
// the next; the global record is touched just to compare its address.
struct KindCase {
    int32_t kind;
    bool logic;
    bool tutorial;
};

class LevelKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(LevelKinds, AreLogicAndTutorialAsTheTableSays) {
    CurrentLevelInfo level;
    level.InitGlobalTypeLevel(GetParam().kind);
    EXPECT_EQ(static_cast<int32_t>(level.m_GlobalAskTypeLevel), GetParam().kind);
    EXPECT_EQ(level.IsLogic(), GetParam().logic);
    EXPECT_EQ(level.IsTutorial(), GetParam().tutorial);
}

INSTANTIATE_TEST_SUITE_P(All, LevelKinds,
                         ::testing::Values(KindCase{0, false, false}, KindCase{1, true, true},
                                           KindCase{2, false, true}, KindCase{3, true, true},
                                           KindCase{4, false, true}, KindCase{5, false, false},
                                           KindCase{6, true, false}));

TEST(CurrentLevelInfo, StartsUnselectedAndRefusesKindsThatDoNotExist) {
    CurrentLevelInfo level;
    EXPECT_EQ(level.m_GlobalAskTypeLevel, CodesOfLevels::NotSelected);
    EXPECT_EQ(level.m_iGlobalNumLevel, -1);
    for (int32_t bad : {-1, 7, 1000}) {
        // A valid kind goes in before each bad one, so NotSelected afterwards shows that a bad
        // value resets the record instead of leaving the earlier choice standing.
        level.InitGlobalTypeLevel(static_cast<int32_t>(CodesOfLevels::LevelLogic));
        level.InitGlobalTypeLevel(bad);
        EXPECT_EQ(level.m_GlobalAskTypeLevel, CodesOfLevels::NotSelected) << bad;
    }
    EXPECT_EQ(&CurrentLevelInfo::Global(), &CurrentLevelInfo::Global());
}

TEST(LevelManagerLogic, PicksTheDriverByPackAndKind) {
    CurrentLevelInfo level;
    level.m_GlobalAskTypeLevel = CodesOfLevels::LevelLogic;
    for (int32_t pack : {-1, 0, 1, 2, 3}) {
        level.m_iGlobalNumLevel = pack;
        const std::unique_ptr<ILevel> driver = LevelManagerLogic::CreateDriver(level);
        auto* logic = dynamic_cast<LevelLogicBase*>(driver.get());
        ASSERT_NE(logic, nullptr) << pack;
        // Pack 2 alone has its own driver; -1, 0, 1 and 3 end up with the driver of pack 1, so a
        // pack number without a driver still yields a level and not null.
        EXPECT_EQ(logic->Pack(), pack == 2 ? 2 : 1) << pack;
        EXPECT_EQ(dynamic_cast<Level2Logic*>(driver.get()) != nullptr, pack == 2) << pack;
    }
    // The logic tutorials have a driver of their own.
    for (CodesOfLevels tutorial :
         {CodesOfLevels::TutorialLogic, CodesOfLevels::TutorialLogicAfterArcade}) {
        level.m_GlobalAskTypeLevel = tutorial;
        const std::unique_ptr<ILevel> driver = LevelManagerLogic::CreateDriver(level);
        EXPECT_NE(driver, nullptr);
        // A tutorial driver is an ILevel but not a LevelLogicBase, so code that casts to the
        // latter gets null for tutorials.
        EXPECT_EQ(dynamic_cast<LevelLogicBase*>(driver.get()), nullptr);
    }
}

}  // namespace
}  // namespace keel
