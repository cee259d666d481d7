#pragma once
// The autoplay bot of the two guided levels: it plays a tutorial as a newcomer would, with
// scripted touches only. It taps a dialog away; in an action step it reads the hint to know
// what is asked, lifts the piece the spotlight showed, turns it until the hint moves on, drags
// it onto the cell the green footprint shows on the ship and lays it down; when the hint asks for
// the ship to be sent (the arcade's) it taps the send button and the send-ship panel's button. At
// the end it taps the next-level button and checks that the level the tutorial leads into opens:
// arcade level 1, or the first logic pack that is not finished.
//
// It needs the headless engine (scripted input) with the play scene of the tutorial loaded.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "autoplay/BotEyes.h"
#include "autoplay/BotHands.h"
#include "autoplay/BotMoves.h"
#include "run/CurrentLevelInfo.h"

namespace ek {
class Engine;
}

namespace keel {

class GameManagerScript;
class LevelTutorialBase;

enum class TutorialKind { arcade, logic };

struct TutorialStepReport {
    int32_t step = 0;
    std::string name;
    std::string what;  // "dialog", "piece", "send", "finish"
    bool passed = false;
    std::string note;  // why it failed
};

class TutorialBot {
  public:
    TutorialBot(ek::Engine& engine, TutorialKind kind);

    // Plays the tutorial to its end and into the next level; `onStep` hears each step as it
    // ends.
    std::vector<TutorialStepReport> Play(
        const std::function<void(const TutorialStepReport&)>& onStep = nullptr);

  private:
    // What the hint of an action step asks for.
    enum class Task { place, halfTurn, upright, halfTurnThenUpright };
    static Task TaskOf(const std::string& hint);

    LevelTutorialBase* Driver() const;
    GameManagerScript* Session() const;
    std::optional<std::string> DismissDialog();
    // Turns with `turn` until the hint line changes, at most `tries` times.
    std::optional<std::string> TurnUntilHintMoves(GameManagerScript& session, CustomCargo& cargo,
                                                  CargoDirection turn, int tries);
    std::optional<std::string> PlacePiece(Task task);
    std::optional<std::string> SendShip();
    std::optional<std::string> FinishIntoNextLevel();
    // Waits until the step differs from `step` or a dialog is shown.
    bool WaitForChange(int32_t step, double seconds);

    ek::Engine& engine_;
    TutorialKind kind_;
    BotEyes eyes_;
    BotHands hands_;
    BotMoves moves_;
};

// Runs the bot over the loaded tutorial, printing each step and "N passed, M failed".
int RunTutorialAutoplay(ek::Engine& engine, std::FILE* out, TutorialKind kind);

}  // namespace keel
