#pragma once
// A hint for a logic level part played: the first move of the solver's answer from the
// position, or that the position cannot be brought to a level, fully loaded ship any more.
#include <vector>

#include "levelkit/LevelSolver.h"
#include "playfield/NextMoveSource.h"

namespace keel {

// The search's limits for a hint: a player waits for it, so it looks less far than the level
// tool does, but a few more detours for every piece already on the ship (it may have to move).
SolverOptions HintSearchOptions(const SolverLevel& level);

NextMoveAnswer HintFromPosition(const std::vector<OneFieldInfo>& position,
                                const CargoCatalog& catalog);

// The hints of the game, with the cargo templates read from `templates` at the first question
// (which must outlive the source).
NextMoveSource PositionHintSource(ek::TemplateRegistry& templates);

}  // namespace keel
