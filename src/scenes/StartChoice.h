#pragma once
// What the game opens with, chosen on the command line (`--start`): the hangar's main menu, or
// a shortcut straight into a kind of level.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "run/StartChoice.h"

namespace keel {

// "menu" (also "title"), "logic1", "logic2", "arcade", "tutorial-logic", "tutorial-arcade"; nothing
// for others.
std::optional<StartKind> ParseStartKind(std::string_view name);
const std::vector<std::string>& StartKindNames();

// Remembers the choice for the run and fills the current level record from it.
void ApplyStartChoice(const StartChoice& choice);
const StartChoice& CurrentStartChoice();
// The scene that the current choice opens.
std::string StartSceneName();

}  // namespace keel
