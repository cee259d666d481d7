#pragma once
// The level tables of the two logic packs as the drivers read them: pack 1 (15 levels) and
// pack 2 (20 levels). Both share the records of LogicLevels.h, built once on first use.
#include "levels/data/ILevelSettings.h"

namespace keel {

class Level1LogicSettingsDefault : public ILevelSettings {
  public:
    static const Level1LogicSettingsDefault& Instance();
    const LevelTable& GetConfigLevel() const override;
};

class Level2LogicSettingsDefault : public ILevelSettings {
  public:
    static const Level2LogicSettingsDefault& Instance();
    const LevelTable& GetConfigLevel() const override;
};

}  // namespace keel
