#include "run/CurrentLevelInfo.h"

#include <spdlog/spdlog.h>

#include "persistence/GameMoney.h"
#include "run/RunState.h"

namespace keel {

CurrentLevelInfo& CurrentLevelInfo::Global() {
    return RunState::Get().Level();
}

bool CurrentLevelInfo::IsLogic() const {
    return m_GlobalAskTypeLevel == CodesOfLevels::TutorialLogic ||
           m_GlobalAskTypeLevel == CodesOfLevels::TutorialLogicAfterArcade ||
           m_GlobalAskTypeLevel == CodesOfLevels::LevelLogic;
}

bool CurrentLevelInfo::IsTutorial() const {
    const auto kind = static_cast<int32_t>(m_GlobalAskTypeLevel);
    return kind > static_cast<int32_t>(CodesOfLevels::NotSelected) &&
           kind < static_cast<int32_t>(CodesOfLevels::LevelArcade);
}

void CurrentLevelInfo::InitGlobalTypeLevel(int32_t iTypeLevel) {
    if (iTypeLevel < 0 || iTypeLevel > kLastCodeOfLevels) {
        spdlog::error("Level kind {} does not exist; no level kind is selected", iTypeLevel);
        m_GlobalAskTypeLevel = CodesOfLevels::NotSelected;
        return;
    }
    m_GlobalAskTypeLevel = static_cast<CodesOfLevels>(iTypeLevel);
}

int32_t CurrentLevelInfo::LogicPack() const {
    return m_iGlobalNumLevel == kLogicPack2 ? kLogicPack2 : kLogicPack1;
}

}  // namespace keel
