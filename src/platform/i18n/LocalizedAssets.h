#pragma once
// Assets chosen by name whose look depends on the interface language (for example materials with
// written words on them): each name has a default and optionally one value per language.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/i18n/Localization.h"

namespace ek {

template <class T>
class LocalizedAssets {
  public:
    // Answers for the current language of `localization`, which must outlive this registry.
    explicit LocalizedAssets(const Localization& localization) : m_localization(localization) {}

    void SetDefault(std::string_view name, T value) {
        EntryFor(name).defaultValue = std::move(value);
    }

    // False (and nothing stored) when `language` is not one of Localization::Languages().
    bool SetForLanguage(std::string_view name, std::string_view language, T value) {
        const std::optional<std::string> known = Localization::FindLanguage(language);
        if (!known || *known != language) return false;
        EntryFor(name).perLanguage.insert_or_assign(*known, std::move(value));
        return true;
    }

    // The value of `name` for the current language, else its default; null when it has neither.
    const T* Find(std::string_view name) const {
        const auto entry = m_entries.find(name);
        if (entry == m_entries.end()) return nullptr;
        const auto& perLanguage = entry->second.perLanguage;
        if (const auto value = perLanguage.find(m_localization.CurrentLanguage());
            value != perLanguage.end()) {
            return &value->second;
        }
        return entry->second.defaultValue ? &*entry->second.defaultValue : nullptr;
    }

  private:
    struct Entry {
        std::optional<T> defaultValue;
        std::map<std::string, T, std::less<>> perLanguage;
    };

    Entry& EntryFor(std::string_view name) {
        const auto found = m_entries.find(name);
        if (found != m_entries.end()) return found->second;
        return m_entries.emplace(std::string(name), Entry{}).first->second;
    }

    const Localization& m_localization;
    std::map<std::string, Entry, std::less<>> m_entries;
};

}  // namespace ek
