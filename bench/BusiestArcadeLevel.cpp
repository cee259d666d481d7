/*
 * Builds two lists of cargo records in memory, turns each into a field record and encodes both
 * into one snapshot envelope; no scene or live piece is created here. The arcade mode is selected
 * and the money record saved first, and a failed save returns before the snapshot is attempted.
 * The caller has to choose the save folder beforehand, since nothing here sets one.
 */
#include "BusiestArcadeLevel.h"

#include <vector>

#include "levels/LevelModes.h"
#include "persistence/GameMoney.h"
#include "persistence/LevelSerializer.h"
#include "persistence/SaveEnvelope.h"
#include "playfield/CustomField.h"
#include "run/CurrentLevelInfo.h"

namespace keel::bench {

namespace {

infoOneCargo Piece(const char* name, ek::IVec3 at) {
    return infoOneCargo(name, at, ek::Mat4(1.0f), "", kTemplateValue, kTemplateProtection,
                        kTemplateValue);
}

LevelSerializer::FieldInfo Field(int32_t id, ek::IVec3 size, int32_t height,
                                 const std::vector<infoOneCargo>& pieces) {
    LevelSerializer::FieldInfo field;
    field.m_ID = id;
    // The flag follows from the id alone, so the two cannot disagree.
    field.m_isShip = id == kShipFieldId;
    field.m_GridSize = LevelSerializer::Vector3IntSerial(size);
    field.m_iMaxCapacity = 0;
    field.m_iMaxHeight = height;
    for (const infoOneCargo& piece : pieces)
        field.m_listCargos.push_back(LevelSerializer::CargoInfo::From(piece));
    return field;
}

}  // namespace

bool WriteBusiestArcadeLevel() {
    LevelModes::Bind();
    CurrentLevelInfo::Global().m_GlobalAskTypeLevel = CodesOfLevels::LevelArcade;
    GameMoney::GetInstance().levelArcade2 = 9;
    if (!GameMoney::SaveFile()) return false;
    // Steps of two on each axis give 2 x 4 x 4 = 32 pieces, the last at (6, 2, 6).
    std::vector<infoOneCargo> storage;
    for (int y = 0; y < 4; y += 2)
        for (int x = 0; x < 8; x += 2)
            for (int z = 0; z < 8; z += 2) storage.push_back(Piece("objects/obj2x2", {x, y, z}));
    std::vector<infoOneCargo> ship;
    for (int y = 0; y < 4; y += 2)
        for (int x = 0; x < 8; x += 2)
            for (int z = 0; z < 12; z += 2) ship.push_back(Piece("objects/obj2x2", {x, y, z}));
    // The steps of two stop at x = 6, so the odd column x = 8 is filled with 4 x 12 = 48 single
    // pieces, making 96 on the ship.
    for (int y = 0; y < 4; ++y)
        for (int z = 0; z < 12; ++z) ship.push_back(Piece("objects/obj1x1", {8, y, z}));
    LevelSerializer::Serial serial;
    serial.fieldInfo = {Field(kStorageFieldId, {8, 7, 8}, 4, storage),
                        Field(kShipFieldId, {9, 7, 12}, 5, ship)};
    return SaveEnvelope::Write(LevelSerializer::GetDestination(), SaveKind::kLevelSnapshot,
                               LevelSerializer::kFormatVersion, LevelSerializer::Encode(serial));
}

}  // namespace keel::bench
