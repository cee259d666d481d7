/*
 * Builds field records, converts them to the serial form and writes that as a snapshot file inside
 * a save envelope. The destination follows the current level record, so a test sets the level kind
 * and pack before it writes.
 */
#pragma once
// Writing level snapshots for tests, as the game would have written them.
#include <string>
#include <vector>

#include "persistence/LevelSerializer.h"
#include "persistence/SaveEnvelope.h"
#include "playfield/Records.h"

namespace keel::leveltest {

// Fills the field list and nothing else: the level of origin and the undo steps keep their
// defaults.
inline LevelSerializer::Serial SerialOf(const std::vector<OneFieldInfo>& fields) {
    LevelSerializer::Serial serial;
    for (const OneFieldInfo& field : fields) {
        LevelSerializer::FieldInfo info;
        info.m_ID = field.m_ID;
        // Derived from the id so that the two agree; the decoder refuses a storage record marked
        // as ship.
        info.m_isShip = field.m_ID == kShipFieldId;
        info.m_GridSize = LevelSerializer::Vector3IntSerial(field.fieldSize);
        info.m_iMaxCapacity = field.m_iMaxCapacity;
        info.m_iMaxHeight = field.m_iMaxHeight;
        info.m_iPrice = field.m_iPrice;
        for (const infoOneCargo& cargo : field.listOfCargos)
            info.m_listCargos.push_back(LevelSerializer::CargoInfo::From(cargo));
        serial.fieldInfo.push_back(std::move(info));
    }
    return serial;
}

// Writes the snapshot file of the current level record.
inline bool WriteSnapshot(const std::vector<OneFieldInfo>& fields) {
    return SaveEnvelope::Write(LevelSerializer::GetDestination(), SaveKind::kLevelSnapshot,
                               LevelSerializer::kFormatVersion,
                               LevelSerializer::Encode(SerialOf(fields)));
}

inline OneFieldInfo FieldRecord(int32_t id, const ek::IVec3& size,
                                std::vector<infoOneCargo> cargos) {
    OneFieldInfo field;
    field.m_ID = id;
    field.fieldSize = size;
    field.listOfCargos = std::move(cargos);
    field.m_iMaxCapacity = 0;
    return field;
}

}  // namespace keel::leveltest
