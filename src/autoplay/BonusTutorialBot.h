#pragma once
// The autoplay bot of the bonus tutorial: in an arcade level on a fresh data folder it leaves
// the arrivals to fill the storage until a piece turns yellow or red, then follows the dialogs
// with scripted taps into their spotlights, tapping once while the camera flies to see that the
// tap is ignored. At the end it checks what the tutorial leaves behind: the bonuses shown and
// granted, "Tut2Bon" stored, the game running and taking touches again.
//
// The arcade and quest bots use FollowToEnd to tap the tutorial away when it shows up in their
// levels. It needs the headless engine (scripted input) with the play scene loaded.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "autoplay/BotEyes.h"
#include "autoplay/BotHands.h"

namespace ek {
class Engine;
}

namespace keel {

class Tutorial2Bonuses;

struct BonusTutorialReport {
    std::string what;
    bool passed = false;
    std::string note;  // why it failed
};

class BonusTutorialBot {
  public:
    explicit BonusTutorialBot(ek::Engine& engine);

    // The tutorial of the scene in play, while it is there.
    Tutorial2Bonuses* Tutorial() const;
    // The tutorial shows its dialogs now.
    bool Running() const;

    // Taps the running tutorial's dialogs away to its end; a failure says where it stuck.
    std::optional<std::string> FollowToEnd();
    // Plays the whole tutorial from the level's start; `onStep` hears each check as it ends.
    std::vector<BonusTutorialReport> Play(
        const std::function<void(const BonusTutorialReport&)>& onStep = nullptr);

  private:
    // Waits until the dialog takes taps, then taps it in its first spot (else its middle).
    std::optional<std::string> TapDialog();
    std::optional<std::string> CheckStep(int32_t step, size_t spots);
    std::optional<std::string> CheckTapDuringFlight();
    std::optional<std::string> CheckHiddenBeforeTrigger() const;
    std::optional<std::string> WaitForTrigger();
    std::optional<std::string> CheckAfterEnd() const;

    ek::Engine& engine_;
    BotEyes eyes_;
    BotHands hands_;
};

// Runs the bot over the loaded arcade level, printing each check and "N passed, M failed".
int RunBonusTutorialAutoplay(ek::Engine& engine, std::FILE* out);

}  // namespace keel
