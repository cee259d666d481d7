/*
 * Answers questions about the level record that RunState owns, and checks a kind given as a number
 * before it becomes a CodesOfLevels.
 */
#include "run/CurrentLevelInfo.h"

#include <spdlog/spdlog.h>

#include "persistence/GameMoney.h"
#include "run/RunState.h"

namespace keel {

CurrentLevelInfo& CurrentLevelInfo::Global() {
    return RunState::Get().Level();
}

bool CurrentLevelInfo::IsLogic() const {
    return IsLogicKind(m_GlobalAskTypeLevel);
}

bool CurrentLevelInfo::IsTutorial() const {
    return IsTutorialKind(m_GlobalAskTypeLevel);
}

void CurrentLevelInfo::InitGlobalTypeLevel(int32_t iTypeLevel) {
    // The range test relies on the kinds being numbered without gaps from 0 to kLastCodeOfLevels.
    if (iTypeLevel < 0 || iTypeLevel > kLastCodeOfLevels) {
        spdlog::error("Level kind {} does not exist; no level kind is selected", iTypeLevel);
        m_GlobalAskTypeLevel = CodesOfLevels::NotSelected;
        return;
    }
    m_GlobalAskTypeLevel = static_cast<CodesOfLevels>(iTypeLevel);
}

// Anything but pack 2 counts as pack 1, including kNoPack.
int32_t CurrentLevelInfo::LogicPack() const {
    return m_iGlobalNumLevel == kLogicPack2 ? kLogicPack2 : kLogicPack1;
}

}  // namespace keel
