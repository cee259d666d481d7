/*
 * Gives each logic pack a stateless shared object that forwards to LogicLevelsOfPack with its pack
 * number.
 */
#include "levels/data/LogicLevelSettingsDefault.h"

#include "levels/data/LogicLevels.h"

namespace keel {

const Level1LogicSettingsDefault& Level1LogicSettingsDefault::Instance() {
    // Created on the first call and kept until exit, so the returned reference can be stored.
    static const Level1LogicSettingsDefault table;
    return table;
}

const LevelTable& Level1LogicSettingsDefault::GetConfigLevel() const {
    return LogicLevelsOfPack(1);
}

const Level2LogicSettingsDefault& Level2LogicSettingsDefault::Instance() {
    static const Level2LogicSettingsDefault table;
    return table;
}

const LevelTable& Level2LogicSettingsDefault::GetConfigLevel() const {
    return LogicLevelsOfPack(2);
}

}  // namespace keel
