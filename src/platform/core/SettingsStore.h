#pragma once
// The stored settings: switches, one-time flags and counters, each a string key with a 32-bit
// integer value, kept in one JSON file ({"version":1,"values":{...}}).
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace ek {

class SettingsStore {
  public:
    enum class LoadResult {
        kLoaded,     // values read from the file (entries of the wrong type skipped)
        kNoFile,     // no file yet: the store is empty
        kMovedAside  // the file was corrupt or unreadable: moved aside, the store is empty
    };

    explicit SettingsStore(std::filesystem::path file);

    // Replaces the values in memory with those of the file. A bad file is never overwritten
    // later: it is renamed to "<name>.corrupt-<time>" (or ".unreadable-", ".unsupported-") first.
    LoadResult Load();

    // Writes all values atomically; false (with an error in the log) when the file cannot be
    // written. Changes are only kept on disk once this is called.
    bool Save() const;

    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    void SetInt(std::string_view key, int32_t value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    const std::filesystem::path& File() const { return m_file; }

  private:
    LoadResult SetAside(std::string_view reason, std::string_view problem);

    std::filesystem::path m_file;
    std::map<std::string, int32_t, std::less<>> m_values;
};

}  // namespace ek
