/*
 * Composes the text about what a restart undoes and puts it into the text element on the same
 * object. Init is the entry point: it fills the text at once if translations are available, and
 * otherwise blanks it and starts a repeating check that calls Init again. ComposeText keeps no
 * state and works only from the record it is given and from SceneFlow.
 */
#include "screens/TextOnRestartLevel.h"

#include <spdlog/spdlog.h>

#include <cstdlib>

#include "persistence/GameMoney.h"
#include "persistence/MoneyFormat.h"
#include "platform/app/Engine.h"
#include "platform/i18n/Localization.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/Scheduler.h"
#include "platform/ui/Text.h"
#include "run/SceneFlow.h"

namespace keel {

namespace {

// Every line starts with a line break, the first one too: the text sits a line below what is
// above it.
void AppendLine(std::string& text, const std::string& line) {
    text += '\n';
    text += line;
}

}  // namespace

std::string TextOnRestartLevel::ComposeText(const ek::Localization& i18n, const GameMoney& money) {
    std::string text;
    const int64_t moneyDiff = money.GetDiffMoneyArcadeBegLevel();
    if (moneyDiff != 0) {
        // A negative difference means the level cost money, which a restart gives back.
        const char* phrase = moneyDiff < 0 ? kPhraseMoneyBack : kPhraseMoneyLost;
        // The phrase carries the direction, so the amount is passed without its sign: a difference
        // of -250 gives the money-back phrase with 250.
        AppendLine(text, i18n.Translate(phrase, FormatMoney(std::llabs(moneyDiff)), ""));
    }
    const int64_t shipDiff = money.GetDiffShipArcadeBegLevel();
    if (shipDiff != 0) AppendLine(text, i18n.Translate(kPhraseShips, std::to_string(shipDiff), ""));
    if (SceneFlow::QuestHasChangesSinceLevelStart())
        AppendLine(text, i18n.Translate(kPhraseDetails));
    return text;
}

void TextOnRestartLevel::Init() {
    ek::Text* text = TextElement();
    if (!text) {
        spdlog::error("TextOnRestartLevel on '{}' has no text to fill", gameObject().Path());
        return;
    }
    const ek::Localization& i18n = engine().i18n();
    // An empty translation of this one phrase is taken as the sign that no translations are loaded
    // yet.
    if (i18n.Translate(kPhraseMoneyBack).empty()) {
        text->SetText("");
        StartTranslationCheck();
        return;
    }
    // Ends the repeating check when this call came from it; does the same when Init is called from
    // elsewhere while a check is still running.
    engine().scheduler().CancelInvoke(*this, kTranslationCheck);
    text->SetText(ComposeText(i18n, GameMoney::GetInstance()));
}

void TextOnRestartLevel::StartTranslationCheck() {
    ek::Scheduler& scheduler = engine().scheduler();
    // Init may run several times while waiting; this keeps it to one check per object.
    if (scheduler.IsInvoking(*this, kTranslationCheck)) return;
    spdlog::info("TextOnRestartLevel: waiting for the translations of '{}'", kPhraseMoneyBack);
    scheduler.InvokeRepeating(
        *this, kTranslationCheck, kTranslationCheckSeconds, kTranslationCheckSeconds,
        [this] {
            if (!engine().i18n().Translate(kPhraseMoneyBack).empty()) Init();
        },
        ek::Clock::Unscaled);
}

bool TextOnRestartLevel::IsWaitingForTranslations() const {
    return engine().scheduler().IsInvoking(*this, kTranslationCheck);
}

ek::Text* TextOnRestartLevel::TextElement() const {
    return gameObject().GetComponent<ek::Text>();
}

}  // namespace keel
