/*
 * Serves configuration values from a local JSON file in three layers: defaults, fetched and
 * active. Fetch fills the fetched layer, Activate copies it over the active one, and Value reads
 * active first, then defaults. Callbacks run before each call returns.
 */
#include "platform/services/RemoteConfigSource.h"

#include <spdlog/spdlog.h>

#include <fstream>
#include <system_error>

namespace ek {

LocalRemoteConfig::LocalRemoteConfig(std::filesystem::path file) : m_file(std::move(file)) {}

void LocalRemoteConfig::SetDefaults(Values defaults, Done done) {
    m_defaults = std::move(defaults);
    if (done) done(true);
}

void LocalRemoteConfig::Fetch(Done done) {
    // Dropped first, so a failed fetch leaves nothing to activate; values already active stay in
    // use.
    m_fetched.clear();
    m_bFetched = false;
    std::error_code error;
    // The error_code form does not throw; an unreadable path counts as missing.
    if (!std::filesystem::is_regular_file(m_file, error)) {
        spdlog::info("Remote parameters: no {} here; the built-in ones stay", m_file.string());
        if (done) done(false);
        return;
    }
    std::ifstream in(m_file, std::ios::binary);
    const nlohmann::json root = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded() || !root.is_object()) {
        spdlog::error("Remote parameters: {} is not a JSON object; the built-in ones stay",
                      m_file.string());
        if (done) done(false);
        return;
    }
    for (const auto& [key, value] : root.items()) m_fetched[key] = value;
    m_bFetched = true;
    if (done) done(true);
}

void LocalRemoteConfig::Activate(Done done) {
    // Replaces the whole set, so a key gone from the file falls back to its default.
    if (m_bFetched) m_active = m_fetched;
    if (done) done(m_bFetched);
}

nlohmann::json LocalRemoteConfig::Value(std::string_view key) const {
    // An activated null is returned as it is and hides the default.
    if (const auto active = m_active.find(key); active != m_active.end()) return active->second;
    if (const auto fallback = m_defaults.find(key); fallback != m_defaults.end())
        return fallback->second;
    return nullptr;
}

}  // namespace ek
