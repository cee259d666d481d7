#pragma once
// The plain records by which level tables, level drivers, snapshots and bonuses describe a
// field and the pieces on it.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace keel {

// Weight and price of a piece record: take the template's value.
inline constexpr int32_t kTemplateValue = -1;
// Protection of a piece record: take the template's protected buttons.
inline constexpr uint8_t kTemplateProtection = 255;
// Weight limit of a field record: the default 3 x sizeX x sizeZ.
inline constexpr int32_t kDefaultCapacity = -1;

// Which field a OneFieldInfo describes.
inline constexpr int32_t kStorageFieldId = 0;
inline constexpr int32_t kShipFieldId = 1;

// One piece: template, place, orientation and the values it carries.
struct infoOneCargo {
    std::string szPrefabName;     // cargo template, e.g. "objects/obj1"; also its pool key
    ek::IVec3 currentPos{0};      // relative to the field's minimal point; y = origin's layer
    ek::Mat4 currentState{1.0f};  // orientation
    std::string szAdditionalSettings;
    int32_t iWeight = kTemplateValue;
    uint8_t ProtectDirection = kTemplateProtection;  // hidden rotation-panel buttons (bits)
    int32_t m_iPrice = kTemplateValue;

    infoOneCargo() = default;
    infoOneCargo(std::string szPrefabName, const ek::IVec3& currentPos,
                 const ek::Mat4& currentState, std::string szAdditionalSettings, int32_t iWeight,
                 uint8_t ProtectDirection, int32_t m_iPrice)
        : szPrefabName(std::move(szPrefabName)),
          currentPos(currentPos),
          currentState(currentState),
          szAdditionalSettings(std::move(szAdditionalSettings)),
          iWeight(iWeight),
          ProtectDirection(ProtectDirection),
          m_iPrice(m_iPrice) {}

    bool operator==(const infoOneCargo&) const = default;
};

// One field: its size, limits and the pieces standing on it when a stage begins.
struct OneFieldInfo {
    ek::IVec3 fieldSize{0};  // (columns across, layers, columns along); y is carried only
    std::vector<infoOneCargo> listOfCargos;
    int32_t m_ID = kStorageFieldId;
    int32_t m_iMaxCapacity = kDefaultCapacity;  // ship weight limit; 0 = none; storage: ignored
    int32_t m_iMaxHeight = 0;                   // layers 0 .. m_iMaxHeight - 1; 0 = no limit
    int32_t m_iPrice = 0;                       // the ship's own price

    bool operator==(const OneFieldInfo&) const = default;
};

}  // namespace keel
