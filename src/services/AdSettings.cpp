/*
 * Builds the settings of both advertising networks by laying the file's values over built-in
 * defaults. ReadAdSettings starts from DefaultAdSettings and returns those unchanged if the file
 * is missing, unreadable or not a JSON object. Otherwise ReadNetwork goes through each network's
 * section on its own, so a bad value in one leaves the other untouched.
 */
#include "services/AdSettings.h"

#include <spdlog/spdlog.h>

#include <nlohmann/json.hpp>

#include "platform/core/AtomicFile.h"

namespace keel {

namespace {

using Json = nlohmann::json;

// `network` comes in holding the defaults and is changed in place; a missing section leaves it as
// it is.
void ReadNetwork(const Json& root, const char* section, const char* idKey,
                 AdNetworkSettings& network, const std::string& where) {
    const auto it = root.find(section);
    if (it == root.end()) return;
    const std::string context = where + " \"" + section + "\"";
    network.source = ek::ReadPromoClipConfig(*it, network.source, context);
    if (!it->is_object()) return;
    if (const auto id = it->find(idKey); id != it->end()) {
        // A wrong identifier does not spoil the rest of the section: with "gameId": 42 the error
        // is logged, \"evenkeel-house\" stays and the delays read above still apply.
        if (id->is_string() && !id->get<std::string>().empty())
            network.identifier = id->get<std::string>();
        else
            spdlog::error("{}: \"{}\" must be a non-empty text; keeping '{}'", context, idKey,
                          network.identifier);
    }
}

}  // namespace

AdSettings DefaultAdSettings() {
    AdSettings settings;
    settings.first.identifier = "evenkeel-house-rewarded";
    settings.first.source.name = "first network";
    settings.first.source.initDelay = 0.5f;
    settings.first.source.loadDelay = 2.5f;
    settings.second.identifier = "evenkeel-house";
    settings.second.source.name = "second network";
    settings.second.source.initDelay = 1.0f;
    settings.second.source.loadDelay = 4.0f;
    return settings;
}

AdSettings ReadAdSettings(const std::filesystem::path& file) {
    AdSettings settings = DefaultAdSettings();
    std::error_code ec;
    // The error_code form does not throw; a check that fails counts as a missing file.
    if (!std::filesystem::exists(file, ec)) {
        spdlog::info("No {}: the advertising networks use their defaults", file.string());
        return settings;
    }
    const std::optional<std::string> text = ek::ReadWholeFile(file);
    if (!text) {
        spdlog::error("{} cannot be read; the advertising networks use their defaults",
                      file.string());
        return settings;
    }
    // With exceptions switched off, broken JSON comes back as a discarded value. Valid JSON of
    // another kind, such as an array, is turned away by the same test.
    const Json root = Json::parse(*text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        spdlog::error("{} is not a JSON object; the advertising networks use their defaults",
                      file.string());
        return settings;
    }
    ReadNetwork(root, "firstNetwork", "rewardedAdUnitId", settings.first, file.string());
    ReadNetwork(root, "secondNetwork", "gameId", settings.second, file.string());
    return settings;
}

}  // namespace keel
