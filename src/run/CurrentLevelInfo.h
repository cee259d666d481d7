#pragma once
// The current level record: which kind of level the play scene is to run and, for the logic
// packs, which pack. Exactly one record exists for the whole run (Global()); the hangar fills it
// before it loads the play scene and the play scene rewrites it when one level leads into the
// next; the run state owns it. It is never saved: every start of the application begins with
// NotSelected / -1.
#include <cstdint>

#include "run/CodesOfLevels.h"

namespace keel {

class CurrentLevelInfo {
  public:
    static constexpr int32_t kNoPack = -1;

    // The one record of the run.
    static CurrentLevelInfo& Global();

    // TutorialLogic, TutorialLogicAfterArcade and LevelLogic.
    bool IsLogic() const;
    // The four tutorial kinds.
    bool IsTutorial() const;
    // Sets the kind; a value that names no kind is logged and taken as NotSelected.
    void InitGlobalTypeLevel(int32_t iTypeLevel);

    // The logic pack the drivers actually play for this record: 2 for pack 2, else 1.
    int32_t LogicPack() const;

    CodesOfLevels m_GlobalAskTypeLevel = CodesOfLevels::NotSelected;
    int32_t m_iGlobalNumLevel = kNoPack;  // the logic pack, 1 or 2; -1 while none was chosen
};

}  // namespace keel
