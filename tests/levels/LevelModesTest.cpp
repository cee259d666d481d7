// The records of the level kinds: every answer per kind, the snapshot file per kind and pack, the
// manager each kind makes in a play scene, and the session and snapshot asking through the seam.
#include <gtest/gtest.h>

#include <string>

#include "levels/LevelManagerArcade.h"
#include "levels/LevelManagerLogic.h"
#include "levels/LevelModes.h"
#include "levels/LevelTestKit.h"
#include "persistence/LevelSerializer.h"
#include "platform/scene/Scene.h"
#include "run/CurrentLevelInfo.h"
#include "run/RunState.h"
#include "session/GameManagerScript.h"
#include "session/ILevelMode.h"

namespace keel {
namespace {

using K = CodesOfLevels;
using A = LevelAnalytics;
using F = SnapshotFile;

// Checks the table of level kinds from three sides: the answers each record gives, the manager a
// play scene ends up with, and what the session and the snapshot code see through their bindings.
// The first part compares hand-written rows with the records, using the enum value as index. The
// last part works on process-wide state (the global level record, the save folder and the
// bindings), so its fixture binds the kinds again after each test.
struct ModeCase {
    K kind;
    bool logic, tutorial;
    F file;
    bool keepsSnapshot, leavesWithoutPanel, restartAsksFirst, restartOffered, takesBack;
    A analytics;
    // Narrower than the logicPack snapshot file: the logic tutorials name such a file too, yet
    // only LevelLogic counts as a logic pack.
    bool logicPack;
};

// clang-format off
constexpr ModeCase kModes[] = {
    // kind                        logic  tut    file          keeps  noPanel asks   offer  back   analytics          pack
    {K::NotSelected,               false, false, F::arcade,    true,  false,  true,  true,  true,  A::arcade,         false},
    {K::TutorialLogic,             true,  true,  F::logicPack, false, true,   false, false, false, A::logicTutorial,  false},
    {K::TutorialArcade,            false, true,  F::arcade,    false, false,  true,  false, false, A::arcadeTutorial, false},
    {K::TutorialLogicAfterArcade,  true,  true,  F::logicPack, false, true,   false, false, false, A::logicTutorial,  false},
    {K::TutorialArcadeAfterLogic,  false, true,  F::arcade,    false, false,  true,  false, false, A::arcadeTutorial, false},
    {K::LevelArcade,               false, false, F::arcade,    true,  false,  true,  true,  true,  A::arcade,         false},
    {K::LevelLogic,                true,  false, F::logicPack, true,  true,   false, true,  false, A::logicPack,      true},
};
// clang-format on

TEST(LevelModes, EachKindAnswersAsItsRowSays) {
    // A kind added to the records without a row here fails at once, before any row is compared.
    ASSERT_EQ(LevelModes::All().size(), std::size(kModes));
    for (const ModeCase& row : kModes) {
        // The index comes from the row's kind, so the order of rows here is free, while the
        // records themselves must stand in the order of the enum values.
        const auto index = static_cast<int32_t>(row.kind);
        SCOPED_TRACE(index);
        const LevelMode& mode = LevelModes::For(row.kind);
        // Addresses are compared: both ways of asking must lead to the same record, not to equal
        // copies.
        EXPECT_EQ(&mode, &LevelModes::All()[static_cast<size_t>(index)]);
        EXPECT_EQ(mode.kind, row.kind);
        EXPECT_EQ(mode.logic, row.logic);
        EXPECT_EQ(mode.tutorial, row.tutorial);
        EXPECT_EQ(mode.snapshotFile, row.file);
        EXPECT_EQ(mode.keepsSnapshot, row.keepsSnapshot);
        EXPECT_EQ(mode.ShipLeavesWithoutPanel(), row.leavesWithoutPanel);
        EXPECT_EQ(mode.restartAsksFirst, row.restartAsksFirst);
        EXPECT_EQ(mode.restartOffered, row.restartOffered);
        EXPECT_EQ(mode.restartTakesBackAttempt, row.takesBack);
        EXPECT_EQ(mode.analytics, row.analytics);
        EXPECT_EQ(mode.IsLogicPack(), row.logicPack);
        // The record's facade gives the same two answers.
        CurrentLevelInfo level;
        // Starts from the plain number, so the conversion from integer to kind is covered as well.
        level.InitGlobalTypeLevel(index);
        EXPECT_EQ(level.IsLogic(), row.logic);
        EXPECT_EQ(level.IsTutorial(), row.tutorial);
    }
}

TEST(LevelModes, AValueThatNamesNoKindPlaysAsNotSelected) {
    // The seven kinds have the values 0 to 6, so -1 lies just below the range, 7 just above it and
    // 1000 far outside.
    for (int32_t bad : {-1, 7, 1000})
        EXPECT_EQ(&LevelModes::For(static_cast<K>(bad)), &LevelModes::For(K::NotSelected)) << bad;
}

struct FileNameCase {
    K kind;
    // Goes into m_iGlobalNumLevel; -1 and 3 show what happens when no such pack exists.
    int32_t pack;
    const char* file;
};

class SnapshotFileNames : public ::testing::TestWithParam<FileNameCase> {};

TEST_P(SnapshotFileNames, FollowTheLevelKind) {
    CurrentLevelInfo level;
    level.m_GlobalAskTypeLevel = GetParam().kind;
    level.m_iGlobalNumLevel = GetParam().pack;
    // The name is worked out from the record passed in. This one is local, so the global level
    // record plays no part.
    EXPECT_EQ(LevelModes::For(level.m_GlobalAskTypeLevel).SnapshotFileName(level), GetParam().file);
}

// Only the logic kinds look at the pack number: LevelArcade with pack 2 still gets the one arcade
// file.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SnapshotFileNames,
    ::testing::Values(
        FileNameCase{K::LevelLogic, 1, "save_level_logic_1.dat"},
        FileNameCase{K::LevelLogic, 2, "save_level_logic_2.dat"},
        // Any other pack number plays pack 1, and so keeps pack 1's snapshot.
        FileNameCase{K::LevelLogic, -1, "save_level_logic_1.dat"},
        FileNameCase{K::LevelLogic, 3, "save_level_logic_1.dat"},
        FileNameCase{K::LevelArcade, 2, "save_level_arcade.dat"},
        FileNameCase{K::NotSelected, -1, "save_level_arcade.dat"},
        FileNameCase{K::TutorialArcade, -1, "save_level_arcade.dat"},
        // A logic tutorial names pack 1's file, but never reads, writes or deletes it.
        FileNameCase{K::TutorialLogic, -1, "save_level_logic_1.dat"}));

// ---- the manager each kind makes when the play scene starts ----

struct ManagerCase {
    K kind;
    bool logicManager;  // else the arcade's
};

class ManagerPerKind : public leveltest::LevelSceneFixture,
                       public ::testing::WithParamInterface<ManagerCase> {};

TEST_P(ManagerPerKind, TheSessionStartMakesTheManagerOfItsKind) {
    // Kind and pack must be set before the scene loads, since the session picks its manager while
    // starting.
    CurrentLevelInfo::Global().m_GlobalAskTypeLevel = GetParam().kind;
    CurrentLevelInfo::Global().m_iGlobalNumLevel = 1;
    LoadPlayScene();
    // At most one of the two casts succeeds, and the other pointer stays null; the checks below
    // rely on that.
    auto* logic = dynamic_cast<LevelManagerLogic*>(gm().m_GlobalLevelManager);
    auto* arcade = dynamic_cast<LevelManagerArcade*>(gm().m_GlobalLevelManager);
    EXPECT_EQ(logic != nullptr, GetParam().logicManager);
    EXPECT_EQ(arcade != nullptr, !GetParam().logicManager);
    // The manager must sit on the session's own object. For the type that was not made, the lookup
    // must give null like the cast above, which rules out a second manager beside the first.
    EXPECT_EQ(gm().gameObject().GetComponent<LevelManagerLogic>(), logic);
    EXPECT_EQ(gm().gameObject().GetComponent<LevelManagerArcade>(), arcade);
    // Level() is asked of the concrete manager, whichever of the two was found.
    const ILevel* driver = logic ? logic->Level() : arcade ? arcade->Level() : nullptr;
    EXPECT_NE(driver, nullptr) << "every kind has its driver";
}

// The flags repeat the "logic" column of kModes: the logic tutorials share the logic manager, and
// NotSelected goes to the arcade one.
INSTANTIATE_TEST_SUITE_P(Kinds, ManagerPerKind,
                         ::testing::Values(ManagerCase{K::NotSelected, false},
                                           ManagerCase{K::TutorialLogic, true},
                                           ManagerCase{K::TutorialArcade, false},
                                           ManagerCase{K::TutorialLogicAfterArcade, true},
                                           ManagerCase{K::TutorialArcadeAfterLogic, false},
                                           ManagerCase{K::LevelArcade, false},
                                           ManagerCase{K::LevelLogic, true}));

TEST(LevelModes, ALogicManagerNeedsTheCargoPool) {
    // A bare scene holding just the session object, so there is no pool for CreateManager to find.
    ek::Scene scene("no pool");
    auto& gm = scene.CreateObject("GameManager").AddComponent<GameManagerScript>();
    EXPECT_EQ(LevelModes::For(K::LevelLogic).CreateManager(gm), nullptr);
    // The refusal must come before the component is added; otherwise a manager that never got a
    // pool would stay on the session object.
    EXPECT_EQ(gm.gameObject().GetComponent<LevelManagerLogic>(), nullptr);
}

// ---- the seam: the session and the snapshot ask about the kind in play ----

class LevelModeSeam : public ::testing::Test {
  protected:
    // The kinds are bound once for the whole test run, and one test below removes that binding.
    // Without binding again, the tests after it would find no current level mode.
    void TearDown() override {
        LevelModes::Bind();
        RunState::Get().Reset();
    }
    // Each test makes this its save folder, so that the files found in it are its own.
    ek::test::TempDir dir_;
};

TEST_F(LevelModeSeam, AsksAfreshWhenTheKindChanges) {
    GameMoney::SetSaveFolder(dir_.Path());
    // The kind changes with no new binding in between, so Current() has to read the global record
    // on every call instead of keeping an earlier answer.
    for (K kind : {K::LevelLogic, K::TutorialArcade, K::LevelArcade}) {
        CurrentLevelInfo::Global().m_GlobalAskTypeLevel = kind;
        EXPECT_EQ(ILevelMode::Current(), &LevelModes::For(kind));
    }
    CurrentLevelInfo::Global().m_GlobalAskTypeLevel = K::LevelLogic;
    CurrentLevelInfo::Global().m_iGlobalNumLevel = 2;
    // The snapshot code follows the same record through its own binding: pack 2 gives the pack 2
    // file inside the save folder.
    EXPECT_EQ(LevelSerializer::GetDestination(), dir_.Path() / "save_level_logic_2.dat");
}

TEST_F(LevelModeSeam, UnboundTheSessionPlaysNoLevelAndNoSnapshotIsTouched) {
    GameMoney::SetSaveFolder(dir_.Path());
    // An empty function removes a binding. The level mode and the snapshot slot are bound
    // separately, so both have to be cleared.
    ILevelMode::BindCurrent({});
    LevelSerializer::BindSnapshotSlot({});
    EXPECT_EQ(ILevelMode::Current(), nullptr);
    EXPECT_TRUE(LevelSerializer::GetDestination().empty());
    ek::Scene scene("unbound");
    auto& gm = scene.CreateObject("gm").AddComponent<GameManagerScript>();
    // Real fields are supplied, so a refusal to serialize comes from the missing slot and not from
    // a missing storage or ship.
    gm.m_Storage = &scene.CreateObject("storage").AddComponent<CustomField>();
    gm.m_Ship = &scene.CreateObject("ship").AddComponent<CustomField>();
    EXPECT_FALSE(LevelSerializer::Serialize(gm.m_Storage.Get(), gm.m_Ship.Get()));
    EXPECT_FALSE(LevelSerializer::UnSerialize());
    // Removing reports success when there is nothing to remove, unlike writing and reading, which
    // report failure.
    EXPECT_TRUE(LevelSerializer::RemoveLevelSave());
    EXPECT_TRUE(dir_.Names().empty());
}

TEST_F(LevelModeSeam, ATutorialLeavesThePackSnapshotItNamesAlone) {
    GameMoney::SetSaveFolder(dir_.Path());
    CurrentLevelInfo::Global().m_GlobalAskTypeLevel = K::LevelLogic;
    CurrentLevelInfo::Global().m_iGlobalNumLevel = 1;
    ek::Scene scene("pack 1");
    auto& storage = scene.CreateObject("storage").AddComponent<CustomField>();
    auto& ship = scene.CreateObject("ship").AddComponent<CustomField>();
    // Written under LevelLogic, so a real pack 1 file is on disk before the kind changes.
    ASSERT_TRUE(LevelSerializer::Serialize(&storage, &ship));
    const std::filesystem::path packSnapshot = LevelSerializer::GetDestination();

    CurrentLevelInfo::Global().m_GlobalAskTypeLevel = K::TutorialLogic;
    // The path is unchanged, so the refusals that follow cannot be explained by a different file
    // name.
    EXPECT_EQ(LevelSerializer::GetDestination(), packSnapshot);
    // False although the file is there: the answer depends on whether the kind keeps snapshots,
    // not just on the disk.
    EXPECT_FALSE(LevelSerializer::IsExist());
    EXPECT_FALSE(LevelSerializer::UnSerialize());
    EXPECT_FALSE(LevelSerializer::Serialize(&storage, &ship));
    // Returns true here without deleting, so the return value alone does not prove that a file is
    // gone; the next line looks at the disk.
    EXPECT_TRUE(LevelSerializer::RemoveLevelSave());
    EXPECT_TRUE(std::filesystem::exists(packSnapshot));
}

}  // namespace
}  // namespace keel
