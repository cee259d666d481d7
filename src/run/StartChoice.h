#pragma once
// What the game opens with, chosen on the command line (`--start`): one record for the run.
namespace keel {

// Title: the hangar with its main menu.
enum class StartKind { Title, Logic1, Logic2, Arcade, TutorialLogic, TutorialArcade };

struct StartChoice {
    StartKind kind = StartKind::Logic1;
    // Opens the play scene, without a level, with a few pieces placed and one carried (for
    // looking at the scene).
    bool demo = false;
};

}  // namespace keel
