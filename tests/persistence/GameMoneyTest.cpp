/*
 * Checks the progress record in memory, in its byte form and in its file. Most tests change the
 * single GameMoney instance, save it, and then drop and reload it, so that what they compare has
 * really been through the file. Saving has to come before the reload, which discards unsaved
 * changes. Damage is made by putting a bad payload into a sound envelope, which leaves the record
 * decoder to refuse it and the loader to fall back to the backup or to defaults.
 */
#include <gtest/gtest.h>

#include <limits>

#include "persistence/GameMoney.h"
#include "persistence/PersistenceTestKit.h"
#include "persistence/SaveRecord.h"
#include "platform/core/SettingsStore.h"
#include "platform/core/TempDir.h"
#include "run/ConfigSingleton.h"
#include "run/RunState.h"
#include "support/GameHarness.h"

namespace keel {
namespace {

using persistence_test::FilesStartingWith;
using persistence_test::LogCapture;

// dir is a reference into harness, so harness has to stay declared before it.
class GameMoneyTest : public ::testing::Test {
  protected:
    // Forgets the record in memory and loads it again from the folder.
    static GameMoney& Reload() {
        // The reset drops the instance, and GetInstance then loads from the folder. Tests copy
        // what they want to compare beforehand and take the returned reference afterwards.
        RunState::Get().Reset(ResetScope::ReadSavesAgain);
        return GameMoney::GetInstance();
    }

    testsupport::GameHarness harness{""};
    const ek::test::TempDir& dir = harness.Dir();
    LogCapture log;
};

// Every saved field set to a value unlike its default and unlike the others.
void FillEveryField(GameMoney& m) {
    // The list gets 101 to 120 in order, and other tests rely on the positions: levelArcade2 is
    // seventh and gets 107, bonusCountCleanUp is sixteenth and gets 116, the three analytics
    // counters at the end get 118 to 120. Append new fields at the end, or those numbers shift.
    int32_t next = 101;
    for (int32_t* field : {&m.cargoCountArcade2,
                           &m.moneyArcade2,
                           &m.shipCountArcade2,
                           &m.shipCountArcadeFullLoad2,
                           &m.shipCountArcadeAligned2,
                           &m.shipCountArcadeAlignedAndLoad2,
                           &m.levelArcade2,
                           &m.moneyArcadeInBegLevel,
                           &m.shipCountArcadeInBegLevel,
                           &m.shipCountArcadeFullLoadInBegLevel,
                           &m.shipCountArcadeAlignedInBegLevel,
                           &m.shipCountArcadeAlignedAndLoadInBegLevel,
                           &m.countRestartArcadeLevel,
                           &m.levelInsideLevelArcade2,
                           &m.bonusSecondsPause,
                           &m.bonusCountCleanUp,
                           &m.bonusResqueCount,
                           &m.m_iBonus5LevelCount,
                           &m.m_iBonusPauseCount,
                           &m.m_iBonusGameoverCount}) {
        *field = next++;
    }
    // Replaces the 102 from the loop, so that a negative amount goes through saving as well.
    m.moneyArcade2 = -123456;
    m.m_bTutorialArcadePassed = true;
    m.m_bTutorialLogicPassed = true;
    m.m_levelsInfo = {{1, 15}, {2, 7}};
    m.m_szVersionBeginLevel = "4b";
}

// Compares member by member so that a failure names the field. A newly saved field has to be added
// here and in FillEveryField, or the round trip test does not notice its loss.
void ExpectSameFields(const GameMoney& a, const GameMoney& b) {
    EXPECT_EQ(a.cargoCountArcade2, b.cargoCountArcade2);
    EXPECT_EQ(a.moneyArcade2, b.moneyArcade2);
    EXPECT_EQ(a.shipCountArcade2, b.shipCountArcade2);
    EXPECT_EQ(a.shipCountArcadeFullLoad2, b.shipCountArcadeFullLoad2);
    EXPECT_EQ(a.shipCountArcadeAligned2, b.shipCountArcadeAligned2);
    EXPECT_EQ(a.shipCountArcadeAlignedAndLoad2, b.shipCountArcadeAlignedAndLoad2);
    EXPECT_EQ(a.levelArcade2, b.levelArcade2);
    EXPECT_EQ(a.moneyArcadeInBegLevel, b.moneyArcadeInBegLevel);
    EXPECT_EQ(a.shipCountArcadeInBegLevel, b.shipCountArcadeInBegLevel);
    EXPECT_EQ(a.shipCountArcadeFullLoadInBegLevel, b.shipCountArcadeFullLoadInBegLevel);
    EXPECT_EQ(a.shipCountArcadeAlignedInBegLevel, b.shipCountArcadeAlignedInBegLevel);
    EXPECT_EQ(a.shipCountArcadeAlignedAndLoadInBegLevel, b.shipCountArcadeAlignedAndLoadInBegLevel);
    EXPECT_EQ(a.countRestartArcadeLevel, b.countRestartArcadeLevel);
    EXPECT_EQ(a.levelInsideLevelArcade2, b.levelInsideLevelArcade2);
    EXPECT_EQ(a.m_bTutorialArcadePassed, b.m_bTutorialArcadePassed);
    EXPECT_EQ(a.m_bTutorialLogicPassed, b.m_bTutorialLogicPassed);
    EXPECT_EQ(a.bonusSecondsPause, b.bonusSecondsPause);
    EXPECT_EQ(a.bonusCountCleanUp, b.bonusCountCleanUp);
    EXPECT_EQ(a.bonusResqueCount, b.bonusResqueCount);
    EXPECT_EQ(a.m_levelsInfo, b.m_levelsInfo);
    EXPECT_EQ(a.m_iBonus5LevelCount, b.m_iBonus5LevelCount);
    EXPECT_EQ(a.m_iBonusPauseCount, b.m_iBonusPauseCount);
    EXPECT_EQ(a.m_iBonusGameoverCount, b.m_iBonusGameoverCount);
    EXPECT_EQ(a.m_szVersionBeginLevel, b.m_szVersionBeginLevel);
}

// Leaves out the three analytics counters and the version label, because InitDefault does not
// reset them. Tests that care about those check them on their own.
void ExpectNewRecord(const GameMoney& m) {
    for (int32_t value :
         {m.cargoCountArcade2, m.moneyArcade2, m.shipCountArcade2, m.shipCountArcadeFullLoad2,
          m.shipCountArcadeAligned2, m.shipCountArcadeAlignedAndLoad2, m.moneyArcadeInBegLevel,
          m.shipCountArcadeInBegLevel, m.shipCountArcadeFullLoadInBegLevel,
          m.shipCountArcadeAlignedInBegLevel, m.shipCountArcadeAlignedAndLoadInBegLevel,
          m.countRestartArcadeLevel, m.levelInsideLevelArcade2, m.bonusSecondsPause,
          m.bonusCountCleanUp, m.bonusResqueCount}) {
        EXPECT_EQ(value, 0);
    }
    // Levels are counted from 1 here, while the packs below start at level 0.
    EXPECT_EQ(m.levelArcade2, 1);
    EXPECT_FALSE(m.m_bTutorialArcadePassed);
    EXPECT_FALSE(m.m_bTutorialLogicPassed);
    EXPECT_EQ(m.m_levelsInfo, (std::map<int32_t, int32_t>{{1, 0}, {2, 0}}));
}

TEST_F(GameMoneyTest, WithoutAFileTheRecordIsNewAndNothingIsWritten) {
    const GameMoney& money = GameMoney::GetInstance();
    ExpectNewRecord(money);
    EXPECT_EQ(money.m_iBonus5LevelCount, 0);
    EXPECT_EQ(money.m_iBonusPauseCount, 0);
    EXPECT_EQ(money.m_iBonusGameoverCount, 0);
    // This two-character default label also fixes the size of the payload that the damage tests
    // edit.
    EXPECT_EQ(money.m_szVersionBeginLevel, "-1");
    EXPECT_EQ(GameMoney::m_MaxLevelsInfo, (std::map<int32_t, int32_t>{{1, 15}, {2, 20}}));
    // Loading without a file must not create one; the first write is left to SaveFile.
    EXPECT_TRUE(dir.Names().empty());
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(GameMoney::GetDestination(), dir / "save.dat");
}

TEST_F(GameMoneyTest, EveryFieldSurvivesSavingAndLoading) {
    FillEveryField(GameMoney::GetInstance());
    ASSERT_TRUE(GameMoney::SaveFile());
    // A copy, not a reference, because Reload replaces the record in memory.
    const GameMoney expected = GameMoney::GetInstance();
    ExpectSameFields(Reload(), expected);
    // A fixed number from FillEveryField, independent of the copy compared above.
    EXPECT_EQ(Reload().levelArcade2, 107);
}

TEST_F(GameMoneyTest, LoadedLevelZeroIsReadAsOne) {
    // Set directly on the field, since a new record starts at 1 and would not produce this value.
    GameMoney::GetInstance().levelArcade2 = 0;
    ASSERT_TRUE(GameMoney::SaveFile());
    EXPECT_EQ(Reload().levelArcade2, 1);
}

TEST_F(GameMoneyTest, UndecodableSaveIsKeptAsideAndTheBackupOrDefaultsUsed) {
    GameMoney::GetInstance().moneyArcade2 = 700;
    // This file with 700 becomes the backup when the next write replaces it.
    ASSERT_TRUE(GameMoney::SaveFile());
    // A sound envelope whose payload is not a progress record: one byte too many.
    GameMoney::GetInstance().moneyArcade2 = 900;
    // The extra byte lies inside the envelope's payload, so the envelope is sound and the record
    // decoder has to notice that input is left over.
    const std::string tooLong = EncodeRecord(GameMoney::GetInstance()) + "x";
    ASSERT_TRUE(SaveEnvelope::Write(GameMoney::GetDestination(), SaveKind::kProgress,
                                    GameMoney::kFormatVersion, tooLong));

    // Shows the order of fallback: the file with 900 is refused and set aside, then the backup
    // with 700 is loaded.
    EXPECT_EQ(Reload().moneyArcade2, 700);
    EXPECT_EQ(FilesStartingWith(dir, "save.dat.damaged-").size(), 1u);

    dir.Write("save.dat", SaveEnvelope::Encode(SaveKind::kProgress, 1, "short"));
    // With the backup gone and the main file undecodable, defaults are the last resort.
    std::filesystem::remove(dir / "save.dat.bak");
    ExpectNewRecord(Reload());
    // The second damaged file gets a name of its own and does not replace the first.
    EXPECT_EQ(FilesStartingWith(dir, "save.dat.damaged-").size(), 2u);
    EXPECT_FALSE(log.Errors().empty());
}

TEST_F(GameMoneyTest, InitDefaultKeepsTheLevelStartCountersForAnalytics) {
    GameMoney& money = GameMoney::GetInstance();
    FillEveryField(money);
    // Called on a record with no default values left, so each field that is reset shows up as a
    // change.
    money.InitDefault();
    ExpectNewRecord(money);
    EXPECT_EQ(money.m_iBonus5LevelCount, 118);
    EXPECT_EQ(money.m_iBonusPauseCount, 119);
    EXPECT_EQ(money.m_iBonusGameoverCount, 120);
    EXPECT_EQ(money.m_szVersionBeginLevel, "4b");
}

TEST_F(GameMoneyTest, LevelNumbersOnlyForKnownPacks) {
    GameMoney& money = GameMoney::GetInstance();
    money.SetLevelNum(2, 5);
    // Pack 3 is not among the known packs, so the call is ignored and reading its level gives -1.
    money.SetLevelNum(3, 5);
    EXPECT_EQ(money.GetLevelNum(1), 0);
    EXPECT_EQ(money.GetLevelNum(2), 5);
    EXPECT_EQ(money.GetLevelNum(3), -1);
    // Makes sure that neither the set nor the get added an entry, as operator[] on a map would.
    EXPECT_FALSE(money.m_levelsInfo.contains(3));
}

TEST_F(GameMoneyTest, ShipCountsFollowLoadAndBalance) {
    GameMoney& money = GameMoney::GetInstance();
    // The four calls cover each combination of the two flags once. Four ships are counted, each
    // flag is true in two of them, and both are true in one, which gives 4, 2, 2 and 1.
    money.IncrementShipCountArcade(false, false);
    money.IncrementShipCountArcade(true, false);
    money.IncrementShipCountArcade(false, true);
    money.IncrementShipCountArcade(true, true);
    EXPECT_EQ(money.GetShipCountArcade(), 4);
    EXPECT_EQ(money.shipCountArcadeFullLoad2, 2);
    EXPECT_EQ(money.shipCountArcadeAligned2, 2);
    EXPECT_EQ(money.shipCountArcadeAlignedAndLoad2, 1);
}

TEST_F(GameMoneyTest, MoneyAndCargoCountsAddUpAndStopAtTheirLimits) {
    GameMoney& money = GameMoney::GetInstance();
    money.IncrementMoneyArcade(1500);
    // 1500 - 2000 leaves -500: the balance may go below zero, and the minus sign is placed before
    // the currency sign.
    money.IncrementMoneyArcade(-2000);
    EXPECT_EQ(money.GetMoneyArcade(), -500);
    EXPECT_EQ(money.GetMoneyArcadeAsFormated(), "-$500");
    // One below the maximum, so adding 10 would overflow int32_t; the sum has to stop at the
    // maximum instead.
    money.moneyArcade2 = std::numeric_limits<int32_t>::max() - 1;
    money.IncrementMoneyArcade(10);
    EXPECT_EQ(money.GetMoneyArcade(), std::numeric_limits<int32_t>::max());
    money.IncrementCargoCountArcade(6);
    money.IncrementCargoCountArcade(3);
    EXPECT_EQ(money.cargoCountArcade2, 9);
    money.levelArcade2 = 12;
    EXPECT_EQ(money.GetLevelAsString(), "12");
}

TEST_F(GameMoneyTest, RestartTakesBackWhatTheAbandonedAttemptEarned) {
    GameMoney& money = GameMoney::GetInstance();
    // The state at the level's start is 1000 in money and one ship that counts in all four ship
    // counters. The restart count of 3 belongs to the level before and has to be cleared by the
    // save.
    money.moneyArcade2 = 1000;
    money.IncrementShipCountArcade(true, true);
    money.countRestartArcadeLevel = 3;
    money.SaveMoneyOnBegArcadeLevelAndSaveFile();
    EXPECT_EQ(money.countRestartArcadeLevel, 0);
    // Read back from the file, which proves that the start values were saved and not just set in
    // memory.
    EXPECT_EQ(Reload().moneyArcadeInBegLevel, 1000);

    // Fetched again because the reload above replaced the record.
    GameMoney& again = GameMoney::GetInstance();
    // The attempt brings money to 1500 and ships to 2, so the differences from the start are 500
    // and 1.
    again.IncrementMoneyArcade(500);
    again.IncrementShipCountArcade(true, false);
    again.levelInsideLevelArcade2 = 2;
    EXPECT_EQ(again.GetDiffMoneyArcadeBegLevel(), 500);
    EXPECT_EQ(again.GetDiffShipArcadeBegLevel(), 1);
    // Puts money and the four ship counters back to their start values, counts one restart and
    // clears the level inside the level, then saves.
    again.RestoreMoneyOnBegArcadeLevelAndSaveFile();

    const GameMoney& restored = Reload();
    EXPECT_EQ(restored.moneyArcade2, 1000);
    EXPECT_EQ(restored.countRestartArcadeLevel, 1);
    EXPECT_EQ(restored.levelInsideLevelArcade2, 0);
    EXPECT_EQ(restored.shipCountArcade2, 1);
    EXPECT_EQ(restored.shipCountArcadeFullLoad2, 1);
    // The second ship raised just one of the two flag counters, so restoring has to treat the
    // counters separately and not subtract one from each.
    EXPECT_EQ(restored.shipCountArcadeAligned2, 1);
    EXPECT_EQ(restored.shipCountArcadeAlignedAndLoad2, 1);
}

TEST_F(GameMoneyTest, DifferencesDoNotOverflow) {
    GameMoney& money = GameMoney::GetInstance();
    // The widest difference possible: 2147483647 - (-2147483648) = 4294967295, which is 2^32 - 1.
    // It needs 64-bit arithmetic before the subtraction, not just a 64-bit result.
    money.moneyArcade2 = std::numeric_limits<int32_t>::max();
    money.moneyArcadeInBegLevel = std::numeric_limits<int32_t>::min();
    EXPECT_EQ(money.GetDiffMoneyArcadeBegLevel(), (int64_t{1} << 32) - 1);
}

TEST_F(GameMoneyTest, ResetAnalyticThingsTakesTheParameterVersion) {
    GameMoney& money = GameMoney::GetInstance();
    FillEveryField(money);
    ConfigSingleton::GetInstance().ver = "7";
    money.ResetAnalyticThings(ConfigSingleton::GetInstance().ver);
    EXPECT_EQ(money.m_iBonus5LevelCount, 0);
    EXPECT_EQ(money.m_iBonusPauseCount, 0);
    EXPECT_EQ(money.m_iBonusGameoverCount, 0);
    EXPECT_EQ(money.m_szVersionBeginLevel, "7");
    // The value from FillEveryField: stocks of bonuses are not analytics and stay.
    EXPECT_EQ(money.bonusCountCleanUp, 116);
}

TEST_F(GameMoneyTest, PackOneSizeFollowsTheStoredExperimentGroup) {
    ek::SettingsStore settings(dir / "settings.json");
    // No stored group, group 0 and group 2 set the size to 15. Groups 3 and -1 leave the 12 that
    // the loop puts there.
    const struct {
        bool stored;
        int32_t group;
        int32_t size;
    } cases[] = {{false, 0, 15}, {true, 0, 15}, {true, 2, 15}, {true, 3, 12}, {true, -1, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.group);
        // Removes the group of the previous case, so that "not stored" really means absent.
        settings.DeleteAll();
        if (c.stored) settings.SetInt("ex1", c.group);
        // A size that the update does not produce in these cases, so 12 afterwards means it left
        // the entry alone.
        GameMoney::m_MaxLevelsInfo[1] = 12;
        GameMoney::UpdateMaxLevelInfoExperiment(settings);
        EXPECT_EQ(GameMoney::m_MaxLevelsInfo[1], c.size);
        EXPECT_EQ(GameMoney::m_MaxLevelsInfo[2], 20);
    }
}

TEST_F(GameMoneyTest, WithoutASaveFolderNothingIsWrittenAnywhere) {
    // The record is dropped first, so that the GetInstance below has to load while no folder is
    // set.
    RunState::Get().Reset(ResetScope::ReadSavesAgain);
    GameMoney::SetSaveFolder({});
    ExpectNewRecord(GameMoney::GetInstance());
    EXPECT_FALSE(GameMoney::SaveFile());
    // The load and the save together log two errors; a missing folder is reported, not passed over
    // in silence.
    EXPECT_EQ(log.Errors().size(), 2u);
    EXPECT_TRUE(dir.Names().empty());
}

// Where the fields of a record with the two default packs lie in its payload: cereal's portable
// archive begins with one byte of byte order, then 14 counters, the two tutorial marks, three
// stocks, the packs (a 64-bit count and the pairs), three counters and the version label (a
// 64-bit length and its bytes).
constexpr std::size_t kFirstFlagOffset = 1 + 14 * 4;
// 57 + 2 + 12 = 71: the two marks take one byte each, the three stocks four bytes each.
constexpr std::size_t kPackCountOffset = kFirstFlagOffset + 2 + 3 * 4;
// 71 + 8 = 79, past the 64-bit pack count.
constexpr std::size_t kPackPairsOffset = kPackCountOffset + 8;
// 79 + 16 + 12 = 107: two packs of two int32_t each, then the three counters.
constexpr std::size_t kLabelLengthOffset = kPackPairsOffset + 2 * 8 + 3 * 4;

// Overwrites in place, so the bytes must lie wholly inside the payload; past its end the string
// would grow and the other offsets no longer hold. The payload is taken by value, which keeps the
// caller's good copy intact.
std::string WithBytes(std::string payload, std::size_t offset, std::string_view bytes) {
    payload.replace(offset, bytes.size(), bytes);
    return payload;
}

TEST_F(GameMoneyTest, RecordsNoGameWritesAreDamageFoundBeforeAllocating) {
    GameMoney::GetInstance().moneyArcade2 = 700;
    ASSERT_TRUE(GameMoney::SaveFile());
    const std::string good = EncodeRecord(GameMoney::GetInstance());
    // Guards the offsets: 107 + 8 + 2 = 117 bytes. If the record's layout changes, the test stops
    // here instead of damaging the wrong bytes.
    ASSERT_EQ(good.size(), kLabelLengthOffset + 8 + 2);  // the label "-1"
    const std::string huge(8, '\xFF');
    // The 8 bytes of the first pair, pack 1 and its level. Written over the second pair, they make
    // the same key appear twice.
    const std::string secondPackAsFirst = good.substr(kPackPairsOffset, 8);
    // The counts are little-endian: 01 01 is 257 and 11 hex is 17. Their strings are given a
    // length of 8 because the literals contain zero bytes. The 257-byte label really has its
    // bytes, 2 old ones and 255 added, so its length is the fault and not missing data.
    const struct {
        const char* what;
        std::string payload;
    } cases[] = {
        {"a label of 2^64 - 1 bytes", WithBytes(good, kLabelLengthOffset, huge)},
        {"a label of 257 bytes",
         WithBytes(good, kLabelLengthOffset, std::string("\x01\x01\0\0\0\0\0\0", 8)) +
             std::string(257 - 2, 'x')},
        {"2^64 - 1 packs", WithBytes(good, kPackCountOffset, huge)},
        {"17 packs", WithBytes(good, kPackCountOffset, std::string("\x11\0\0\0\0\0\0\0", 8))},
        {"pack 1 twice", WithBytes(good, kPackPairsOffset + 8, secondPackAsFirst)},
        {"a tutorial mark of 2", WithBytes(good, kFirstFlagOffset, "\x02")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The envelope is valid each time, so the refusal has to come from decoding the record.
        // The backup has to keep its 700 through all the rounds: a refused file must not take its
        // place.
        ASSERT_TRUE(SaveEnvelope::Write(GameMoney::GetDestination(), SaveKind::kProgress,
                                        GameMoney::kFormatVersion, c.payload));
        EXPECT_EQ(Reload().moneyArcade2, 700);  // from the backup
    }
    // One file set aside per case, none overwritten by a later one.
    EXPECT_EQ(FilesStartingWith(dir, "save.dat.damaged-").size(), std::size(cases));
}

TEST_F(GameMoneyTest, ALongVersionLabelIsSavedCutToWhatLoads) {
    FillEveryField(GameMoney::GetInstance());
    // Far longer than the loader accepts; the test above shows a label of 257 bytes refused as
    // damage.
    GameMoney::GetInstance().m_szVersionBeginLevel = std::string(1000, 'v');
    ASSERT_TRUE(GameMoney::SaveFile());
    GameMoney expected = GameMoney::GetInstance();
    // The cut happens at the end, so the first kMaxVersionLength characters are expected back and
    // the other fields unchanged.
    expected.m_szVersionBeginLevel.resize(GameMoney::kMaxVersionLength);
    ExpectSameFields(Reload(), expected);
    // The shortened label has to load as a normal record, with no damage reported and no backup
    // used.
    EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
}  // namespace keel
