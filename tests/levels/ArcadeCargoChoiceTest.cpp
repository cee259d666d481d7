// The arcade's choice of arriving pieces: the spawn-type table, the candidates from the pieces in
// play, and the arrival interval.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "levels/Level2ArcadeCargoSpawn.h"
#include "levels/Level2ArcadeSpawnConfig.h"
#include "persistence/GameMoney.h"
#include "platform/core/TempDir.h"
#include "platform/random/Random.h"
#include "playfield/CustomCargo.h"
#include "run/ConfigSingleton.h"
#include "run/RunState.h"

namespace keel {
namespace {

using Spawn = Level2ArcadeSpawnConfig::TypeOfSpawn;

std::vector<std::string> Names(std::initializer_list<int32_t> ids) {
    std::vector<std::string> names;
    for (int32_t id : ids) names.push_back(Level2ArcadeCargoSpawn::nameObjects().at(id));
    return names;
}

std::set<std::string> NameSet(std::initializer_list<int32_t> ids) {
    const std::vector<std::string> names = Names(ids);
    return {names.begin(), names.end()};
}

std::vector<std::string> Choose(std::initializer_list<int32_t> inPlay, bool bad, int32_t level) {
    ek::Random random(11);
    return Level2ArcadeCargoSpawn::PossibleObjects(Names(inPlay), bad, level, random);
}

TEST(ArcadeSpawnTypes, RowByLevelAndEntryByStageWithTheLastServingBeyond) {
    struct Case {
        int32_t level;
        int32_t stage;
        Spawn type;
    };
    for (const Case& c :
         {Case{1, 0, Spawn::Good}, Case{1, 3, Spawn::GoodWithoutRepeat},
          Case{1, 9, Spawn::GoodWithoutRepeat}, Case{3, 2, Spawn::Bad}, Case{9, 2, Spawn::Bad},
          Case{10, 2, Spawn::FullRandom}, Case{25, 12, Spawn::Good}, Case{0, 0, Spawn::Good}})
        EXPECT_EQ(Level2ArcadeSpawnConfig::TypeOfSpanFor(c.level, c.stage), c.type)
            << "level " << c.level << " stage " << c.stage;
}

TEST(ArcadeCandidates, NothingLeftOverAsksForNothing) {
    EXPECT_TRUE(Choose({}, false, 3).empty());
    EXPECT_TRUE(Choose({}, true, 3).empty());
    // 1, 2, 5 is a complete combination; squares and stars never ask for a partner.
    EXPECT_TRUE(Choose({1, 2, 5}, false, 3).empty());
    EXPECT_TRUE(Choose({5, 4, 9, 2, 1, 9}, true, 3).empty());
}

TEST(ArcadeCandidates, TheHelpfulAnswerCompletesCombinationsFewestInPlayFirst) {
    // 1 + 2 is taken out once; 1 and 3 are left over. Every combination touching them asks
    // for its missing pieces, 2 twice from (3, 2, 2) among them.
    const std::vector<std::string> answer = Choose({1, 1, 2, 3}, false, 3);
    const std::set<std::string> asked(answer.begin(), answer.end());
    EXPECT_EQ(asked.size(), answer.size());  // each template once
    EXPECT_EQ(asked, NameSet({7, 8, 6, 10, 5, 12, 11, 2, 1}));
    // 2 is in play once, 1 twice, everything else not at all.
    EXPECT_EQ(std::vector<std::string>(answer.end() - 2, answer.end()), Names({2, 1}));
}

TEST(ArcadeCandidates, EarlyLevelsNeverAskForTemplatesTheyDoNotBring) {
    const std::vector<std::string> level1 = Choose({1, 1, 2, 3}, false, 1);
    EXPECT_EQ(std::set<std::string>(level1.begin(), level1.end()), NameSet({10, 5, 11, 2, 1}));
    const std::vector<std::string> level2 = Choose({1, 1, 2, 3}, false, 2);
    for (const std::string& name : Names({7, 12}))
        EXPECT_EQ(std::count(level2.begin(), level2.end(), name), 0) << name;
    EXPECT_EQ(std::count(level2.begin(), level2.end(), Names({8})[0]), 1);
}

TEST(ArcadeCandidates, TheUnhelpfulAnswerHoldsEveryUnhelpfulTemplateOnce) {
    struct Case {
        int32_t level;
        std::vector<int32_t> ids;
    };
    for (const Case& c :
         {Case{1, {1, 3, 4, 5, 6, 8, 10}}, Case{3, {1, 3, 4, 5, 6, 8, 10, 9, 7, 12}}}) {
        std::vector<std::string> answer = Choose({1, 1, 2, 3}, true, c.level);
        std::vector<std::string> expected;
        for (int32_t id : c.ids) expected.push_back(Level2ArcadeCargoSpawn::nameObjects().at(id));
        std::sort(answer.begin(), answer.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(answer, expected) << "level " << c.level;
    }
}

TEST(ArcadeCandidates, AnUnhelpfulDrawThatRunsOutOfWeightAnswersNothing) {
    // A single 1 x 1 and a 2 x 1 ask for five 1 x 3 bars: the bar's weight falls to 0 and the
    // draw cannot finish; the random draw takes over.
    EXPECT_TRUE(Choose({2, 11}, true, 3).empty());
    EXPECT_FALSE(Choose({2, 11}, false, 3).empty());
}

class ArrivalInterval : public ::testing::Test {
  protected:
    void SetUp() override {
        RunState::Get().Reset();
        GameMoney::SetSaveFolder(dir_.Path());
    }
    void TearDown() override { RunState::Get().Reset(); }
    void At(int32_t level, int32_t stage) {
        GameMoney::GetInstance().levelArcade2 = level;
        GameMoney::GetInstance().levelInsideLevelArcade2 = stage;
    }
    float Interval(size_t pieces) {
        return ConfigSingleton::GetInstance().getTimeBetweenAppears(pieces);
    }
    ek::test::TempDir dir_;
};

TEST_F(ArrivalInterval, RedBeforeYellowBeforeCalmByTheSpawnTypesCorrections) {
    struct Case {
        const char* name;
        int32_t level, stage, red, yellow;
        size_t pieces;
        float seconds;
    };
    // Level 1 stage 0 is type 1: 14 s, +3 red, +2 yellow, +1 always, -1 under four pieces.
    // Level 5 stage 4 is type 4: 10 s, +0 red, +0 yellow, -2 always.
    for (const Case& c :
         {Case{"calm", 1, 0, 0, 0, 4, 15.0f}, Case{"red", 1, 0, 1, 1, 4, 18.0f},
          Case{"yellow", 1, 0, 0, 2, 4, 17.0f}, Case{"few pieces", 1, 0, 0, 0, 3, 14.0f},
          Case{"late level, bad type", 5, 4, 1, 0, 8, 8.0f},
          Case{"beyond par14, type 2", 9, 0, 0, 0, 8, 10.0f}}) {
        At(c.level, c.stage);
        CustomCargo::s_iCountRedCargo = c.red;
        CustomCargo::s_iCountYellowCargo = c.yellow;
        EXPECT_FLOAT_EQ(Interval(c.pieces), c.seconds) << c.name;
    }
}

TEST_F(ArrivalInterval, ALongCalmShortensItAndAnyYellowOrRedPieceEndsTheCalm) {
    At(1, 0);
    for (int i = 0; i < 50; ++i) ASSERT_FLOAT_EQ(Interval(4), 15.0f) << i;
    EXPECT_FLOAT_EQ(Interval(4), 14.0f);  // the 51st calm computation
    CustomCargo::s_iCountYellowCargo = 1;
    EXPECT_FLOAT_EQ(Interval(4), 17.0f);
    EXPECT_EQ(ConfigSingleton::countWithoutRedAndYellow, 0);
    CustomCargo::s_iCountYellowCargo = 0;
    EXPECT_FLOAT_EQ(Interval(4), 15.0f);
}

TEST_F(ArrivalInterval, RemoteValuesCannotMakeItShorterThanTheFloor) {
    At(1, 0);
    ConfigSingleton::GetInstance().UpdateByJSON(R"({"par14":[0.5]})");
    EXPECT_FLOAT_EQ(Interval(0), ConfigSingleton::kMinTimeBetweenAppears);
}

}  // namespace
}  // namespace keel
