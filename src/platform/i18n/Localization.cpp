/*
 * Loads phrase tables from JSON and answers lookups from two of them held in memory, the current
 * language's and the fallback's. SetCurrentLanguage is the one place where the current language
 * changes; ChooseStartLanguage picks a name and hands it on there, so subscribers already present
 * hear of the start language too. A language goes by its English name, which is also its file
 * name, while the settings keep its position in kLanguageCodes. Translate reads the loaded tables
 * and touches no file.
 */
#include "platform/i18n/Localization.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "platform/core/AtomicFile.h"
#include "platform/core/SettingsStore.h"

namespace ek {
namespace {

struct LanguageCode {
    std::string_view name;
    std::string_view code;  // ISO 639-1
};

// The order is stored data: RememberLanguage saves a language's position here, so 1 in a settings
// file means Russian. New languages belong at the end; moving or removing a row would make
// remembered numbers pick another language.
constexpr std::array<LanguageCode, 5> kLanguageCodes{{{"English", "en"},
                                                      {"Russian", "ru"},
                                                      {"German", "de"},
                                                      {"Portuguese", "pt"},
                                                      {"Italian", "it"}}};

std::string Lowercase(std::string_view text) {
    std::string lower(text);
    // std::tolower is undefined for negative values other than EOF, and bytes of non-ASCII text
    // can be negative as plain char, hence the unsigned char parameter.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// "pt_BR.UTF-8", "pt-BR", "pt@euro" -> "pt".
std::string LanguageCodeOf(std::string_view locale) {
    // Without a separator find_first_of gives npos and substr keeps the whole text, so "DE"
    // becomes "de" and "German" becomes "german", which matches no code.
    return Lowercase(locale.substr(0, locale.find_first_of("_-.@")));
}

// An unreadable or malformed file ends in a log line and an empty table, not an exception, so a
// language switch still goes through.
std::map<std::string, std::string, std::less<>> LoadPhraseTable(const std::filesystem::path& file) {
    std::map<std::string, std::string, std::less<>> phrases;
    const std::optional<std::string> text = ReadWholeFile(file);
    if (!text) {
        spdlog::error("The phrase table {} cannot be read; its texts will be empty", file.string());
        return phrases;
    }
    // With exceptions off a syntax error yields a discarded value, for which is_object() is false;
    // the one check below covers both broken JSON and a wrong top-level type.
    const nlohmann::json table = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (!table.is_object()) {
        spdlog::error(
            "The phrase table {} is not a JSON object of UTF-8 texts; its texts will be "
            "empty",
            file.string());
        return phrases;
    }
    for (const auto& [phrase, value] : table.items()) {
        if (value.is_string()) {
            phrases.emplace(phrase, value.get<std::string>());
        } else {
            spdlog::error("The phrase \"{}\" in {} is not a text; it is ignored", phrase,
                          file.string());
        }
    }
    return phrases;
}

}  // namespace

Localization::Localization(std::filesystem::path i18nDir) : m_i18nDir(std::move(i18nDir)) {}

const std::vector<std::string>& Localization::Languages() {
    // Built at the first call and kept until the program ends, so callers may hold on to the
    // returned reference.
    static const std::vector<std::string> languages = [] {
        std::vector<std::string> names;
        for (const LanguageCode& language : kLanguageCodes) names.emplace_back(language.name);
        return names;
    }();
    return languages;
}

std::optional<std::string> Localization::FindLanguage(std::string_view nameOrCode) {
    const std::string lower = Lowercase(nameOrCode);
    const std::string code = LanguageCodeOf(nameOrCode);
    for (const LanguageCode& language : kLanguageCodes) {
        // The whole text is compared with the names, but only the part before the first separator
        // with the codes: "PT_br" gives "pt" and so finds Portuguese.
        if (lower == Lowercase(language.name) || code == language.code) {
            return std::string(language.name);
        }
    }
    return std::nullopt;
}

std::string Localization::LanguageFromLocale(std::string_view locale) {
    const std::string code = LanguageCodeOf(locale);
    for (const LanguageCode& language : kLanguageCodes) {
        if (code == language.code) return std::string(language.name);
    }
    return "English";
}

std::string Localization::SystemLocaleFromEnvironment() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // A variable set to an empty text counts as unset, so an empty LC_ALL lets LC_MESSAGES or
        // LANG decide.
        if (value != nullptr && value[0] != '\0') return value;
    }
    return {};
}

// Works in one pass and does not scan inserted text again. For "{p1} of {p2}" with p1 "{p2}" and
// p2 "5" the result is "{p2} of 5"; two replacements in a row would give "5 of 5".
std::string Localization::FormatParams(std::string text, std::string_view p1, std::string_view p2) {
    constexpr std::string_view kP1 = "{p1}";
    constexpr std::string_view kP2 = "{p2}";
    std::string result;
    result.reserve(text.size() + p1.size() + p2.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::string_view rest = std::string_view(text).substr(pos);
        if (rest.starts_with(kP1)) {
            result += p1;
            pos += kP1.size();
        } else if (rest.starts_with(kP2)) {
            result += p2;
            pos += kP2.size();
        } else {
            result += text[pos++];
        }
    }
    return result;
}

bool Localization::SetCurrentLanguage(const std::string& name) {
    const auto& languages = Languages();
    if (std::find(languages.begin(), languages.end(), name) == languages.end()) {
        spdlog::error("Unknown language \"{}\"; the language stays \"{}\"", name, m_current);
        return false;
    }
    // Returns before any loading, so choosing the same language again does not reread a table file
    // that has changed.
    if (name == m_current) return true;
    m_phrases =
        name == m_fallback ? m_fallbackPhrases : LoadPhraseTable(m_i18nDir / (name + ".json"));
    m_current = name;
    m_fallbackLogged.clear();
    // Comes last because callbacks may call Translate or CurrentLanguage and must find the new
    // table and name in place.
    NotifySubscribers();
    return true;
}

void Localization::SetFallbackLanguage(const std::string& name) {
    m_fallback = name;
    m_fallbackPhrases.clear();
    m_fallbackLogged.clear();
    if (!name.empty()) m_fallbackPhrases = LoadPhraseTable(m_i18nDir / (name + ".json"));
}

std::string Localization::Translate(std::string_view phrase) const {
    if (const auto found = m_phrases.find(phrase); found != m_phrases.end()) return found->second;
    // With no language set the fallback is not consulted either; when the current language is
    // itself the fallback there is no other table to try.
    if (m_current.empty() || m_current == m_fallback) return {};
    const auto standIn = m_fallbackPhrases.find(phrase);
    if (standIn == m_fallbackPhrases.end()) return {};
    // insert() tells whether the phrase was new, so a text asked for repeatedly is logged once
    // until the current or the fallback language changes.
    if (m_fallbackLogged.insert(std::string(phrase)).second)
        spdlog::warn("The phrase \"{}\" has no {} text; the {} one is shown", phrase, m_current,
                     m_fallback);
    return standIn->second;
}

std::string Localization::Translate(std::string_view phrase, std::string_view p1,
                                    std::string_view p2) const {
    return FormatParams(Translate(phrase), p1, p2);
}

int Localization::Subscribe(std::function<void()> onLanguageChanged) {
    // Ids count up and are not handed out again, so a late Unsubscribe with an old id cannot
    // remove a newer subscriber.
    const int id = m_nextSubscriberId++;
    m_subscribers.emplace_back(id, std::move(onLanguageChanged));
    return id;
}

void Localization::Unsubscribe(int id) {
    std::erase_if(m_subscribers, [id](const auto& subscriber) { return subscriber.first == id; });
}

bool Localization::IsSubscribed(int id) const {
    return std::any_of(m_subscribers.begin(), m_subscribers.end(),
                       [id](const auto& subscriber) { return subscriber.first == id; });
}

void Localization::NotifySubscribers() {
    // A copy, because callbacks may change the list; one removed meanwhile is not called.
    const auto subscribers = m_subscribers;
    for (const auto& [id, callback] : subscribers) {
        // IsSubscribed looks at the live list, not the copy. Calling an empty std::function would
        // throw, so those are skipped.
        if (IsSubscribed(id) && callback) callback();
    }
}

const std::string& Localization::ChooseStartLanguage(SettingsStore& settings,
                                                     std::string_view systemLocale,
                                                     std::string_view override) {
    if (!override.empty()) {
        if (const std::optional<std::string> chosen = FindLanguage(override)) {
            SetCurrentLanguage(*chosen);
            spdlog::info("Language: {} (asked for on the command line)", m_current);
            return m_current;
        }
        // The languages in this message are written out by hand and have to follow kLanguageCodes.
        spdlog::warn(
            "Unknown language \"{}\" asked for; the offered languages are English, "
            "Russian, German, Portuguese and Italian",
            override);
    }
    if (settings.HasKey(kLanguageKey)) {
        const int32_t index = settings.GetInt(kLanguageKey);
        // The number comes from a file, so it is checked before it is used as an index: with five
        // languages 0 to 4 pass, and 5 falls through to the system locale.
        if (index >= 0 && index < static_cast<int32_t>(Languages().size())) {
            SetCurrentLanguage(Languages()[static_cast<std::size_t>(index)]);
            spdlog::info("Language: {} (the remembered choice)", m_current);
            return m_current;
        }
        spdlog::warn("The remembered language number {} is not offered; it is ignored", index);
    }
    SetCurrentLanguage(LanguageFromLocale(systemLocale));
    spdlog::info("Language: {} (from the system locale \"{}\")", m_current, systemLocale);
    return m_current;
}

bool Localization::RememberLanguage(SettingsStore& settings) const {
    const auto& languages = Languages();
    const auto found = std::find(languages.begin(), languages.end(), m_current);
    if (found == languages.end()) return false;
    // The position is what ChooseStartLanguage reads back: German is stored as 2. With no language
    // set the search above fails and the settings stay untouched.
    settings.SetInt(kLanguageKey, static_cast<int32_t>(found - languages.begin()));
    return true;
}

}  // namespace ek
