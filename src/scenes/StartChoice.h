#pragma once
// What the game opens with, chosen on the command line (`--start`). Until the hangar exists the
// way back to it reloads this same choice.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace keel {

enum class StartKind { Title, Logic1, Logic2, Arcade, TutorialLogic, TutorialArcade };

struct StartChoice {
    StartKind kind = StartKind::Logic1;
    // Opens the play scene, without a level, with a few pieces placed and one carried (for
    // looking at the scene).
    bool demo = false;
};

// "title", "logic1", "logic2", "arcade", "tutorial-logic", "tutorial-arcade"; nothing for others.
std::optional<StartKind> ParseStartKind(std::string_view name);
const std::vector<std::string>& StartKindNames();

// Remembers the choice for the run and fills the current level record from it.
void ApplyStartChoice(const StartChoice& choice);
const StartChoice& CurrentStartChoice();
// The scene that the current choice opens.
std::string StartSceneName();

}  // namespace keel
