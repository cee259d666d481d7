#pragma once
// The autoplay bot of the hangar's story: it earns money with the arcade bot, one arcade level
// at a time, and goes back to the hangar by the play scene's hangar button. There it taps the
// repair rows it can afford, taps on through the engine driver's remarks, hands a won medal to
// the book and opens the book to see it there, and leaves for the port again with the hangar's
// start button. Scripted touches only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "autoplay/ArcadeBot.h"
#include "autoplay/BotEyes.h"
#include "autoplay/BotHands.h"
#include "autoplay/BotMoves.h"

namespace ek {
class Button;
class Engine;
}  // namespace ek

namespace keel {

class QuestManager;

struct QuestReport {
    std::string what;   // "repair Q2_Wheels", "medal Quest2", or why the run stopped
    int32_t price = 0;  // of a repair
    int32_t money = 0;  // after it
    int32_t arcadeLevels = 0;
    bool passed = false;
};

class QuestBot {
  public:
    explicit QuestBot(ek::Engine& engine);

    // Plays until `locomotives` locomotives are complete with their medals in the book (or the
    // run fails). `onStep` hears each repair, each medal and the failure that ended the run.
    std::vector<QuestReport> Play(int32_t locomotives,
                                  const std::function<void(const QuestReport&)>& onStep);
    int32_t ArcadeLevelsPlayed() const { return m_arcadeLevels; }
    int32_t ShipsSent() const { return m_ships; }

  private:
    // One arcade level to its end, then to the hangar; the failure, if any.
    std::optional<std::string> EarnInArcade();
    std::optional<std::string> GoToHangar();
    // Every repair the money pays for; a medal when the locomotive is complete.
    std::optional<std::string> RepairWhatIsAffordable(
        std::vector<QuestReport>& reports, const std::function<void(const QuestReport&)>& onStep);
    std::optional<std::string> FinishDialogue();
    std::optional<std::string> CheckMedalInBook(const std::string& train);
    std::optional<std::string> LeaveForPort();
    QuestManager* Hangar() const;
    bool Tap(const ek::Button& button);

    ek::Engine& engine_;
    BotEyes eyes_;
    BotHands hands_;
    BotMoves moves_;
    ArcadeBot arcade_;
    int32_t m_arcadeLevels = 0;
    int32_t m_ships = 0;
    int32_t m_escapes = 0;  // stuck arcade levels left for the hangar
};

}  // namespace keel
