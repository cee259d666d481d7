/*
 * Turns game moments into named events with ordered parameters and appends them to the sink as one
 * JSON line each. The reports end in Send, which hands main-service events to the connector and
 * passes secondary ones straight to Write. Write is the last step and applies the checks that can
 * drop an event. The tutorial and logic reports also keep counters in the stored settings, and
 * finishing a logic pack posts an achievement.
 */
#include "levels/AnalyticsEvents.h"

#include <fmt/chrono.h>
#include <spdlog/spdlog.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include "levels/AnalyticsConnector.h"
#include "persistence/GameMoney.h"
#include "persistence/SaveEnvelope.h"
#include "platform/app/Engine.h"
#include "platform/core/CappedLog.h"
#include "platform/core/Rounding.h"
#include "platform/core/SettingsStore.h"
#include "run/CurrentLevelInfo.h"
#include "services/GameSettings.h"
#include "services/GooglePlayManager.h"

namespace keel {
namespace {

const char* ServiceName(Analytics::Service service) {
    return service == Analytics::Service::kMain ? "main" : "secondary";
}

// The ordered JSON type keeps the list's order, which the default type would sort by name. A name
// that occurs twice keeps its first place but takes the later value.
nlohmann::ordered_json ParametersJson(const Analytics::Parameters& parameters) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto& entry : parameters)
        std::visit([&json, &entry](const auto& v) { json[entry.first] = v; }, entry.second);
    return json;
}

std::string UtcNow() {
    const auto now =
        std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now());
    return fmt::format("{:%Y-%m-%dT%H:%M:%S}Z", now);
}

}  // namespace

// An unset folder is returned as it is: joining the file name to it would give a relative path
// that Write could not tell from a real sink.
std::filesystem::path Analytics::SinkFile() {
    const std::filesystem::path& folder = GameMoney::GetSaveFolder();
    return folder.empty() ? folder : folder / kFileName;
}

void Analytics::Send(Service service, std::string_view eventName, const Parameters& parameters) {
    if (service == Service::kMain)
        AnalyticsConnector::CheckInitialiseAndSendEvent(std::string(eventName), parameters);
    else
        Write(service, eventName, parameters);
}

void Analytics::Write(Service service, std::string_view eventName, const Parameters& parameters) {
    const std::filesystem::path file = SinkFile();
    if (file.empty()) {
        spdlog::warn("Analytics event \"{}\" dropped: no data folder is set", eventName);
        return;
    }
    if (SaveEnvelope::ReadOnly()) return;  // nothing is written in a read-only data folder
    // Without a running engine there are no settings to ask, so the event is written.
    if (ek::Engine* engine = ek::Engine::TryGet();
        engine && !settings::AnalyticsOn(engine->settings()))
        return;
    nlohmann::ordered_json event;
    event["time"] = UtcNow();
    event["service"] = ServiceName(service);
    event["name"] = std::string(eventName);
    event["params"] = ParametersJson(parameters);
    std::string error;
    if (!ek::AppendCappedLine(file, event.dump(), {}, &error))
        spdlog::warn("Analytics event \"{}\" could not be written: {}", eventName, error);
}

namespace {
// A key that was never stored counts as 0, so the first start stores 1. Callers count before they
// send, so a dropped event still raises the counter.
void CountUp(ek::SettingsStore& settings, const char* key) {
    settings.SetInt(key, settings.GetInt(key, 0) + 1);
    settings.Save();
}
}  // namespace

void Analytics::StartTutorialLogic(ek::SettingsStore& settings) {
    CountUp(settings, kTutorialLogicKey);
    Send(Service::kMain, "StartTutorialLogic", {});
}

void Analytics::StartTutorialArcade(ek::SettingsStore& settings) {
    CountUp(settings, kTutorialArcadeKey);
    Send(Service::kMain, "StartTutorialArcade", {});
}

void Analytics::FinishTutorialLogicFull() {
    Send(Service::kMain, "FinishTutorialLogicFull", {});
}

void Analytics::FinishTutorialArcadeFull() {
    Send(Service::kMain, "FinishTutorialArcadeFull", {});
}

void Analytics::FinishLevelLogic(ek::SettingsStore& settings) {
    const int32_t pack = CurrentLevelInfo::Global().LogicPack();
    const std::string suffix = std::to_string(pack);
    const int32_t levelIndex = GameMoney::GetInstance().GetLevelNum(pack);
    const int32_t experiment = settings.GetInt(kExperimentKey, 0);
    const Parameters stage = {{"userLevel", levelIndex}, {"exp_data", experiment}};
    Send(Service::kSecondary, "level_logic_" + suffix, stage);
    Send(Service::kMain, "level_logic_" + suffix, stage);

    const auto size = GameMoney::m_MaxLevelsInfo.find(pack);
    const int32_t packSize = size == GameMoney::m_MaxLevelsInfo.end() ? 0 : size->second;
    // The end is tested before the middle, so one call reports at most one of them. The middle
    // rounds halves to the even number: a pack of 25 has it at level 12 (12.5), a pack of 27 at
    // level 14 (13.5).
    if (levelIndex == packSize) {
        const std::string counterKey = kPackFinishedPrefix + suffix;
        const int32_t finished = settings.GetInt(counterKey, 0) + 1;
        // The copy keeps the stage parameters first and adds the count behind them; this finish is
        // already included in it.
        Parameters finish = stage;
        finish.emplace_back("count_finish", finished);
        Send(Service::kMain, "finish_level_logic_" + suffix, finish);
        settings.SetInt(counterKey, finished);
        settings.Save();
        GooglePlayManager::PostAchievements("LogicLevel" + suffix);
    } else if (levelIndex == ek::RoundHalfEven(packSize / 2.0)) {
        Send(Service::kMain, "half_level_logic_" + suffix, stage);
    }
}

}  // namespace keel
