// The level snapshot: a file per level kind, its records and their byte form, the payloads
// it refuses, and a level in progress saved on quitting and restored at the next start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <tuple>
#include <utility>

#include "levels/LevelTestKit.h"
#include "levels/SnapshotTestKit.h"
#include "levels/data/LogicLevels.h"
#include "persistence/GameMoney.h"
#include "persistence/LevelSerializer.h"
#include "persistence/PersistenceTestKit.h"
#include "platform/core/TempDir.h"
#include "playfield/Grid.h"
#include "run/CurrentLevelInfo.h"
#include "support/GameHarness.h"

namespace keel {
namespace {

using Serial = LevelSerializer::Serial;
using leveltest::FieldRecord;
using sessionkit::Piece;

// ---- files ----

class SnapshotFiles : public ::testing::Test {
  protected:
    // The serializer picks its file from this global record, so Play has to come before any call
    // that reads, writes or removes a snapshot. Logic pack 2 gives save_level_logic_2.dat; the
    // arcade has a single file and is given pack -1.
    static void Play(CodesOfLevels kind, int32_t pack) {
        CurrentLevelInfo::Global().m_GlobalAskTypeLevel = kind;
        CurrentLevelInfo::Global().m_iGlobalNumLevel = pack;
    }
    static std::vector<OneFieldInfo> OnePiece() {
        return {FieldRecord(kStorageFieldId, {4, 7, 4}, {Piece("objects/obj1x1", {1, 0, 2})}),
                FieldRecord(kShipFieldId, {3, 7, 4}, {})};
    }
    // dir_ refers into harness_, so the declaration order has to stay.
    testsupport::GameHarness harness_{""};
    const ek::test::TempDir& dir_ = harness_.Dir();
};

TEST_F(SnapshotFiles, EachLevelKindHasItsOwnFile) {
    Play(CodesOfLevels::LevelLogic, 2);
    EXPECT_FALSE(LevelSerializer::IsExist());
    EXPECT_FALSE(LevelSerializer::UnSerialize());
    ASSERT_TRUE(leveltest::WriteSnapshot(OnePiece()));
    ASSERT_TRUE(leveltest::WriteSnapshot(OnePiece()));  // keeps a backup
    EXPECT_TRUE(LevelSerializer::IsExist());
    EXPECT_TRUE(dir_.Names().contains("save_level_logic_2.dat.bak"));

    // The file of pack 2 is still there, so these checks show that neither another pack nor the
    // arcade sees it.
    Play(CodesOfLevels::LevelLogic, 1);
    EXPECT_FALSE(LevelSerializer::IsExist());
    EXPECT_TRUE(LevelSerializer::RemoveLevelSave());  // nothing there: not an error
    Play(CodesOfLevels::LevelArcade, -1);
    EXPECT_FALSE(LevelSerializer::IsExist());

    Play(CodesOfLevels::LevelLogic, 2);
    const std::optional<Serial> read = LevelSerializer::UnSerialize();
    ASSERT_TRUE(read);
    // Compares with records built afresh, which also covers the conversion back from the serial
    // form.
    EXPECT_EQ(read->GetFullStageConfig(), OnePiece());
    EXPECT_TRUE(LevelSerializer::RemoveLevelSave());
    EXPECT_TRUE(dir_.Names().empty());  // the backup went too
}

TEST_F(SnapshotFiles, AnEmptyFileIsNoSnapshot) {
    Play(CodesOfLevels::LevelArcade, -1);
    // An empty file counts as absent, not as damaged: a damaged one would be renamed, as the next
    // test shows.
    dir_.Write("save_level_arcade.dat", "");
    EXPECT_FALSE(LevelSerializer::IsExist());
    EXPECT_FALSE(LevelSerializer::UnSerialize());
    EXPECT_EQ(dir_.Names(), std::set<std::string>{"save_level_arcade.dat"});  // left alone
}

TEST_F(SnapshotFiles, ADamagedFileIsKeptAsideAndThereIsNoSnapshotWithoutABackup) {
    Play(CodesOfLevels::LevelLogic, 1);
    // Written once, so there is no backup to fall back on.
    ASSERT_TRUE(leveltest::WriteSnapshot(OnePiece()));
    std::string bytes = ek::test::ReadText(LevelSerializer::GetDestination());
    bytes.resize(bytes.size() - 3);  // cut short
    dir_.Write("save_level_logic_1.dat", bytes);
    EXPECT_FALSE(LevelSerializer::UnSerialize());
    // The one file left is the renamed original: its bytes are kept, and the name the game reads
    // from is free again.
    ASSERT_EQ(dir_.Names().size(), 1u);
    EXPECT_TRUE(dir_.Names().begin()->starts_with("save_level_logic_1.dat.damaged-"));
}

TEST_F(SnapshotFiles, TutorialsAreNeverSaved) {
    Play(CodesOfLevels::TutorialLogic, 1);
    ek::Scene scene("tutorial");
    const auto& storage = scene.CreateObject("storage").AddComponent<CustomField>();
    const auto& ship = scene.CreateObject("ship").AddComponent<CustomField>();
    EXPECT_FALSE(LevelSerializer::Serialize(&storage, &ship));
    EXPECT_TRUE(dir_.Names().empty());
    // The same two fields are saved once the level kind changes, so the refusal above was due to
    // the tutorial and not to the fields.
    Play(CodesOfLevels::LevelLogic, 1);
    EXPECT_TRUE(LevelSerializer::Serialize(&storage, &ship));
    EXPECT_TRUE(LevelSerializer::IsExist());
}

TEST_F(SnapshotFiles, AMissingFieldWritesNothing) {
    Play(CodesOfLevels::LevelLogic, 1);
    ek::Scene scene("level");
    const auto& storage = scene.CreateObject("storage").AddComponent<CustomField>();
    const persistence_test::LogCapture log;
    // Either pointer may be the missing one. Both calls return false, write no file and log one
    // error each.
    EXPECT_FALSE(LevelSerializer::Serialize(&storage, nullptr));
    EXPECT_FALSE(LevelSerializer::Serialize(nullptr, &storage));
    EXPECT_TRUE(dir_.Names().empty());
    EXPECT_EQ(log.Errors().size(), 2u);
}

// ---- records and bytes ----

Serial SampleSerial() {
    // The axes are swapped in a circle, which is a proper turn whose matrix differs from its
    // transpose. Mixing up rows and columns on the way would therefore show.
    const ek::Mat4 turned = RotationFromAxes({0, 1, 0}, {0, 0, 1}, {1, 0, 0});
    // Has a turn, a text and numbers that differ from one another, so that a dropped or swapped
    // member changes the record.
    infoOneCargo crate("objects/objPWithSings", {3, 1, 2}, turned, "fragile", 9, 2, 750);
    OneFieldInfo storage =
        FieldRecord(kStorageFieldId, {5, 7, 5}, {crate, Piece("objects/obj1", {0, 0, 0})});
    OneFieldInfo ship = FieldRecord(kShipFieldId, {4, 7, 6}, {Piece("objects/obj1x1", {1, 0, 1})});
    ship.m_iMaxCapacity = 72;
    ship.m_iMaxHeight = 3;
    ship.m_iPrice = 1200;
    return leveltest::SerialOf({storage, ship});
}

TEST(SnapshotRecords, SurviveTheirByteFormUnchanged) {
    const Serial serial = SampleSerial();
    // Encoding and decoding have to go through the members in the same order, since the bytes
    // carry no names.
    const Serial back = LevelSerializer::Decode(LevelSerializer::Encode(serial));
    EXPECT_EQ(back, serial);
    const std::vector<OneFieldInfo> fields = back.GetFullStageConfig();
    ASSERT_EQ(fields.size(), 2u);
    // Spelled out again instead of taken from the serial: the comparison above would not notice a
    // member lost before encoding.
    EXPECT_EQ(
        fields[0].listOfCargos[0],
        infoOneCargo("objects/objPWithSings", {3, 1, 2},
                     RotationFromAxes({0, 1, 0}, {0, 0, 1}, {1, 0, 0}), "fragile", 9, 2, 750));
    EXPECT_EQ(fields[1].m_iMaxCapacity, 72);
    EXPECT_EQ(fields[1].m_iMaxHeight, 3);
    EXPECT_EQ(fields[1].m_iPrice, 1200);
    EXPECT_EQ(fields[1].fieldSize, ek::IVec3(4, 7, 6));
    // New vectors are all zeros.
    EXPECT_EQ(LevelSerializer::Vector3IntSerial().Get(), ek::IVec3(0));
    EXPECT_EQ(LevelSerializer::Vector4Serial().Get(), ek::Vec4(0.0f));
}

TEST(SnapshotRecords, TheMovesToTakeBackTravelWithTheLevelTheyWereMadeOn) {
    // Starts from a sample without origin or steps and adds both, as a level in progress would
    // have them.
    Serial serial = SampleSerial();
    serial.m_Origin =
        LevelSerializer::SnapshotOrigin{static_cast<int32_t>(CodesOfLevels::LevelLogic), 1, 3};
    // One step with two fields and one with none, so that lists of different length are nested,
    // the empty one included.
    serial.m_UndoSteps = {SampleSerial().fieldInfo, leveltest::SerialOf({}).fieldInfo};
    EXPECT_EQ(LevelSerializer::Decode(LevelSerializer::Encode(serial)), serial);

    // A snapshot of version 2 had its level but no moves after it; it still loads.
    serial.m_UndoSteps.clear();
    // With no steps, the encoding ends in a four-byte count of zero. Cutting it off leaves exactly
    // what version 2 wrote.
    std::string second = LevelSerializer::Encode(serial);
    second.resize(second.size() - sizeof(uint32_t));  // the count of moves
    // The version tells the decoder where to stop. Read as the current version, these bytes would
    // lack the count.
    const Serial read = LevelSerializer::Decode(second, 2);
    EXPECT_EQ(read, serial);
    EXPECT_TRUE(read.m_UndoSteps.empty());
}

// Payloads that are not a snapshot the game could have written.
struct BadPayload {
    const char* name;
    // A function, not a string, so that the payload is built when its test runs and not while the
    // cases are registered.
    std::function<std::string()> bytes;
};

class RefusedPayloads : public ::testing::TestWithParam<BadPayload> {};

// Accepts any exception type: callers may rely on a throw, not on a particular class.
TEST_P(RefusedPayloads, DoNotDecode) {
    EXPECT_ANY_THROW(LevelSerializer::Decode(GetParam().bytes()));
}

// Encode writes impossible values without complaint, which makes it usable here. The sample is
// valid and gets a single change, so that change is what the decoder has to refuse.
std::string EncodeChanged(const std::function<void(Serial&)>& change) {
    Serial serial = SampleSerial();
    change(serial);
    return LevelSerializer::Encode(serial);
}

// The byte form of a snapshot with one empty storage record, with its piece count replaced.
std::string WithPieceCount(uint32_t count) {
    // A single default record keeps the piece count at a fixed place: 1 + 4 + 4 = byte 9.
    Serial serial;
    serial.fieldInfo.push_back(LevelSerializer::FieldInfo());
    std::string bytes = LevelSerializer::Encode(serial);
    // endianness mark (1), field count (4), m_ID (4), then the piece count
    std::memcpy(bytes.data() + 9, &count, sizeof count);
    // No piece data follows to match the new count. The decoder must turn down a huge count before
    // it reserves memory for that many pieces.
    return bytes;
}

// In the sample, field 0 is the storage with two pieces and field 1 is the ship with one. The
// cases go from the raw bytes over counts and field records to grid sizes, turns, positions and
// names. The case names become test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedPayloads,
    ::testing::Values(
        BadPayload{"empty", [] { return std::string(); }},
        BadPayload{"truncated",
                   [] { return LevelSerializer::Encode(SampleSerial()).substr(0, 40); }},
        BadPayload{"trailingBytes", [] { return LevelSerializer::Encode(SampleSerial()) + "x"; }},
        BadPayload{"hugePieceCount", [] { return WithPieceCount(0xFFFFFFF0u); }},
        BadPayload{"tooManyPieces",
                   [] { return WithPieceCount(LevelSerializer::kMaxPiecesPerField + 1); }},
        BadPayload{
            "threeFields",
            [] { return EncodeChanged([](Serial& s) { s.fieldInfo.push_back(s.fieldInfo[0]); }); }},
        BadPayload{
            "sameFieldTwice",
            [] { return EncodeChanged([](Serial& s) { s.fieldInfo[1] = s.fieldInfo[0]; }); }},
        BadPayload{"unknownField",
                   [] { return EncodeChanged([](Serial& s) { s.fieldInfo[0].m_ID = 7; }); }},
        BadPayload{"storageMarkedAsShip",
                   [] { return EncodeChanged([](Serial& s) { s.fieldInfo[0].m_isShip = true; }); }},
        BadPayload{
            "hugeGrid",
            [] { return EncodeChanged([](Serial& s) { s.fieldInfo[0].m_GridSize.x = 100000; }); }},
        BadPayload{
            "negativeGrid",
            [] { return EncodeChanged([](Serial& s) { s.fieldInfo[1].m_GridSize.z = -1; }); }},
        BadPayload{"notATurn",
                   [] {
                       // This entry is 0 in the turned crate. With 0.7 beside the 1, the axis has
                       // a length of about 1.22 and is no longer part of a rotation.
                       return EncodeChanged([](Serial& s) {
                           s.fieldInfo[0].m_listCargos[0].m_CurrentStateMatrix[0].x = 0.7f;
                       });
                   }},
        BadPayload{"mirrored",
                   [] {
                       // On a piece that is not turned, this flips one axis: lengths and right
                       // angles still hold, but the determinant becomes -1. A check of lengths and
                       // angles alone would let it through.
                       return EncodeChanged([](Serial& s) {
                           s.fieldInfo[0].m_listCargos[1].m_CurrentStateMatrix[0].x = -1.0f;
                       });
                   }},
        BadPayload{"notANumber",
                   [] {
                       // NaN compares false with everything, so a test of the form "differs by
                       // more than the tolerance" does not catch it.
                       return EncodeChanged([](Serial& s) {
                           s.fieldInfo[1].m_listCargos[0].m_CurrentStateMatrix[2].z = NAN;
                       });
                   }},
        // Beyond any grid: finding its cubes would overflow.
        BadPayload{"farPiece",
                   [] {
                       return EncodeChanged([](Serial& s) {
                           s.fieldInfo[0].m_listCargos[1].m_currentPos.x = INT32_MIN;
                       });
                   }},
        BadPayload{"longName",
                   [] {
                       // The name's length matches its bytes, so nothing but a limit on the length
                       // can refuse it.
                       return EncodeChanged([](Serial& s) {
                           s.fieldInfo[0].m_listCargos[0].m_namePrefab = std::string(1000, 'o');
                       });
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- a level in progress ----

class SnapshotOfPlay : public leveltest::LevelSceneFixture {
  protected:
    // The index counts the pieces now listed in the storage, so it shifts when an earlier piece
    // leaves. Time has to pass after the selection: the piece rises over several frames, and
    // moving it is meant to start once it has stopped.
    CustomCargo& LiftFromStorage(size_t index) {
        CustomCargo& cargo = *storage().m_listCargos.at(index);
        cargo.SelectObject(gm().GetMaxHeight());
        RunSeconds(1.1);
        EXPECT_FALSE(cargo.m_isMooving);
        return cargo;
    }
};

TEST_F(SnapshotOfPlay, APieceInFlightIsSavedWhereItWasPickedUp) {
    PlayLogicPack(1, 1);  // four bars in a 4 x 4 storage, a 3 x 4 ship
    ASSERT_EQ(storage().m_listCargos.size(), 4u);
    // Moves use scene coordinates, snapshots use columns of the field. The ship's smallest x links
    // the two: scene column shipX is column 0 of the ship.
    const int32_t shipX = ship().m_PosOfMinimalPoint.x;

    // The bar lying at (1, 0, 1) goes onto the ship, along its width at z = 3.
    CustomCargo& laid = LiftFromStorage(2);
    gm().MoveSelectedCargo({shipX, laid.m_heightOfLoad, 3});
    // Checked before laying down, so that a position that does not fit fails here and not as a
    // puzzling result later.
    ASSERT_TRUE(laid.m_LayDownAvailable);
    gm().LayDownCargo();
    // Lets the piece sink and settle, after which it belongs to the ship's list.
    RunSeconds(1.5);
    ASSERT_TRUE(laid.m_LayDown);
    ASSERT_EQ(ship().m_listCargos.size(), 1u);

    // The standing bar at (1, 0, 0) is held over the ship, turned, when the game quits.
    CustomCargo& held = LiftFromStorage(0);
    // Copied before the rotation below changes the piece's own matrix.
    const ek::Mat4 startState = held.m_CurrentState;
    gm().MoveSelectedCargo({shipX + 1, held.m_heightOfLoad, 1});
    gm().RotateSelectedCargoClockwise();
    RunSeconds(0.6);
    // The held piece already counts the ship as its parent, so the snapshot cannot go by the
    // parent when it decides where the piece belongs.
    ASSERT_EQ(held.m_ParentField.Get(), &ship());

    const Serial snapshot = LevelSerializer::MakeSerial(storage(), ship());
    ASSERT_EQ(snapshot.fieldInfo.size(), 2u);
    const std::vector<OneFieldInfo> fields = snapshot.GetFullStageConfig();
    // Four pieces less the one laid down are three, the held one among them. It comes last in the
    // list, with the place and turn it had before it was lifted.
    ASSERT_EQ(fields[0].listOfCargos.size(), 3u);
    EXPECT_EQ(fields[0].listOfCargos.back(),
              infoOneCargo("objects/obj1", {1, 0, 0}, startState, "", 4, 0, 300));
    ASSERT_EQ(fields[1].listOfCargos.size(), 1u);
    // Laid at scene column shipX and z = 3, saved as column (0, 3) of the ship at height 0.
    EXPECT_EQ(fields[1].listOfCargos[0].currentPos, ek::IVec3(0, 0, 3));
    EXPECT_EQ(fields[1].m_iMaxCapacity, 36);

    QuitAndRestart();
    ASSERT_EQ(storage().m_listCargos.size(), 3u);
    const CustomCargo& back = *storage().m_listCargos.back();
    // Restored positions are in the scene again, so FieldColumn converts them back before
    // comparing.
    EXPECT_EQ(storage().FieldColumn(back.m_currentPos), ek::IVec2(1, 0));
    EXPECT_TRUE(CustomCargo::Matrix4x4NearEqual(back.m_CurrentState, startState));
    ASSERT_EQ(ship().m_listCargos.size(), 1u);
    EXPECT_EQ(ship().FieldColumn(ship().m_listCargos[0]->m_currentPos), ek::IVec2(0, 3));
    // The weight has to be built up again from the restored pieces; the held one is back in the
    // storage and does not count.
    EXPECT_EQ(ship().m_iCurrentWeght, 4);
    EXPECT_EQ(GameMoney::GetInstance().GetLevelNum(1), 1);
}

// The progress went back (its file was lost): the snapshot of the later level must not be put
// onto the earlier level's fields, which it does not fit.
TEST_F(SnapshotOfPlay, ASnapshotIsRestoredOnlyOntoTheLevelItWasTakenOn) {
    PlayLogicPack(1, 1);
    const persistence_test::LogCapture log;
    // The function runs between quitting and the next start: the snapshot of level 1 is already on
    // disk, and the progress is set to level 0 before the game reads it.
    QuitAndRestart([] {
        ASSERT_TRUE(LevelSerializer::IsExist());
        GameMoney::GetInstance().SetLevelNum(1, 0);
    });

    // The expected fields come from the level data, so the start has to build level 0 as new and
    // not take pieces or size from the snapshot.
    const std::vector<OneFieldInfo>& level0 = LogicLevelsOfPack(1).at(0);
    EXPECT_EQ(storage().m_listCargos.size(), level0.at(0).listOfCargos.size());
    EXPECT_EQ(storage().m_GridSize, level0.at(0).fieldSize);
    std::vector<std::string> aside;
    // The snapshot is renamed, not deleted, so the player's work on the later level is still in
    // the folder.
    for (const auto& entry : std::filesystem::directory_iterator(dir_ / "data")) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("save_level_logic_1.dat.other-level-")) aside.push_back(name);
    }
    EXPECT_EQ(aside.size(), 1u);
    const std::vector<std::string> errors = log.Errors();
    // Searches the captured lines for the level number, since other errors may be logged too.
    EXPECT_TRUE(std::ranges::any_of(errors, [](const std::string& error) {
        return error.find("taken on level 1") != std::string::npos;
    }));
}

// Snapshots written before they recorded their level (format version 1) still load.
TEST_F(SnapshotFiles, AFirstVersionSnapshotWithoutItsLevelStillLoads) {
    Play(CodesOfLevels::LevelLogic, 1);
    // The sample has no level recorded, so the flag is the last byte and removing one byte is
    // enough. The envelope below is marked version 1, which tells the decoder not to expect the
    // flag.
    std::string fieldsOnly = LevelSerializer::Encode(leveltest::SerialOf(OnePiece()));
    fieldsOnly.pop_back();  // version 1 ends after the fields: no "level recorded" flag
    dir_.Write("save_level_logic_1.dat",
               SaveEnvelope::Encode(SaveKind::kLevelSnapshot, 1, fieldsOnly));
    const std::optional<Serial> read = LevelSerializer::UnSerialize();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetFullStageConfig(), OnePiece());
    // An empty origin means "level not known", which is different from a level that does not
    // match.
    EXPECT_FALSE(read->m_Origin);
}

TEST_F(SnapshotOfPlay, UndoTakesPiecesBackToWhereTheyWereLiftedAlsoAfterQuitting) {
    PlayLogicPack(1, 1);
    // Taken before any move, as the state that the undo steps have to reach again.
    const Serial start = LevelSerializer::MakeSerial(storage(), ship());
    const int32_t shipX = ship().m_PosOfMinimalPoint.x;
    // The bar at (1, 0, 1) along the deck's width at z = 3, the standing bar at (1, 0, 0) beside.
    for (const auto& [index, column] : {std::pair<size_t, ek::IVec2>{2, {shipX, 3}},
                                        std::pair<size_t, ek::IVec2>{0, {shipX + 1, 1}}}) {
        // Index 2 goes first, so index 0 still means the same bar in the second round.
        CustomCargo& laid = LiftFromStorage(index);
        gm().MoveSelectedCargo({column.x, laid.m_heightOfLoad, column.y});
        ASSERT_TRUE(laid.m_LayDownAvailable);
        gm().LayDownCargo();
        RunSeconds(1.5);
    }
    ASSERT_EQ(ship().m_listCargos.size(), 2u);
    QuitAndRestart();
    // Two pieces were laid and the game was restarted, so both steps have to come from the
    // snapshot.
    ASSERT_EQ(gm().m_MoveHistory.Steps().size(), 2u);

    // A piece in hand goes back too; then the second piece laid, then the first.
    LiftFromStorage(0);
    // One call does two things: it puts the lifted piece back and takes the second bar off the
    // ship, so the ship goes from 2 pieces to 1.
    EXPECT_TRUE(gm().UndoLastPut());
    EXPECT_EQ(gm().GetSelectedCargo(), nullptr);
    EXPECT_EQ(ship().m_listCargos.size(), 1u);
    EXPECT_TRUE(gm().UndoLastPut());
    EXPECT_TRUE(ship().m_listCargos.empty());
    // Taking pieces back has to lower the ship's weight as well, not just empty its list.
    EXPECT_EQ(ship().m_iCurrentWeght, 0);
    // Pieces that return join the list in a different order from the start. Sorting by position
    // makes the comparison independent of that order; it works on a copy because the fields are
    // passed by value.
    const auto sorted = [](std::vector<OneFieldInfo> fields) {
        for (OneFieldInfo& f : fields)
            std::sort(f.listOfCargos.begin(), f.listOfCargos.end(),
                      [](const infoOneCargo& a, const infoOneCargo& b) {
                          return std::tie(a.currentPos.x, a.currentPos.y, a.currentPos.z) <
                                 std::tie(b.currentPos.x, b.currentPos.y, b.currentPos.z);
                      });
        return fields;
    };
    EXPECT_EQ(sorted(LevelSerializer::MakeSerial(storage(), ship()).GetFullStageConfig()),
              sorted(start.GetFullStageConfig()));
    // With the history empty, undo reports false and must not touch the fields.
    EXPECT_FALSE(gm().UndoLastPut());  // nothing more to take back
}

TEST_F(SnapshotOfPlay, QuittingWithoutALevelWritesNoSnapshot) {
    // Set before the scene is loaded, since the loading is what it affects.
    withoutLevel_ = true;
    LoadPlayScene();
    QuitAndRestart();
    // Together with the loop, which throws if the data folder does not exist, this keeps the test
    // from passing just because nothing was there to look at.
    EXPECT_FALSE(dir_.Names().empty());
    for (const auto& entry : std::filesystem::directory_iterator(dir_ / "data"))
        EXPECT_FALSE(entry.path().filename().string().starts_with("save_level_")) << entry.path();
}

}  // namespace
}  // namespace keel
