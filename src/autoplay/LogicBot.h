#pragma once
// The autoplay bot of the logic packs: it plays the play scene as a person would. For the level
// on the screen it reads the level's records, asks the solver for its moves and carries each
// out with scripted touches only: a tap (or a hold) on the piece to lift it, taps on the
// rotation panel's buttons for the turns, drags of the carried piece (or of its shadow) cell by
// cell to the target, and a tap on the lay-down button. Screen positions come from the play
// camera's projection and the buttons' rects; when the view hides a target the bot pans or
// turns the camera with its fingers. It never calls the session's commands.
//
// It waits for every timed step (lifts, turns, moves, landings) by watching the game's state,
// each wait with a time limit, and checks after every move that the piece came to rest where
// the solver said. After the last piece the game's own completion rule must advance the pack;
// the bot then follows the level flow: it waits for the next level to be built, or at the end
// of the pack taps the next-level panel's button when it appears.
//
// On the second level of each pack it first makes a wrong move on purpose (the solver's first
// piece laid on the ship where the plan does not put it) and takes it back with Ctrl+Z, as a
// player who changed their mind would, before it plays the plan.
//
// It needs the headless engine (scripted input) with the play scene of a logic pack loaded.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "autoplay/BotEyes.h"
#include "autoplay/BotHands.h"
#include "autoplay/BotMoves.h"
#include "levelkit/LevelSolver.h"

namespace ek {
class Button;
class Engine;
}  // namespace ek

namespace keel {

class CustomCargo;
class CustomField;
class GameManagerScript;
class PanelRotation;

enum class LevelOutcome { passed, failed, skipped };
const char* OutcomeName(LevelOutcome outcome);

struct LevelReport {
    int32_t pack = 0;
    int32_t level = 0;  // 1-based
    int32_t packSize = 0;
    int32_t pieces = 0;
    int32_t moves = 0;
    double gameSeconds = 0.0;  // from the level's start to the next level (or the pack's end)
    double wallSeconds = 0.0;
    LevelOutcome outcome = LevelOutcome::failed;
    std::string note;  // why it failed or was skipped, or how the level flow went on
    // Read when the game counted the level complete: the pack's level index in the progress
    // record and the level caption's phrase and first parameter (the levels done).
    int32_t levelIndexAfter = -1;
    std::string captionPhrase;
    std::string captionLevelsDone;
};

class LogicBot {
  public:
    // Time limits, in seconds of real time.
    struct Limits {
        double levelReady = 40.0;  // for the scene and the level to be built
        double lift = 4.0;
        double turn = 4.0;
        double move = 1.5;
        double landing = 6.0;
        double completion = 6.0;  // for the pack's level index to advance
        double nextLevelPanel = 8.0;
        double sceneChange = 10.0;
    };

    explicit LogicBot(ek::Engine& engine);
    LogicBot(ek::Engine& engine, Limits limits);

    // Plays the level the play scene holds now, from waiting for it to be built to the next
    // level (or the end of the pack). Failures are also written to the log, one clear line.
    LevelReport PlayLevel();
    // Plays the current pack from its saved level to its end; stops after the first level that
    // fails or cannot be played. `onLevel` (if set) hears each level as soon as it is over.
    std::vector<LevelReport> PlayPack(
        const std::function<void(const LevelReport&)>& onLevel = nullptr);

    // The pack and level index the game is on (the index equals the pack size once done).
    int32_t Pack() const;
    int32_t LevelIndex() const;
    int32_t PackSize() const;

  private:
    struct Level;
    enum class Build { ready, empty, notBuilt };

    // Waits until the play scene has built level n (the ships have stopped, its pieces rest,
    // grown in, and the screen is clear) and answers with its session; `empty` for a level
    // without pieces.
    Build WaitForLevel(int32_t n, GameManagerScript*& session);
    std::optional<std::string> Prepare(GameManagerScript& session, Level& level);
    std::optional<std::string> PlayMove(Level& level, size_t index);
    std::optional<std::string> MakeWrongMoveAndTakeItBack(Level& level);
    void FollowLevelFlow(LevelReport& report, int32_t levelsDone);

    GameManagerScript* Session() const;
    int32_t SceneLoads() const;

    ek::Engine& engine_;
    Limits limits_;
    BotEyes eyes_;
    BotHands hands_;
    BotMoves moves_;
};

}  // namespace keel
