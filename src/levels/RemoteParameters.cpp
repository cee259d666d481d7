/*
 * Passes remote values to Pack1Experiment and reports to analytics the experiment it returns, if
 * there is one. Analytics::Init creates a file-based source, gives it to the run state to keep,
 * and starts the sequence. Activation runs inside the fetch callback and applying inside the
 * activation callback, so a failure at either point leaves the earlier values in force.
 */
#include "levels/RemoteParameters.h"

#include <spdlog/spdlog.h>

#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "levels/AnalyticsConnector.h"
#include "levels/AnalyticsEvents.h"
#include "platform/services/RemoteConfigSource.h"
#include "run/ConfigSingleton.h"
#include "run/RunState.h"

namespace keel {
namespace {

// The remote group as a whole 32-bit number; unknown (with a log line) otherwise.
int32_t RemoteExperiment(const nlohmann::json& value) {
    // The JSON library counts 1 as an integer but 1.0 as a float, so 1.0 is refused.
    if (value.is_number_integer()) {
        const int64_t number = value.get<int64_t>();
        // The range is tested in 64 bits before narrowing: 4294967297 cast straight to 32 bits
        // would turn into group 1.
        if (number >= std::numeric_limits<int32_t>::min() &&
            number <= std::numeric_limits<int32_t>::max())
            return static_cast<int32_t>(number);
    }
    spdlog::error("Remote parameters: \"{}\" is not a 32-bit whole number; no group is taken",
                  kRemoteExperimentKey);
    return Pack1Experiment::kUnknown;
}

// "conf" as JSON text: a text as it stands, an object written out; anything else changes
// nothing (with a log line).
std::string RemoteConfigText(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_object()) return value.dump();
    spdlog::error("Remote parameters: \"{}\" is neither a JSON object nor its text; ignored",
                  kRemoteConfigKey);
    // An empty object keeps the result valid JSON text for the caller.
    return "{}";
}

void ApplyActivated(const ek::IRemoteConfigSource& remote) {
    const std::optional<std::string> experiment = Pack1Experiment::OnRemoteValuesActivated(
        RemoteExperiment(remote.Value(kRemoteExperimentKey)),
        RemoteConfigText(remote.Value(kRemoteConfigKey)));
    if (experiment) Analytics::StartExperiment(*experiment);
}

}  // namespace

void RemoteParameters::Start(ek::IRemoteConfigSource& remote, ek::SettingsStore& settings) {
    // The stored group is handled before any callback of the source can run.
    Pack1Experiment::OnRemoteServiceStarted(settings);
    ek::IRemoteConfigSource::Values defaults;
    defaults[std::string(kRemoteExperimentKey)] = kBuiltInRemoteExperiment;
    defaults[std::string(kRemoteConfigKey)] = std::string(kBuiltInRemoteConfig);
    remote.SetDefaults(std::move(defaults), [](bool ok) {
        if (ok)
            Pack1Experiment::OnRemoteDefaultsRegistered();
        else
            spdlog::error("Remote parameters: the built-in values could not be registered");
    });
    remote.Fetch([&remote](bool fetched) {
        if (!fetched) return;
        remote.Activate([&remote](bool activated) {
            if (activated) ApplyActivated(remote);
        });
    });
}

void Analytics::Init(ek::SettingsStore& settings) {
    RunState& run = RunState::Get();
    // Without a data folder the path stays empty; appending the name would point into the working
    // directory.
    auto local = std::make_unique<ek::LocalRemoteConfig>(
        run.DataFolder().empty() ? std::filesystem::path()
                                 : run.DataFolder() / RemoteParameters::kLocalFileName);
    // Comes before Start, whose callbacks may report an experiment.
    AnalyticsConnector::Initialize();
    // The desktop's main service is ready at once, so the fetch follows straight away.
    RemoteParameters::Start(run.Keep<ek::IRemoteConfigSource>(std::move(local)), settings);
}

}  // namespace keel
