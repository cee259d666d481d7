/*
 * Keeps the selected level kind and number in one shared record and answers questions about them,
 * taking the properties of a kind from the LevelModes table.
 */
#include "levels/CurrentLevelInfo.h"

#include <spdlog/spdlog.h>

#include "levels/LevelModes.h"
#include "persistence/GameMoney.h"

namespace keel {

CurrentLevelInfo& CurrentLevelInfo::Global() {
    static CurrentLevelInfo record;
    return record;
}

bool CurrentLevelInfo::IsLogic() const {
    return LevelModes::For(m_GlobalAskTypeLevel).logic;
}

bool CurrentLevelInfo::IsTutorial() const {
    return LevelModes::For(m_GlobalAskTypeLevel).tutorial;
}

// The last code is itself valid. A number outside the range clears the earlier selection instead
// of keeping it.
void CurrentLevelInfo::InitGlobalTypeLevel(int32_t iTypeLevel) {
    if (iTypeLevel < 0 || iTypeLevel > kLastCodeOfLevels) {
        spdlog::error("Level kind {} does not exist; no level kind is selected", iTypeLevel);
        m_GlobalAskTypeLevel = CodesOfLevels::NotSelected;
        return;
    }
    m_GlobalAskTypeLevel = static_cast<CodesOfLevels>(iTypeLevel);
}

// Every number other than the second pack's counts as the first pack.
int32_t CurrentLevelInfo::LogicPack() const {
    return m_iGlobalNumLevel == kLogicPack2 ? kLogicPack2 : kLogicPack1;
}

}  // namespace keel
