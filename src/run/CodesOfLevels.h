#pragma once
// The kinds of level one play scene can run.
#include <cstdint>

namespace keel {

enum class CodesOfLevels : int32_t {
    NotSelected = 0,
    TutorialLogic = 1,
    TutorialArcade = 2,
    TutorialLogicAfterArcade = 3,
    TutorialArcadeAfterLogic = 4,
    LevelArcade = 5,
    LevelLogic = 6,
};

// The largest value a level kind takes.
inline constexpr int32_t kLastCodeOfLevels = static_cast<int32_t>(CodesOfLevels::LevelLogic);

// The kinds that play logic levels: the logic tutorials and the logic packs.
constexpr bool IsLogicKind(CodesOfLevels kind) {
    return kind == CodesOfLevels::TutorialLogic ||
           kind == CodesOfLevels::TutorialLogicAfterArcade || kind == CodesOfLevels::LevelLogic;
}

// The four tutorial kinds.
constexpr bool IsTutorialKind(CodesOfLevels kind) {
    return kind == CodesOfLevels::TutorialLogic || kind == CodesOfLevels::TutorialArcade ||
           kind == CodesOfLevels::TutorialLogicAfterArcade ||
           kind == CodesOfLevels::TutorialArcadeAfterLogic;
}

}  // namespace keel
