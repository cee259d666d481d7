/*
 * Checks the choice of language, the phrase lookup and the notices sent when the language changes.
 * The fixture writes small phrase tables, some of them broken on purpose, and SetCurrentLanguage
 * loads the one it needs, so Translate answers from that table and from the fallback language if
 * one was set. Further tests cover the mapping from locale names to languages, the order in which
 * override, remembered choice and locale decide at the start, and assets that follow the current
 * language. The last test reads the real shipped tables.
 */
#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "../core/TempDir.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/SettingsStore.h"
#include "platform/i18n/Localization.h"
#include "platform/i18n/LocalizedAssets.h"

namespace ek {
namespace {

class LocalizationTest : public ::testing::Test {
  protected:
    // The members are built before this body runs, so `localization` exists before the tables are
    // written. The tests rely on tables being read when a language is set, not on construction.
    LocalizationTest() {
        dir.Write("English.json", R"({"Hello":"Hello","Caption":"Level {p1} of {p2}",
                                      "Number":5,"Empty":""})");
        dir.Write("Russian.json", R"({"Hello":"Привет"})");
        dir.Write("German.json", R"({"Hello": "Hallo")");  // cut short
        dir.Write("Italian.json", R"(["Ciao"])");
        // No Portuguese.json.
    }
    // Must stay above `localization`, which takes its path from this folder.
    test::TempDir dir;
    Localization localization{dir.Path()};
};

TEST_F(LocalizationTest, NothingIsTranslatedBeforeALanguageIsSet) {
    EXPECT_EQ(localization.CurrentLanguage(), "");
    EXPECT_EQ(localization.Translate("Hello"), "");
}

TEST_F(LocalizationTest, TranslatesInTheCurrentLanguageOnly) {
    ASSERT_TRUE(localization.SetCurrentLanguage("English"));
    EXPECT_EQ(localization.Translate("Hello"), "Hello");
    EXPECT_EQ(localization.Translate("Missing"), "");
    EXPECT_EQ(localization.Translate("Number"), "");  // not a text: skipped
    EXPECT_EQ(localization.Translate("Caption", "3", "15"), "Level 3 of 15");

    ASSERT_TRUE(localization.SetCurrentLanguage("Russian"));
    EXPECT_EQ(localization.CurrentLanguage(), "Russian");
    EXPECT_EQ(localization.Translate("Hello"), "Привет");
    EXPECT_EQ(localization.Translate("Caption"), "");  // no fallback to English
    // A missing phrase stays empty with parameters as well; no half-filled text is shown.
    EXPECT_EQ(localization.Translate("Caption", "3", "15"), "");
}

TEST_F(LocalizationTest, WithAFallbackAMissingPhraseShowsItsEnglishTextLoggedOnce) {
    localization.SetFallbackLanguage("English");
    ASSERT_TRUE(localization.SetCurrentLanguage("Russian"));
    // The sink keeps the last 16 messages in memory, enough to see whether the three lookups below
    // log more than once.
    auto sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(16);
    const auto previous = spdlog::default_logger();
    spdlog::set_default_logger(std::make_shared<spdlog::logger>("capture", sink));
    EXPECT_EQ(localization.Translate("Hello"), "Привет");  // its own text first
    for (int i = 0; i < 3; ++i)                            // a text refreshed again and again
        EXPECT_EQ(localization.Translate("Caption", "3", "15"), "Level 3 of 15");
    // The previous logger is put back before the checks, so later tests do not log into this sink.
    spdlog::set_default_logger(previous);
    const auto lines = sink->last_formatted();
    // Counts the lines that name the phrase in quotes: three lookups of the same missing phrase
    // may give only one.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) {
                                return line.find("\"Caption\"") != std::string::npos;
                            }),
              1);
    EXPECT_EQ(localization.Translate("Missing"), "");            // in neither
    // The fallback table outlives the change of language, and it answers even when the new
    // language has no table of its own.
    ASSERT_TRUE(localization.SetCurrentLanguage("Portuguese"));  // no table at all
    EXPECT_EQ(localization.Translate("Hello"), "Hello");
}

TEST_F(LocalizationTest, MissingOrBadTablesLeaveTheLanguageEmpty) {
    // One table is cut short, one is a list instead of an object, and one does not exist. The
    // switch still succeeds, and without a fallback each phrase comes back empty.
    for (const char* language : {"German", "Italian", "Portuguese"}) {
        EXPECT_TRUE(localization.SetCurrentLanguage(language)) << language;
        EXPECT_EQ(localization.CurrentLanguage(), language);
        EXPECT_EQ(localization.Translate("Hello"), "") << language;
    }
}

TEST_F(LocalizationTest, UnknownLanguageIsRefusedAndChangesNothing) {
    ASSERT_TRUE(localization.SetCurrentLanguage("Russian"));
    int calls = 0;
    localization.Subscribe([&] { ++calls; });
    // Names must match exactly here, including case; the looser matching of "russian" or "ru"
    // belongs to FindLanguage.
    for (const char* name : {"French", "russian", "", "ru"}) {
        EXPECT_FALSE(localization.SetCurrentLanguage(name)) << name;
    }
    EXPECT_EQ(localization.CurrentLanguage(), "Russian");
    EXPECT_EQ(localization.Translate("Hello"), "Привет");
    EXPECT_EQ(calls, 0);
}

TEST(FormatParams, ReplacesEveryPlaceholder) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"Level {p1} of {p2}", "Level A of B"},
        {"{p2}{p1}{p1}", "BAA"},
        {"no placeholders", "no placeholders"},
        {"{p3} {p1 p1} {P1} {{p1}}", "{p3} {p1 p1} {P1} {A}"},
        {"", ""},
    };
    // Only the exact forms {p1} and {p2} are replaced, so {p3}, {P1} and {p1 p1} stay. In {{p1}}
    // the inner part becomes A and the outer braces remain, giving {A}.
    for (const auto& c : cases) {
        EXPECT_EQ(Localization::FormatParams(c.text, "A", "B"), c.expected) << c.text;
    }
    // A parameter that itself looks like a placeholder is shown as it is.
    EXPECT_EQ(Localization::FormatParams("{p1}/{p2}", "{p2}", "x"), "{p2}/x");
}

TEST(LanguageFromLocale, MapsLocaleNamesToOfferedLanguages) {
    const struct {
        const char* locale;
        const char* language;
    } cases[] = {
        {"ru_RU.UTF-8", "Russian"}, {"ru", "Russian"},          {"RU_ru", "Russian"},
        {"de", "German"},           {"de_AT@euro", "German"},   {"pt_BR", "Portuguese"},
        {"pt-PT", "Portuguese"},    {"it", "Italian"},          {"it_IT.UTF-8", "Italian"},
        {"en_GB.UTF-8", "English"}, {"fr_FR.UTF-8", "English"}, {"", "English"},
        {"C", "English"},           {"POSIX", "English"},       {"C.UTF-8", "English"},
        {"r", "English"},           {"rus", "English"},
    };
    // Only the part before the first separator counts, in any case: "de_AT@euro" gives "de" and so
    // German. It has to match as a whole, so "r" and "rus" end up as English like any unknown
    // locale.
    for (const auto& c : cases) {
        EXPECT_EQ(Localization::LanguageFromLocale(c.locale), c.language) << c.locale;
    }
}

TEST(FindLanguage, AcceptsNamesInAnyCaseAndCodes) {
    EXPECT_EQ(Localization::FindLanguage("german"), "German");
    EXPECT_EQ(Localization::FindLanguage("PORTUGUESE"), "Portuguese");
    EXPECT_EQ(Localization::FindLanguage("it"), "Italian");
    EXPECT_EQ(Localization::FindLanguage("ru_RU.UTF-8"), "Russian");
    EXPECT_EQ(Localization::FindLanguage("en"), "English");
    // Unlike LanguageFromLocale, an unknown name gives no value rather than English, so a caller
    // can tell a bad choice from a real one.
    EXPECT_EQ(Localization::FindLanguage("fr"), std::nullopt);
    EXPECT_EQ(Localization::FindLanguage("C"), std::nullopt);
    EXPECT_EQ(Localization::FindLanguage(""), std::nullopt);
}

TEST_F(LocalizationTest, SubscribersHearOfEachChangeOnce) {
    int calls = 0;
    std::string seen;
    const int id = localization.Subscribe([&] {
        ++calls;
        // Translating inside the callback shows the order of the steps: subscribers are called
        // only after the new language can answer.
        seen = localization.Translate("Hello");  // the new table is already in place
    });
    localization.SetCurrentLanguage("English");
    // Setting the current language again must not notify anyone, so the count stays at 1.
    localization.SetCurrentLanguage("English");  // no change
    EXPECT_EQ(calls, 1);
    localization.SetCurrentLanguage("Russian");
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(seen, "Привет");
    localization.Unsubscribe(id);
    localization.SetCurrentLanguage("English");
    EXPECT_EQ(calls, 2);
}

TEST_F(LocalizationTest, CallbacksMayUnsubscribeWhileCalled) {
    int selfCalls = 0, laterCalls = 0;
    int selfId = 0, laterId = 0;
    // The ids are captured by reference because each is known only after its Subscribe call has
    // returned.
    selfId = localization.Subscribe([&] {
        ++selfCalls;
        localization.Unsubscribe(selfId);
        // The second callback is removed while the notices are being sent, so it must be skipped
        // in this same round. The second change of language then shows that both removals last.
        localization.Unsubscribe(laterId);
    });
    laterId = localization.Subscribe([&] { ++laterCalls; });
    localization.SetCurrentLanguage("English");
    localization.SetCurrentLanguage("Russian");
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(laterCalls, 0);  // removed before its turn
}

// Adds a settings store in the fixture's folder. It is never loaded or saved here, so the choices
// pass through its memory only.
class StartLanguageTest : public LocalizationTest {
  protected:
    SettingsStore settings{dir / "settings.json"};
};

TEST_F(StartLanguageTest, RememberedChoiceWinsOverTheLocale) {
    localization.SetCurrentLanguage("Russian");
    ASSERT_TRUE(localization.RememberLanguage(settings));
    // The choice is stored as a number, 1 for Russian. The default -1 would show that nothing was
    // written.
    EXPECT_EQ(settings.GetInt(Localization::kLanguageKey, -1), 1);

    // A new object has no current language yet, so "Russian" can only come from the settings; the
    // locale alone would have given German.
    Localization next(dir.Path());
    EXPECT_EQ(next.ChooseStartLanguage(settings, "de_DE.UTF-8", ""), "Russian");
    EXPECT_EQ(next.Translate("Hello"), "Привет");
}

TEST_F(StartLanguageTest, ValidOverrideWinsOverEverything) {
    settings.SetInt(Localization::kLanguageKey, 1);
    EXPECT_EQ(localization.ChooseStartLanguage(settings, "de_DE.UTF-8", "it"), "Italian");
    Localization other(dir.Path());
    // An unknown override is ignored and the next source decides: the remembered 1 gives Russian,
    // ahead of the German locale.
    EXPECT_EQ(other.ChooseStartLanguage(settings, "de_DE.UTF-8", "Klingon"), "Russian");
}

TEST_F(StartLanguageTest, WithoutAValidRememberedChoiceTheLocaleDecides) {
    EXPECT_EQ(localization.ChooseStartLanguage(settings, "pt_BR.UTF-8", ""), "Portuguese");
    // A number that fits no language counts as no choice, so the locale "C" decides and gives
    // English.
    settings.SetInt(Localization::kLanguageKey, 5);  // out of range
    Localization other(dir.Path());
    EXPECT_EQ(other.ChooseStartLanguage(settings, "C", ""), "English");
    // With no current language there is nothing to store, and the false result says so.
    EXPECT_FALSE(Localization(dir.Path()).RememberLanguage(settings));  // nothing chosen yet
}

TEST_F(LocalizationTest, LocalizedAssetsAnswerForTheCurrentLanguage) {
    LocalizedAssets<int> materials(localization);
    materials.SetDefault("NoErrorMaterial", 1);
    EXPECT_TRUE(materials.SetForLanguage("NoErrorMaterial", "Russian", 2));
    // An asset for an unknown language is refused, so a misspelt name shows up when assets are
    // registered and not as a missing asset later.
    EXPECT_FALSE(materials.SetForLanguage("NoErrorMaterial", "Klingon", 3));
    EXPECT_TRUE(materials.SetForLanguage("TooHiMaterial", "German", 4));

    localization.SetCurrentLanguage("English");
    // Find returns a pointer: the asset of the current language if there is one, otherwise the
    // default, otherwise null. The same object gives 1 in English and 2 in Russian without being
    // told of the change.
    EXPECT_EQ(*materials.Find("NoErrorMaterial"), 1);
    EXPECT_EQ(materials.Find("TooHiMaterial"), nullptr);  // no default, no English one
    EXPECT_EQ(materials.Find("Missing"), nullptr);
    localization.SetCurrentLanguage("Russian");
    EXPECT_EQ(*materials.Find("NoErrorMaterial"), 2);
    localization.SetCurrentLanguage("German");
    EXPECT_EQ(*materials.Find("TooHiMaterial"), 4);
}

// The shipped tables: each offered language has every English phrase, none left empty.
TEST(ShippedPhraseTables, EveryLanguageHasEveryPhrase) {
    const std::filesystem::path i18nDir = std::filesystem::path(EVENKEEL_ASSET_DIR) / "i18n";
    // A missing file is read as the text "null", and the last argument turns parse exceptions off.
    // Either failure gives a value that is not an object, so the assertion below stops the test.
    const auto english = nlohmann::json::parse(
        ReadWholeFile(i18nDir / "English.json").value_or("null"), nullptr, false);
    ASSERT_TRUE(english.is_object());
    // No fallback language is set, so a phrase missing from a table comes back empty instead of
    // being hidden by its English text.
    Localization localization(i18nDir);
    for (const std::string& language : Localization::Languages()) {
        ASSERT_TRUE(localization.SetCurrentLanguage(language));
        // The English table is the reference: its keys are looked up in each language, while extra
        // phrases in another table go unnoticed.
        for (const auto& [phrase, text] : english.items()) {
            EXPECT_NE(localization.Translate(phrase), "") << language << " lacks " << phrase;
        }
        // The title is a name and must read the same in each language.
        EXPECT_EQ(localization.Translate("GameTitle"), "Even Keel") << language;
    }
}

}  // namespace
}  // namespace ek
