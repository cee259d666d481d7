/*
 * Turns the storage and ship fields with their pieces into a snapshot record, and a stored
 * snapshot back into field descriptions. Writing goes from MakeSerial through Encode into the save
 * envelope; reading hands the payload and its version to Decode, which picks the matching layout.
 * The load() methods check ids, turns, cells and grid sizes while they read, so damaged values are
 * refused before a field is built from them. Each save() and load() pair must keep the same order,
 * and moves to take back are stored only together with an origin.
 */
#include "persistence/LevelSerializer.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "persistence/RecordFields.h"
#include "persistence/SaveRecord.h"
#include "playfield/CustomCargo.h"
#include "playfield/CustomField.h"
#include "playfield/Grid.h"

namespace keel {
namespace {

using Serial = LevelSerializer::Serial;
using FieldInfo = LevelSerializer::FieldInfo;
using CargoInfo = LevelSerializer::CargoInfo;

// Lists and texts carry their length in 32 bits.
using Length = uint32_t;

// One of the 24 turns that map the axes onto the axes: anything else cannot come from play.
bool IsAxisRotation(const std::array<LevelSerializer::Vector4Serial, 4>& columns) {
    // Collects the rounded entries, so that the determinant at the end is computed from exact 0, 1
    // and -1 and can be compared with ==.
    glm::mat3 exact(0.0f);
    for (int c = 0; c < 3; ++c) {
        const ek::Vec4 column = columns[static_cast<size_t>(c)].Get();
        if (std::abs(column.w) > kOrientationTolerance) return false;
        int nonZero = 0;
        for (int r = 0; r < 3; ++r) {
            const float value = column[r];
            // NaN has to be caught here: comparisons with it are false, so the tolerance test
            // below would let it pass.
            if (!std::isfinite(value)) return false;
            const float whole = std::round(value);
            // Refuses values between whole numbers as well as whole ones that are too large: 2.0
            // has no rounding error but would stretch the piece.
            if (std::abs(value - whole) > kOrientationTolerance || std::abs(whole) > 1.0f)
                return false;
            if (whole != 0.0f) ++nonZero;
            exact[c][r] = whole;
        }
        // Each axis must land on exactly one axis. A column such as (1, 1, 0) has two entries and
        // fails, and so does a column of zeros.
        if (nonZero != 1) return false;
    }
    // The last column has to be (0, 0, 0, 1): the matrix holds only a turn, and the piece's place
    // is kept in m_currentPos.
    const ek::Vec4 last = columns[3].Get();
    const bool lastIsUnit = std::abs(last.x) <= kOrientationTolerance &&
                            std::abs(last.y) <= kOrientationTolerance &&
                            std::abs(last.z) <= kOrientationTolerance &&
                            std::abs(last.w - 1.0f) <= kOrientationTolerance;
    // The column test still allows two axes landing on the same one, which gives determinant 0,
    // and mirror images, which give -1. Only true turns give 1.
    return lastIsUnit && glm::determinant(exact) == 1.0f;
}

// Within reach of the largest grid: any cube of the piece then lies near it, and working out
// where its cubes are cannot overflow.
bool CellIsWithinReach(const LevelSerializer::Vector3IntSerial& cell) {
    // Negative cells are accepted down to the same distance, so this is a bound on the numbers and
    // not a test that the piece lies inside its grid.
    const auto inReach = [](int32_t v) {
        return v >= -LevelSerializer::kMaxGridSide && v <= LevelSerializer::kMaxGridSide;
    };
    return inReach(cell.x) && inReach(cell.y) && inReach(cell.z);
}

bool GridSizeIsValid(const LevelSerializer::Vector3IntSerial& size) {
    // A side of 0 is accepted, and so is kMaxGridSide itself.
    const auto inRange = [](int32_t v) { return v >= 0 && v <= LevelSerializer::kMaxGridSide; };
    return inRange(size.x) && inRange(size.y) && inRange(size.z);
}

FieldInfo FieldRecordOf(const CustomField& field, int32_t id) {
    FieldInfo info;
    info.m_ID = id;
    // The kind is derived from the id and not from the field's own mark, so the two agree as
    // FieldInfo::load demands. The piece list stays empty here; MakeSerial fills it.
    info.m_isShip = id == kShipFieldId;
    info.m_GridSize = LevelSerializer::Vector3IntSerial(field.m_GridSize);
    info.m_iMaxCapacity = field.m_iMaxCapacity;
    info.m_iMaxHeight = field.m_iMaxHeight;
    info.m_iPrice = field.m_iPrice;
    return info;
}

}  // namespace

// ---- the records ----

CargoInfo CargoInfo::From(const infoOneCargo& record) {
    // Copies the values out of the live record, the matrix column by column. GetCargoInfo is the
    // reverse, so a new piece property has to be added in both, and in save() and load().
    CargoInfo info;
    for (int c = 0; c < 4; ++c)
        info.m_CurrentStateMatrix[static_cast<size_t>(c)] = Vector4Serial(record.currentState[c]);
    info.m_namePrefab = record.szPrefabName;
    info.m_currentPos = Vector3IntSerial(record.currentPos);
    info.m_iWeight = record.iWeight;
    info.m_szAdditionalSettings = record.szAdditionalSettings;
    info.m_ProtectDirection = record.ProtectDirection;
    info.m_iPrice = record.m_iPrice;
    return info;
}

infoOneCargo CargoInfo::GetCargoInfo() const {
    ek::Mat4 state(1.0f);
    // All four columns are overwritten, so nothing of the identity matrix remains. The stored
    // values are used as they are, including small deviations that the tolerance let through.
    for (int c = 0; c < 4; ++c) state[c] = m_CurrentStateMatrix[static_cast<size_t>(c)].Get();
    return infoOneCargo(m_namePrefab, m_currentPos.Get(), state, m_szAdditionalSettings, m_iWeight,
                        m_ProtectDirection, m_iPrice);
}

template <class Archive>
void CargoInfo::save(Archive& archive) const {
    // The number of columns is fixed at four, so no length is written before them.
    for (const Vector4Serial& column : m_CurrentStateMatrix) archive(column);
    SaveText<Length>(archive, m_namePrefab);
    archive(m_currentPos, m_iWeight);
    SaveText<Length>(archive, m_szAdditionalSettings);
    archive(m_ProtectDirection, m_iPrice);
}

template <class Archive>
void CargoInfo::load(Archive& archive) {
    for (Vector4Serial& column : m_CurrentStateMatrix) archive(column);
    // Checked as soon as the columns are in, before the texts that follow are read.
    if (!IsAxisRotation(m_CurrentStateMatrix)) RejectRecord("a piece turned by no quarter turns");
    LoadText<Length>(archive, m_namePrefab, kMaxTextLength, "bytes of template name");
    archive(m_currentPos, m_iWeight);
    // The position comes straight from the file, and later cube arithmetic relies on it being
    // small.
    if (!CellIsWithinReach(m_currentPos))
        RejectRecord(
            fmt::format("a piece at ({}, {}, {})", m_currentPos.x, m_currentPos.y, m_currentPos.z));
    LoadText<Length>(archive, m_szAdditionalSettings, kMaxTextLength, "bytes of piece setting");
    archive(m_ProtectDirection, m_iPrice);
}

// The m_isShip mark is not passed on: in the result, m_ID alone tells the ship from the storage.
OneFieldInfo FieldInfo::GetOneFieldInfo() const {
    OneFieldInfo field;
    field.fieldSize = m_GridSize.Get();
    field.listOfCargos.reserve(m_listCargos.size());
    for (const CargoInfo& cargo : m_listCargos) field.listOfCargos.push_back(cargo.GetCargoInfo());
    field.m_ID = m_ID;
    field.m_iMaxCapacity = m_iMaxCapacity;
    field.m_iMaxHeight = m_iMaxHeight;
    field.m_iPrice = m_iPrice;
    return field;
}

template <class Archive>
void FieldInfo::save(Archive& archive) const {
    archive(m_ID);
    SaveList<Length>(archive, m_listCargos);
    // The mark repeats what the id already says, which lets load() compare the two as a test for
    // damage.
    SaveFlag(archive, m_isShip);
    archive(m_GridSize, m_iMaxCapacity, m_iMaxHeight, m_iPrice);
}

template <class Archive>
void FieldInfo::load(Archive& archive) {
    archive(m_ID);
    // Only the storage and the ship exist. An unknown id is refused before its pieces are read.
    if (m_ID != kStorageFieldId && m_ID != kShipFieldId)
        RejectRecord(fmt::format("field {}", m_ID));
    // The limit is passed along with the list, so a damaged length cannot ask for an arbitrary
    // number of pieces.
    LoadList<Length>(archive, m_listCargos, kMaxPiecesPerField, "pieces on one field");
    m_isShip = LoadFlag(archive);
    // Refuses a storage id marked as ship and a ship id marked as storage.
    if (m_isShip != (m_ID == kShipFieldId))
        RejectRecord(fmt::format("field {} of the wrong kind", m_ID));
    archive(m_GridSize, m_iMaxCapacity, m_iMaxHeight, m_iPrice);
    if (!GridSizeIsValid(m_GridSize))
        RejectRecord(
            fmt::format("a grid of {} x {} x {}", m_GridSize.x, m_GridSize.y, m_GridSize.z));
}

std::vector<OneFieldInfo> Serial::GetFullStageConfig() const {
    std::vector<OneFieldInfo> fields;
    // The result follows the order of the records, which is storage first for a snapshot made by
    // MakeSerial.
    fields.reserve(fieldInfo.size());
    for (const FieldInfo& field : fieldInfo) fields.push_back(field.GetOneFieldInfo());
    return fields;
}

namespace {

template <class Archive>
void LoadFields(Archive& archive, std::vector<FieldInfo>& fieldInfo) {
    LoadList<Length>(archive, fieldInfo, LevelSerializer::kMaxFields, "fields");
    // Each id is already known to be storage or ship, so two equal ones would leave the other
    // field without a record. Lists with fewer than two fields pass this test.
    if (fieldInfo.size() == 2 && fieldInfo[0].m_ID == fieldInfo[1].m_ID)
        RejectRecord(fmt::format("field {} twice", fieldInfo[0].m_ID));
}

// A snapshot of format version 1: the fields, nothing after them.
struct FieldsOnly {
    // Refers to the caller's Serial and fills only its fields. The origin and the moves stay empty
    // because Decode starts from a new Serial. There is no save(), as this layout is only read.
    Serial& serial;
    template <class Archive>
    void load(Archive& archive) {
        LoadFields(archive, serial.fieldInfo);
    }
};

// Of format version 2: the fields and the level, no moves to take back.
struct FieldsAndOrigin {
    Serial& serial;
    template <class Archive>
    void load(Archive& archive) {
        LoadFields(archive, serial.fieldInfo);
        // A cleared flag means that the payload ends here and no origin follows.
        if (!LoadFlag(archive)) return;
        // The optional needs a value before the archive can read into it.
        serial.m_Origin = LevelSerializer::SnapshotOrigin{};
        archive(*serial.m_Origin);
    }
};

// The moves to take back, each the fields as they were before it.
template <class Archive>
void SaveUndoSteps(Archive& archive, const std::vector<LevelSerializer::Fields>& steps) {
    // Two levels of lists: the number of steps, then for each step its own length and fields.
    SaveLength<Length>(archive, steps.size());
    for (const LevelSerializer::Fields& step : steps) SaveList<Length>(archive, step);
}

template <class Archive>
void LoadUndoSteps(Archive& archive, std::vector<LevelSerializer::Fields>& steps) {
    // The count is checked against kMaxUndoSteps before the resize, so it also bounds the
    // allocation.
    steps.resize(static_cast<size_t>(
        LoadLength<Length>(archive, LevelSerializer::kMaxUndoSteps, "moves to take back")));
    // Each step passes the same checks as the current fields, since taking back a move makes it
    // the current state.
    for (LevelSerializer::Fields& step : steps) LoadFields(archive, step);
}

}  // namespace

template <class Archive>
void Serial::save(Archive& archive) const {
    SaveList<Length>(archive, fieldInfo);
    SaveFlag(archive, m_Origin.has_value());
    // Without an origin the payload ends after the flag, and any moves in m_UndoSteps are not
    // written.
    if (!m_Origin) return;
    archive(*m_Origin);
    // The moves to take back belong to the level they were made on.
    SaveUndoSteps(archive, m_UndoSteps);
}

template <class Archive>
void Serial::load(Archive& archive) {
    LoadFields(archive, fieldInfo);
    // Clears what the object held before, so that the early return below leaves neither an old
    // origin nor old moves behind.
    m_Origin.reset();
    m_UndoSteps.clear();
    if (!LoadFlag(archive)) return;
    m_Origin = SnapshotOrigin{};
    archive(*m_Origin);
    LoadUndoSteps(archive, m_UndoSteps);
}

// ---- files ----

Serial LevelSerializer::MakeSerial(const CustomField& storage, const CustomField& ship) {
    Serial serial;
    serial.fieldInfo = {FieldRecordOf(storage, kStorageFieldId), FieldRecordOf(ship, kShipFieldId)};
    // These references stay valid because fieldInfo does not grow after this point; only the piece
    // lists inside the records do.
    FieldInfo& storageRecord = serial.fieldInfo[0];
    FieldInfo& shipRecord = serial.fieldInfo[1];
    // Resting pieces are added first, in the order of their field. Pieces in flight follow in the
    // second pass, so they come last in their record.
    const auto addResting = [](const CustomField& field, FieldInfo& record) {
        for (const CustomCargo* cargo : field.m_listCargos)
            if (cargo->m_LayDown)
                record.m_listCargos.push_back(CargoInfo::From(cargo->GetCargoInfo()));
    };
    addResting(storage, storageRecord);
    addResting(ship, shipRecord);
    // A piece in flight goes back where it was taken from, turned as it was then.
    for (const CustomField* field : {&storage, &ship}) {
        for (const CustomCargo* cargo : field->m_listCargos) {
            if (cargo->m_LayDown) continue;
            // The start field decides, not the field that lists the piece now: one lifted from the
            // storage and listed by the ship is written to the storage record. A piece in flight
            // without a start field goes into neither record.
            const CustomField* start = cargo->m_startParentField.Get();
            if (!start) continue;
            FieldInfo& record = start->m_isShip ? shipRecord : storageRecord;
            record.m_listCargos.push_back(CargoInfo::From(cargo->GetCargoInfo()));
        }
    }
    return serial;
}

std::string LevelSerializer::Encode(const Serial& serial) {
    return EncodeRecord(serial);
}

Serial LevelSerializer::Decode(std::string_view payload, uint16_t version) {
    Serial serial;
    // Version 3 is the layout of Serial::load, with the moves included. A later layout change
    // needs a wrapper like the two below for version 3, or older files would be read with the
    // wrong fields.
    if (version >= 3) {
        DecodeRecord(payload, serial);
    } else if (version == 2) {
        FieldsAndOrigin fields{serial};
        DecodeRecord(payload, fields);
    } else {
        FieldsOnly fields{serial};
        DecodeRecord(payload, fields);
    }
    return serial;
}

bool LevelSerializer::WriteTo(const std::filesystem::path& file, const CustomField* storage,
                              const CustomField* ship, const std::optional<SnapshotOrigin>& origin,
                              const std::vector<Fields>& undoSteps) {
    // MakeSerial takes references, so both pointers have to be tested before they are
    // dereferenced.
    if (!storage || !ship) {
        spdlog::error("The level snapshot was not saved: the storage or the ship is missing");
        return false;
    }
    if (file.empty()) {
        spdlog::error("No data folder is set: the level snapshot could not be saved");
        return false;
    }
    Serial serial = MakeSerial(*storage, *ship);
    serial.m_Origin = origin;
    // Moves are dropped when there is no origin, so the record in memory matches what Serial::save
    // writes.
    if (origin) serial.m_UndoSteps = undoSteps;
    return SaveEnvelope::Write(file, SaveKind::kLevelSnapshot, kFormatVersion, Encode(serial));
}

std::optional<Serial> LevelSerializer::ReadFrom(const std::filesystem::path& file) {
    if (file.empty()) {
        spdlog::error("No data folder is set: no level snapshot can be read");
        return std::nullopt;
    }
    Serial serial;
    const SaveReadResult result =
        SaveEnvelope::Read(file, SaveKind::kLevelSnapshot, kFormatVersion,
                           [&serial](std::string_view payload, uint16_t version) {
                               // The outer record is assigned only after Decode has returned, so
                               // it never holds half of a payload.
                               serial = Decode(payload, version);
                               return true;
                           });
    // Each status other than success becomes an empty result, so callers cannot tell an absent
    // snapshot from an unreadable one.
    if (!result.Ok()) return std::nullopt;
    return serial;
}

}  // namespace keel
