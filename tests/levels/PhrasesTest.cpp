// Every phrase that the levels and the ship exchange show is translated into every language,
// with the placeholders its text needs.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/i18n/Localization.h"

namespace keel {
namespace {

// Pairs a phrase key with the substrings its text has to contain. An empty list still demands that
// the key exists and its text is not empty.
struct PhraseCase {
    const char* name;
    std::vector<const char*> placeholders;
};

TEST(Phrases, AreTranslatedInEveryLanguage) {
    const std::vector<PhraseCase> phrases = {
        {"LevelViewLogic1", {"{p1}", "{p2}"}},
        {"LevelViewLogic2", {"{p1}", "{p2}"}},
        {"LevelLogic1.finish", {}},
        {"LevelLogic2.finish", {}},
        {"SendShipPrice", {"{p1}"}},
        {"SendShipPriceNegative", {"{p1}"}},
        {"SendShipPriceCannotSend", {}},
        {"SendShipHint", {}},
        {"SendShipButton", {}},
        {"SendShipCancel", {}},
        {"RotateClockwise", {}},
        {"RotateNotClockwise", {}},
        {"RotateUpsideDown", {}},
        {"LayDown", {}},
        {"CargoOutside", {}},
        {"TooWeight", {}},
        {"HangingDown", {}},
        {"TooHi", {}},
        {"Balance.level", {}},
        {"Balance.tilted", {}},
        {"Balance.load", {"{p1}"}},
        {"LevelBanner.start", {"{p1}", "{p2}"}},
        {"LevelBanner.goal", {}},
        {"LevelBanner.solved", {"{p1}"}},
        {"LevelBanner.shipLeaves", {}},
        {"LevelBanner.packDone", {}},
        {"NextLevel.menu", {}},
        {"NextLevel.nextPack", {}},
    };
    // The language list comes from the localization code, so a language added there needs its own
    // JSON file before this test passes.
    for (const std::string& language : ek::Localization::Languages()) {
        std::ifstream in(std::string(EVENKEEL_ASSET_DIR) + "/i18n/" + language + ".json");
        // A missing or empty file makes parse throw, which ends the test as failed instead of
        // skipping the language.
        const nlohmann::json table = nlohmann::json::parse(in);
        for (const PhraseCase& phrase : phrases) {
            // Has to be an ASSERT: operator[] on a const json object must not be used with an
            // absent key, so the lookup below relies on this check. The get after it throws if the
            // value is not a string.
            ASSERT_TRUE(table.contains(phrase.name)) << language << ": " << phrase.name;
            const std::string text = table[phrase.name].get<std::string>();
            EXPECT_FALSE(text.empty()) << language << ": " << phrase.name;
            // Looks for presence, not position, so translations are free to reorder placeholders.
            for (const char* placeholder : phrase.placeholders)
                EXPECT_NE(text.find(placeholder), std::string::npos)
                    << language << ": " << phrase.name << " lacks " << placeholder;
        }
    }
}

}  // namespace
}  // namespace keel
