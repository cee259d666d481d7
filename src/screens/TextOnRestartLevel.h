#pragma once
// The text that tells what restarting the arcade level takes back: the money earned or lost in
// it, the ships sent in it and the repairs paid for since it began. Shown on the restart
// confirmation and the game-over panel. Until the translations are there it keeps checking
// twice a second of real time and fills itself in as soon as they are.
#include <string>

#include "platform/scene/Component.h"

namespace ek {
class Localization;
class Text;
}  // namespace ek

namespace keel {

class GameMoney;

class TextOnRestartLevel : public ek::Component {
  public:
    static constexpr const char* kPhraseMoneyBack = "RestartLevel.money.incr";
    static constexpr const char* kPhraseMoneyLost = "RestartLevel.money.decr";
    static constexpr const char* kPhraseShips = "RestartLevel.ships";
    static constexpr const char* kPhraseDetails = "RestartLevel.details";
    static constexpr float kTranslationCheckSeconds = 0.5f;
    static constexpr const char* kTranslationCheck = "WaitForTranslations";

    // Fills the text of this object now, or once the translations have been loaded.
    void Init();
    // The lines for a progress record, one per change a restart would undo, each after a line
    // break; empty when a restart takes nothing back.
    static std::string ComposeText(const ek::Localization& i18n, const GameMoney& money);

    bool IsWaitingForTranslations() const;

  private:
    void StartTranslationCheck();
    ek::Text* TextElement() const;
};

}  // namespace keel
