/*
 * Keeps integer settings in m_values and exchanges them with a JSON file that holds a format
 * version and an object of values. Load replaces the whole map; a file it cannot use as a whole
 * goes to SetAside and leaves the map empty. Getters and setters touch only the map, so a change
 * reaches the disk through Save, and a Load before that drops it.
 */
#include "platform/core/SettingsStore.h"

#include <spdlog/spdlog.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "platform/core/AtomicFile.h"

namespace ek {
namespace {

constexpr int kFormatVersion = 1;

bool FitsInt32(const nlohmann::json& value) {
    // Unsigned values come first because is_number_integer is true for them too: read as int64_t,
    // 18446744073709551615 would become -1 and seem to fit.
    if (value.is_number_unsigned()) {
        return value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
    }
    if (!value.is_number_integer()) return false;
    const int64_t number = value.get<int64_t>();
    return number >= std::numeric_limits<int32_t>::min() &&
           number <= std::numeric_limits<int32_t>::max();
}

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path file) : m_file(std::move(file)) {}

SettingsStore::LoadResult SettingsStore::SetAside(std::string_view reason,
                                                  std::string_view problem) {
    const std::filesystem::path aside = MoveAside(m_file, reason);
    spdlog::error("The settings file {} {}; it was moved to {} and the default settings are used",
                  m_file.string(), problem, aside.empty() ? "nowhere" : aside.string());
    return LoadResult::kMovedAside;
}

SettingsStore::LoadResult SettingsStore::Load() {
    // Cleared before any check, so each early return leaves an empty store and GetInt gives the
    // defaults.
    m_values.clear();
    std::error_code ec;
    // symlink_status does not follow links, so a link with a missing target counts as a file and
    // not as kNoFile.
    if (!std::filesystem::exists(std::filesystem::symlink_status(m_file, ec))) {
        return LoadResult::kNoFile;
    }
    const std::optional<std::string> text = ReadWholeFile(m_file);
    if (!text) return SetAside("unreadable", "cannot be read");

    const nlohmann::json root = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) return SetAside("corrupt", "is not valid JSON");
    // The order matters: at() throws on a missing key, so contains() has to come first.
    if (!root.is_object() || !root.contains("version") || !root.contains("values") ||
        !root.at("values").is_object() || !root.at("version").is_number_integer()) {
        return SetAside("corrupt", "does not hold a version and an object of values");
    }
    if (root.at("version").get<int64_t>() != kFormatVersion) {
        return SetAside("unsupported", "has a format version this game does not know");
    }
    // One bad value costs only that setting. It is not kept in m_values, so the next Save writes
    // the file without it.
    for (const auto& [key, value] : root.at("values").items()) {
        if (FitsInt32(value)) {
            m_values.emplace(key, value.get<int32_t>());
        } else {
            spdlog::error("The setting \"{}\" in {} is not a 32-bit integer ({}); it is ignored",
                          key, m_file.string(),
                          // a nested value is only named: printing it recurses without bound
                          value.is_structured() ? std::string(value.type_name()) : value.dump());
        }
    }
    return LoadResult::kLoaded;
}

bool SettingsStore::Save() const {
    nlohmann::json values = nlohmann::json::object();
    for (const auto& [key, value] : m_values) values[key] = value;
    const nlohmann::json root = {{"version", kFormatVersion}, {"values", values}};

    std::error_code ec;
    // The error code is not looked at here; a missing folder shows up as a failure of the write
    // below.
    if (m_file.has_parent_path()) std::filesystem::create_directories(m_file.parent_path(), ec);
    std::string error;
    if (!WriteFileAtomically(m_file, root.dump(2) + "\n", &error)) {
        spdlog::error("Could not save the settings: {}", error);
        return false;
    }
    return true;
}

int32_t SettingsStore::GetInt(std::string_view key, int32_t defaultValue) const {
    const auto found = m_values.find(key);
    return found == m_values.end() ? defaultValue : found->second;
}

void SettingsStore::SetInt(std::string_view key, int32_t value) {
    // Looking the key up first means a std::string is built only for a new key.
    const auto found = m_values.find(key);
    if (found != m_values.end()) {
        found->second = value;
    } else {
        m_values.emplace(std::string(key), value);
    }
}

bool SettingsStore::HasKey(std::string_view key) const {
    return m_values.contains(key);
}

void SettingsStore::DeleteKey(std::string_view key) {
    if (const auto found = m_values.find(key); found != m_values.end()) m_values.erase(found);
}

void SettingsStore::DeleteAll() {
    m_values.clear();
}

}  // namespace ek
