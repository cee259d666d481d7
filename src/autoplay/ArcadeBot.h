#pragma once
// The autoplay bot of the arcade: it plays the play scene of an arcade level as a person would,
// with scripted touches only. Its plan for each move (ArcadePlanner): of the storage pieces with
// nothing on top, in each of their four horizontal orientations, the placement on the ship that
// keeps it level (full and level first), else one that another piece can level right after,
// else the closest to level; it lifts the piece with a tap, turns it with the rotation panel,
// drags it over the ship and lays it down. A loaded ship that no piece can keep or bring back to
// level waits for the next arrivals while the storage has room. It sends the ship with the send
// button (and the send-ship panel's button) when the ship is level and full, when it is level
// and the storage runs high with nothing to keep it level, or when no piece fits any more; it
// confirms the panel the game opens by itself for a full, level ship. When a storage piece
// turns red it taps the clear bonus, and once a ship it does so rather than send a ship that
// would cost money; a tap that switched the pause bonus on instead is taken back. It follows
// the level flow: the next-level panel's button leads into the next level. The bonus tutorial,
// when the storage first runs high, it taps through.
//
// It needs the headless engine (scripted input) with the play scene of the arcade loaded.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "autoplay/ArcadePlanner.h"
#include "autoplay/BonusTutorialBot.h"
#include "autoplay/BotEyes.h"
#include "autoplay/BotHands.h"
#include "autoplay/BotMoves.h"

namespace ek {
class Engine;
}

namespace keel {

class CustomCargo;
class GameManagerScript;
class MainCameraScript;

struct ShipReport {
    int32_t level = 0;  // arcade level of the ship
    int32_t stage = 0;  // 1-based: the ship's place in its level
    int32_t ships = 0;  // ships of the level
    int32_t pieces = 0;
    bool full = false;
    bool aligned = false;
    int32_t price = 0;
    int32_t money = 0;  // after the ship was booked
    bool passed = false;
    std::string note;  // why the run stopped
};

class ArcadeBot {
  public:
    explicit ArcadeBot(ek::Engine& engine);

    // Plays until `ships` ships were sent, the game is over or the bot is stuck. `onShip` (if
    // set) hears each ship as soon as it has been sent, and the failure that ended the run.
    std::vector<ShipReport> Play(int32_t ships,
                                 const std::function<void(const ShipReport&)>& onShip = nullptr);

  private:
    struct Plan {
        CustomCargo* cargo = nullptr;
        int32_t turns = 0;    // clockwise quarter turns
        ek::IVec2 column{0};  // play-grid column of the piece's origin over the ship
        int32_t layer = 0;    // where it comes to rest
        int32_t rank = 0;     // the planner's (ArcadePlanner)
    };

    GameManagerScript* Session() const;
    // The best placement of a storage piece on the current ship, if any piece fits.
    std::optional<Plan> BestPlacement(const GameManagerScript& session) const;
    std::optional<std::string> Carry(GameManagerScript& session, const Plan& plan);
    // Taps the send button; the ship goes once the panel's button is tapped (SendFromPanel).
    std::optional<std::string> AskToSend();
    std::optional<std::string> SendFromPanel(GameManagerScript& session, ShipReport& report);
    std::optional<std::string> NextLevel(MainCameraScript& flow);
    // Taps the clear bonus; true when pieces left the storage.
    bool UseClearBonus();
    // Taps the pause bonus to let the arrivals come again; true when they do.
    bool SwitchPauseOff();
    // Taps the bonus object at `path`; false when the finger cannot reach it.
    bool TapBonus(const char* path);

    ek::Engine& engine_;
    BotEyes eyes_;
    BotHands hands_;
    BotMoves moves_;
    BonusTutorialBot bonusTutorial_;
    // Storage pieces the last moves failed to take.
    std::vector<const CustomCargo*> passedOver_;
    bool clearedForThisShip_ = false;
    bool ranRedForThisShip_ = false;
    // When the bot last laid a piece on the ship or sent one (unscaled seconds).
    double progressSince_ = 0.0;
};

}  // namespace keel
