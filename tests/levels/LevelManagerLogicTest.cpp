// The logic level manager: the order in which it calls its driver, with and without a saved
// snapshot, and which snapshots it restores.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "levels/LevelManagerLogic.h"
#include "levels/LevelTestKit.h"
#include "levels/SnapshotTestKit.h"
#include "platform/ui/UIBuilders.h"
#include "playfield/Grid.h"

namespace keel {
namespace {

using leveltest::FieldRecord;
using sessionkit::Piece;

// Runs LevelManagerLogic with a fake driver and checks what the manager does with it. The fixture
// loads a play scene that has no level; BuildLevel then adds the manager, gives it the driver
// factory and runs Init. Driver and stage-start event append to one shared list, calls_, so a
// single comparison covers the order across both. A snapshot has to be on disk before BuildLevel,
// because Init settles whether the pieces come from it or from the driver's table.
constexpr const char* kSingle = "objects/obj1x1";
constexpr const char* kBar = "objects/obj1";  // three cubes along x

// A driver that writes down every call and plays one fixed stage: a 4 x 4 storage with one
// single at (1, 0, 1) and an empty 3 x 4 ship.
class RecordingLevel : public ILevel {
  public:
    // The list belongs to the fixture and is held by reference, so a test can read and clear it
    // while the manager owns the driver.
    explicit RecordingLevel(std::vector<std::string>& calls) : calls_(calls) {}

    std::map<std::string, int32_t> GetPrePoolInfo() override {
        calls_.push_back("GetPrePoolInfo");
        // Two singles are asked for but the table places one, so exactly one must be left in the
        // pool after the start.
        return {{kSingle, 2}};
    }
    std::vector<OneFieldInfo> GetConfigLevel() override {
        calls_.push_back("GetConfigLevel");
        return {FieldRecord(kStorageFieldId, {4, 7, 4}, {Piece(kSingle, {1, 0, 1})}),
                FieldRecord(kShipFieldId, {3, 7, 4}, {})};
    }
    bool CheckNextStageNeeded(CustomField&) override {
        calls_.push_back("CheckNextStageNeeded");
        return false;
    }
    void Init(GameManagerScript&) override { calls_.push_back("Init"); }
    void ConfigShipAccordingStage(CustomField& ship) override {
        calls_.push_back("ConfigShip");
        // Unlike the storage, the ship gets no minimal point here; the first test expects it at
        // ShipMinimalPointX(3), worked out from this width of 3.
        ship.Init({3, 7, 4}, kDefaultCapacity, 0);
    }
    void ConfigStorageAccordingStage(CustomField& storage, bool withAnimation) override {
        // The flag is part of the recorded text, so the start of a level (false) and the forwarded
        // call (true) can be told apart.
        calls_.push_back(withAnimation ? "ConfigStorage(true)" : "ConfigStorage(false)");
        // The pair -4 and 0 is what the first test expects to find in m_LimitMovingMinimum after
        // Init.
        storage.Init2({4, 7, 4}, -4, 0, kDefaultCapacity, 0);
    }
    void OnEverythingInitedNeedStart() override { calls_.push_back("OnEverythingInitedNeedStart"); }
    ek::IVec2 GetMaximumSizeStorage() override {
        calls_.push_back("GetMaximumSizeStorage");
        return {0, 0};
    }
    // None of the expected lists holds this entry, so a call made during the start would fail the
    // comparison.
    void AppendCargoWhenStorageIsEmpty() override {
        calls_.push_back("AppendCargoWhenStorageIsEmpty");
    }
    void NotifyLevelStart(bool hasSave) override {
        calls_.push_back(hasSave ? "NotifyLevelStart(true)" : "NotifyLevelStart(false)");
    }

  private:
    std::vector<std::string>& calls_;
};

class ManagerFixture : public leveltest::LevelSceneFixture {
  protected:
    // The scene starts without a level; the test then builds one with the recording driver.
    void SetUp() override {
        LevelSceneFixture::SetUp();
        // LoadPlayScene asks for the options again, so setting this after the base SetUp still
        // reaches the scene.
        withoutLevel_ = true;
        LoadPlayScene();
        AddProgressBarPlace();
        // Kind and pack number select the snapshot file, so they must stand before a test writes a
        // snapshot or builds the level.
        SetKind(CodesOfLevels::LevelLogic);
    }

    // The play HUD keeps no place named for the progress bar; the test gives it one, so that
    // every part the manager hides is there to be seen hidden.
    void AddProgressBarPlace() {
        ek::GameObject& canvas = *engine().scene().Find("Canvas");
        ek::ui::CreateRect(canvas, "ProgressBar", ek::ui::Layout::Centered({10, 10}));
    }

    void SetKind(CodesOfLevels kind) {
        CurrentLevelInfo::Global().m_GlobalAskTypeLevel = kind;
        CurrentLevelInfo::Global().m_iGlobalNumLevel = 1;
    }

    void BuildLevel() {
        manager_ = &gm().gameObject().AddComponent<LevelManagerLogic>();
        // The factory has to be replaced before Init, which is where the manager obtains its
        // driver.
        manager_->m_DriverFactory = [this](const CurrentLevelInfo&) {
            return std::make_unique<RecordingLevel>(calls_);
        };
        gm().m_GlobalLevelManager = manager_;
        // Subscribed before Init because the stage-start event fires during it; a later
        // subscription would miss the "StageStart" entry.
        gm().m_OnStageStartEvent.Subscribe(gm(), [this] { calls_.push_back("StageStart"); });
        manager_->Init(pool(), gm());
    }

    std::vector<std::string> StoragePieces() const {
        std::vector<std::string> out;
        for (const CustomCargo* cargo : play_.storage->m_listCargos) {
            // The column is taken relative to the storage, so the text can be compared with the
            // positions in the records. The second component of the column is z, which makes the
            // single of the table "objects/obj1x1@1,0,1".
            const ek::IVec2 c = play_.storage->FieldColumn(cargo->m_currentPos);
            out.push_back(cargo->m_namePrefab + "@" + std::to_string(c.x) + "," +
                          std::to_string(cargo->m_currentPos.y) + "," + std::to_string(c.y));
        }
        return out;
    }

    LevelManagerLogic* manager_ = nullptr;
    std::vector<std::string> calls_;
};

TEST_F(ManagerFixture, WithoutASnapshotCallsTheDriverInTheOrderDriversRelyOn) {
    BuildLevel();
    // The whole list is compared, so an extra, missing or swapped call fails. Both fields are
    // configured before GetConfigLevel supplies the pieces to put in them.
    EXPECT_EQ(calls_,
              (std::vector<std::string>{"Init", "GetPrePoolInfo", "NotifyLevelStart(false)",
                                        "ConfigStorage(false)", "ConfigShip", "GetConfigLevel",
                                        "StageStart", "OnEverythingInitedNeedStart"}));
    EXPECT_EQ(StoragePieces(), std::vector<std::string>{"objects/obj1x1@1,0,1"});
    // Made up front: the two singles of the pre-pool, one of them now in the storage.
    EXPECT_EQ(pool().m_listOfPoolObject.at(kSingle).size(), 1u);
    // The ship stands at its minimal point, at its own height.
    const ek::Vec3 at = ship().gameObject().LocalPosition();
    EXPECT_EQ(at,
              ek::Vec3(CustomField::ShipMinimalPointX(3), GameManagerScript::spawnPosShip.y, 0));
    EXPECT_EQ(gm().m_LimitMovingMinimum, ek::IVec2(-4, 0));
    // Find is dereferenced at once, so every listed part must exist in the scene, even though it
    // is inactive by now.
    for (const char* part : LevelManagerLogic::kHiddenScreenParts)
        EXPECT_FALSE(engine().scene().Find(part)->ActiveSelf()) << part;

    // Afterwards the manager forwards the session's questions unchanged.
    calls_.clear();
    EXPECT_FALSE(manager_->CheckNextStageNeeded(ship()));
    EXPECT_EQ(manager_->GetMaximumSizeStorage(), ek::IVec2(0, 0));
    // ConfigShip initialises whichever field it is handed, so the second ship is passed and the
    // one in play keeps its state.
    manager_->ConfigShipAccordingStage(*gm().m_Ship2);
    manager_->ConfigStorageAccordingStage(storage(), true);
    EXPECT_EQ(calls_, (std::vector<std::string>{"CheckNextStageNeeded", "GetMaximumSizeStorage",
                                                "ConfigShip", "ConfigStorage(true)"}));
}

TEST_F(ManagerFixture, ASnapshotReplacesTheTableAndGetConfigLevelIsNotCalled) {
    // These positions differ from the table's (1, 0, 1), so the pieces found later show which
    // source was used. The second single rests on the first.
    ASSERT_TRUE(leveltest::WriteSnapshot(
        {FieldRecord(kStorageFieldId, {4, 7, 4},
                     {Piece(kSingle, {3, 0, 3}), Piece(kSingle, {3, 1, 3})}),
         FieldRecord(kShipFieldId, {3, 7, 4}, {Piece(kBar, {0, 0, 0})})}));
    BuildLevel();
    // The same sequence as without a snapshot, except that NotifyLevelStart gets true and
    // GetConfigLevel drops out: seven entries instead of eight.
    EXPECT_EQ(calls_, (std::vector<std::string>{"Init", "GetPrePoolInfo", "NotifyLevelStart(true)",
                                                "ConfigStorage(false)", "ConfigShip", "StageStart",
                                                "OnEverythingInitedNeedStart"}));
    EXPECT_EQ(StoragePieces(),
              (std::vector<std::string>{"objects/obj1x1@3,0,3", "objects/obj1x1@3,1,3"}));
    ASSERT_EQ(ship().m_listCargos.size(), 1u);
    // The restored load weighs on the ship and tilts it (the bar lies off the middle).
    EXPECT_EQ(ship().m_iCurrentWeght, 4);
    EXPECT_FALSE(ship().m_bIsAligned);
}

// Snapshots that must not be restored: the level starts from its table.
struct RefusedSnapshot {
    // Becomes the suffix of the test's name, where GoogleTest accepts no spaces or punctuation
    // such as dashes.
    const char* name;
    // Runs in the test body, after SetUp, so the save folder and the level kind are already in
    // place.
    std::function<void()> write;
};

class RefusedSnapshots : public ManagerFixture,
                         public ::testing::WithParamInterface<RefusedSnapshot> {};

TEST_P(RefusedSnapshots, StartTheLevelFromItsTable) {
    GetParam().write();
    BuildLevel();
    // Stops the test here if the list is too short, since the next line reads its third entry.
    ASSERT_GE(calls_.size(), 3u);
    // Init and GetPrePoolInfo come first, so index 2 is the start notice. It precedes the
    // configuring of the fields, which means the snapshot must be refused before either field is
    // set up.
    EXPECT_EQ(calls_[2], "NotifyLevelStart(false)");
    EXPECT_NE(std::find(calls_.begin(), calls_.end(), "GetConfigLevel"), calls_.end());
    EXPECT_EQ(StoragePieces(), std::vector<std::string>{"objects/obj1x1@1,0,1"});
    EXPECT_TRUE(ship().m_listCargos.empty());
}

std::vector<OneFieldInfo> StorageWith(std::vector<infoOneCargo> pieces) {
    return {FieldRecord(kStorageFieldId, {4, 7, 4}, std::move(pieces)),
            FieldRecord(kShipFieldId, {3, 7, 4}, {})};
}

void Write(std::vector<infoOneCargo> pieces) {
    // A failed ASSERT leaves only this function, not the test that called it; the test is marked
    // failed but runs on.
    ASSERT_TRUE(leveltest::WriteSnapshot(StorageWith(std::move(pieces))));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedSnapshots,
    ::testing::Values(
        RefusedSnapshot{"allFieldsEmpty", [] { Write({}); }},
        RefusedSnapshot{"overlapping",
                        [] {
                            // The bar covers x = 0 to 2 in row z = 0, so the single at x = 2 lands
                            // in its last cube.
                            Write({Piece(kBar, {0, 0, 0}), Piece(kSingle, {2, 0, 0})});
                        }},
        RefusedSnapshot{"outsideTheGrid",
                        [] {
                            // Starting at x = 2 the bar needs x = 2, 3 and 4, but a storage 4 wide
                            // ends at x = 3.
                            Write({Piece(kBar, {2, 0, 0})});
                        }},
        RefusedSnapshot{"floating",
                        [] {
                            // Nothing lies at y = 0 or y = 1 below this piece.
                            Write({Piece(kSingle, {0, 2, 0})});
                        }},
        RefusedSnapshot{"unknownTemplate",
                        [] {
                            Write({Piece("objects/nothing", {0, 0, 0})});
                        }},
        RefusedSnapshot{"notASaveFile",
                        [] {
                            // The stream is a temporary, so the file is closed at the end of this
                            // statement and complete before the level is built.
                            std::ofstream(LevelSerializer::GetDestination(), std::ios::binary)
                                << "this is not a level snapshot";
                        }},
        RefusedSnapshot{"tutorial",
                        [] {
                            // A sound snapshot, written while the kind is still LevelLogic. The
                            // tutorial chosen next names the same pack 1 file, so the refusal
                            // comes from the kind and not from a missing file.
                            Write({Piece(kSingle, {3, 0, 3})});
                            CurrentLevelInfo::Global().m_GlobalAskTypeLevel =
                                CodesOfLevels::TutorialLogicAfterArcade;
                        }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ManagerFixture, ADamagedSnapshotIsKeptAsideAndItsBackupRestored) {
    // Three positions tell the sources apart: (0, 0, 0) is the backup, (2, 0, 2) the newest
    // snapshot and (1, 0, 1) the driver's table.
    Write({Piece(kSingle, {0, 0, 0})});
    Write({Piece(kSingle, {2, 0, 2})});  // the first becomes the backup
    const std::filesystem::path file = LevelSerializer::GetDestination();
    std::string bytes = ek::test::ReadText(file);
    // XOR with a non-zero value always changes the byte, so the file keeps its length but no
    // longer holds what was saved.
    bytes.back() ^= 0x5A;
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

    BuildLevel();
    EXPECT_EQ(calls_[2], "NotifyLevelStart(true)");
    EXPECT_EQ(StoragePieces(), std::vector<std::string>{"objects/obj1x1@0,0,0"});
    // The bad file must survive under a new name. The text after the prefix is left open, so files
    // are counted by prefix and exactly one is expected.
    int damaged = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir_ / "data"))
        if (entry.path().filename().string().starts_with("save_level_logic_1.dat.damaged-"))
            ++damaged;
    EXPECT_EQ(damaged, 1);
}

TEST_F(ManagerFixture, WithoutADriverTheManagerBuildsNothingAndAnswersNo) {
    auto& manager = gm().gameObject().AddComponent<LevelManagerLogic>();
    // BuildLevel is bypassed because it would install the recording driver; this factory yields an
    // empty pointer instead.
    manager.m_DriverFactory = [](const CurrentLevelInfo&) { return nullptr; };
    manager.Init(pool(), gm());
    EXPECT_EQ(manager.Level(), nullptr);
    EXPECT_FALSE(manager.CheckNextStageNeeded(ship()));
    // With no driver to ask, the manager must answer from its own defaults instead of forwarding
    // the call.
    EXPECT_TRUE(manager.GetConfigLevel().empty());
    EXPECT_TRUE(storage().m_listCargos.empty());
}

}  // namespace
}  // namespace keel
