#pragma once
// A level table: the levels of one logic pack in play order, each a list of field records
// (the record with m_ID 0 describes the storage, the one with m_ID 1 the ship).
#include <vector>

#include "playfield/Records.h"

namespace keel {

using LevelTable = std::vector<std::vector<OneFieldInfo>>;

class ILevelSettings {
  public:
    virtual ~ILevelSettings() = default;
    // The whole table; shared by every driver of the pack, never changed.
    virtual const LevelTable& GetConfigLevel() const = 0;
};

}  // namespace keel
