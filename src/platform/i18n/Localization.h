#pragma once
// The interface languages: one phrase table per language, read from "<i18nDir>/<Language>.json"
// (a flat JSON object of phrase name -> UTF-8 text), the current language, and a notification
// for everything that shows text when the language changes.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ek {

class SettingsStore;

class Localization {
  public:
    // The settings key of the remembered language: its index in Languages().
    static constexpr std::string_view kLanguageKey = "Language";

    explicit Localization(std::filesystem::path i18nDir);

    // The offered languages: "English", "Russian", "German", "Portuguese", "Italian".
    static const std::vector<std::string>& Languages();
    // The language named (in any letter case) or coded ("ru", "pt_BR") by `nameOrCode`, if offered.
    static std::optional<std::string> FindLanguage(std::string_view nameOrCode);
    // The language for a locale name such as "ru_RU.UTF-8", "de" or "pt-BR"; English for anything
    // else, including "", "C" and "POSIX".
    static std::string LanguageFromLocale(std::string_view locale);
    // The messages locale from LC_ALL, LC_MESSAGES or LANG (first one set); empty when none is.
    static std::string SystemLocaleFromEnvironment();
    // Replaces every "{p1}" by p1 and "{p2}" by p2. Placeholders inside the parameters themselves
    // are left alone.
    static std::string FormatParams(std::string text, std::string_view p1, std::string_view p2);

    // Makes `name` (one of Languages()) current and loads its table, then notifies subscribers.
    // A missing or bad table is logged and leaves the language with no phrases. An unknown name is
    // refused with a log line and false, and nothing changes. Choosing the current one again does
    // nothing.
    bool SetCurrentLanguage(const std::string& name);
    // Empty until a language is set.
    const std::string& CurrentLanguage() const { return m_current; }

    // The language whose text stands in for a phrase the current language lacks (each such
    // phrase logged once); empty (the default): none, the phrase is empty.
    void SetFallbackLanguage(const std::string& name);
    // The text of `phrase` in the current language, else in the fallback language; empty when
    // neither has it or no language is set.
    std::string Translate(std::string_view phrase) const;
    // As Translate, with the placeholders replaced (see FormatParams); empty when the phrase is.
    std::string Translate(std::string_view phrase, std::string_view p1, std::string_view p2) const;

    // `onLanguageChanged` is called after every change of the current language. Returns the id
    // for Unsubscribe. Callbacks may subscribe and unsubscribe (themselves included) while called.
    int Subscribe(std::function<void()> onLanguageChanged);
    void Unsubscribe(int id);

    // Sets the language at start-up: `override` (a command-line choice) when it names an offered
    // language, else the choice remembered in `settings`, else the language of `systemLocale`.
    // Returns the language set.
    const std::string& ChooseStartLanguage(SettingsStore& settings, std::string_view systemLocale,
                                           std::string_view override);
    // Stores the current language in `settings` (the caller saves them); false when none is set.
    bool RememberLanguage(SettingsStore& settings) const;

  private:
    void NotifySubscribers();
    bool IsSubscribed(int id) const;

    std::filesystem::path m_i18nDir;
    std::string m_current;
    std::map<std::string, std::string, std::less<>> m_phrases;
    std::string m_fallback;
    std::map<std::string, std::string, std::less<>> m_fallbackPhrases;
    // The phrases already logged as taken from the fallback, per current language.
    mutable std::set<std::string, std::less<>> m_fallbackLogged;
    std::vector<std::pair<int, std::function<void()>>> m_subscribers;
    int m_nextSubscriberId = 1;
};

}  // namespace ek
