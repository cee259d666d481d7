/*
 * Applies JSON parameter sets to the ConfigSingleton record and settles the experiment group.
 * UpdateByJSON looks up each key in kFields, and Assign converts the value to the type of the
 * member found there before it replaces anything. The built-in and the activated remote texts both
 * take this path. The group is held in the static s_ExperimentInfo: a stored group wins over a
 * remote one as long as OnRemoteServiceStarted runs before OnRemoteValuesActivated, and
 * AssignOnLevelStart writes it to the settings once.
 */
#include "run/ConfigSingleton.h"

#include <spdlog/spdlog.h>

#include <array>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <type_traits>
#include <variant>

#include "persistence/GameMoney.h"
#include "platform/core/SettingsStore.h"
#include "run/RunState.h"

namespace keel {
namespace {

using Json = nlohmann::json;

// A field of the record, reached by its name in the remote JSON.
using Member = std::variant<std::string ConfigSingleton::*, int32_t ConfigSingleton::*,
                            float ConfigSingleton::*, std::vector<float> ConfigSingleton::*,
                            std::vector<int32_t> ConfigSingleton::*>;

struct Field {
    std::string_view name;
    Member member;
    std::size_t minCount = 0;  // lists only
};

// The JSON type a key needs follows from its member's type, so an entry does not state it. The
// third value is the shortest list that may replace the default one. The array size is written out
// and has to be raised with a new entry.
const std::array<Field, 20> kFields{{
    {"ver", &ConfigSingleton::ver},
    {"par3", &ConfigSingleton::par3},
    {"par4", &ConfigSingleton::par4},
    {"par5", &ConfigSingleton::par5},
    {"par7", &ConfigSingleton::par7},
    {"par8", &ConfigSingleton::par8},
    {"par9", &ConfigSingleton::par9},
    {"par10", &ConfigSingleton::par10},
    {"par11", &ConfigSingleton::par11},
    {"par12", &ConfigSingleton::par12},
    {"par13", &ConfigSingleton::par13},
    {"par14", &ConfigSingleton::par14, ConfigSingleton::kMinPar14Count},
    {"par15", &ConfigSingleton::par15, ConfigSingleton::kMinPar15Count},
    {"par16", &ConfigSingleton::par16},
    {"par17", &ConfigSingleton::par17},
    {"par18", &ConfigSingleton::par18, ConfigSingleton::kMinPar18Count},
    {"par19", &ConfigSingleton::par19},
    {"s", &ConfigSingleton::s},
    {"par23", &ConfigSingleton::par23},
    {"par24", &ConfigSingleton::par24},
}};

// Chooses the list path in Expected and Assign at compile time; Convert has no version for
// vectors.
template <class T>
struct IsList : std::false_type {};
template <class T>
struct IsList<std::vector<T>> : std::true_type {};

template <class T>
std::optional<T> Convert(const Json& value);

// A whole number in 32 bits; a number written with a fraction part of zero counts too.
template <>
std::optional<int32_t> Convert<int32_t>(const Json& value) {
    constexpr double kMin = std::numeric_limits<int32_t>::min();
    constexpr double kMax = std::numeric_limits<int32_t>::max();
    // Non-negative integers are compared as integers, without passing through double: 2147483647
    // is accepted, 2147483648 is not.
    if (value.is_number_unsigned()) {
        const uint64_t number = value.get<uint64_t>();
        if (number > static_cast<uint64_t>(kMax)) return std::nullopt;
        return static_cast<int32_t>(number);
    }
    if (!value.is_number()) return std::nullopt;
    const double number = value.get<double>();
    // Negative integers and numbers with a fraction or exponent arrive here: -5 and 3.0 pass, 3.5
    // fails the trunc test, -3000000000 fails the range test. The tests must precede the cast,
    // which is undefined for a value out of range.
    if (std::trunc(number) != number || number < kMin || number > kMax) return std::nullopt;
    return static_cast<int32_t>(number);
}

template <>
std::optional<float> Convert<float>(const Json& value) {
    if (!value.is_number()) return std::nullopt;
    const double number = value.get<double>();
    // 1e39 is a valid JSON number but exceeds the largest float, about 3.4e38, so it is refused
    // before the cast.
    if (std::abs(number) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(number);
}

template <>
std::optional<std::string> Convert<std::string>(const Json& value) {
    if (!value.is_string()) return std::nullopt;
    return value.get<std::string>();
}

// All or nothing: for par18, which needs four entries, [4, 3, 30] is refused for its length and
// [4, 3, "x", 1] for its third entry.
template <class List>
std::optional<List> ConvertList(const Json& value, std::size_t minCount) {
    if (!value.is_array() || value.size() < minCount) return std::nullopt;
    List list;
    for (const Json& entry : value) {
        auto converted = Convert<typename List::value_type>(entry);
        if (!converted) return std::nullopt;
        list.push_back(*converted);
    }
    return list;
}

// There is no general case, so a type added to Member needs its own line here.
template <class T>
std::string_view TypeName() {
    if constexpr (std::is_same_v<T, std::string>) return "a text";
    if constexpr (std::is_same_v<T, int32_t>) return "a 32-bit whole number";
    if constexpr (std::is_same_v<T, float>) return "a number";
    if constexpr (std::is_same_v<T, std::vector<float>>) return "numbers";
    if constexpr (std::is_same_v<T, std::vector<int32_t>>) return "32-bit whole numbers";
}

// Builds the end of the log line from the member's type: "a 32-bit whole number" for par3, "a list
// of at least 12 numbers" for par15.
std::string Expected(const Field& field) {
    return std::visit(
        [&field](auto member) -> std::string {
            using T = std::remove_reference_t<decltype(std::declval<ConfigSingleton&>().*member)>;
            if constexpr (IsList<T>::value) {
                return fmt::format("a list of at least {} {}", field.minCount, TypeName<T>());
            } else {
                return std::string(TypeName<T>());
            }
        },
        field.member);
}

// Replaces the field from `value`; false when the value does not fit it.
bool Assign(ConfigSingleton& config, const Field& field, const Json& value) {
    return std::visit(
        [&](auto member) {
            auto& target = config.*member;
            using T = std::remove_reference_t<decltype(target)>;
            std::optional<T> converted;
            if constexpr (IsList<T>::value) {
                converted = ConvertList<T>(value, field.minCount);
            } else {
                converted = Convert<T>(value);
            }
            // The target is written only after the whole conversion has succeeded, so a refused
            // value leaves the old one intact.
            if (!converted) return false;
            target = std::move(*converted);
            return true;
        },
        field.member);
}

// Names must match exactly; nullptr tells UpdateByJSON to pass over the key without a log line.
const Field* FindField(std::string_view name) {
    for (const Field& field : kFields) {
        if (field.name == name) return &field;
    }
    return nullptr;
}

// A value for the log, cut short when long.
std::string Shown(const Json& value) {
    constexpr std::size_t kMaxShown = 60;
    // Nested values are named, not printed: printing recurses, and a deeply nested text from
    // outside would exhaust the stack.
    if (value.is_structured()) return value.type_name();
    std::string text = value.dump();
    // The limit counts the quotes that dump() puts around a text: 70 plain letters become 72
    // characters, of which 60 and the dots are shown.
    if (text.size() > kMaxShown) text = text.substr(0, kMaxShown) + "...";
    return text;
}

}  // namespace

ConfigSingleton& ConfigSingleton::GetInstance() {
    return RunState::Get().Config();
}

// Keys are applied one by one without rollback: {"par3":"x","par4":12} leaves par3 alone and still
// sets par4 to 12. A parameter the text does not name keeps what an earlier call gave it, not its
// default.
void ConfigSingleton::UpdateByJSON(std::string_view jsonString) {
    // With exceptions off, malformed text comes back as a discarded value, which the check below
    // catches.
    const Json root = Json::parse(jsonString.begin(), jsonString.end(), nullptr,
                                  /*allow_exceptions=*/false);
    if (root.is_discarded() || !root.is_object()) {
        spdlog::error("The tunable parameters were not updated: the text is not a JSON object");
        return;
    }
    for (const auto& [key, value] : root.items()) {
        const Field* field = FindField(key);
        if (field != nullptr && !Assign(*this, *field, value)) {
            spdlog::error("The tunable parameter \"{}\" keeps its value: {} is not {}", key,
                          Shown(value), Expected(*field));
        }
    }
}

// Without a stored group s_ExperimentInfo stays as it is, which leaves room for the remote value
// later.
void Pack1Experiment::OnRemoteServiceStarted(const ek::SettingsStore& settings) {
    if (!settings.HasKey(kExperimentSettingKey)) return;
    s_ExperimentInfo = settings.GetInt(kExperimentSettingKey);
    GameMoney::UpdateMaxLevelInfoExperiment(settings);
}

void Pack1Experiment::OnRemoteDefaultsRegistered() {
    ConfigSingleton::GetInstance().UpdateByJSON(kBuiltInRemoteConfig);
}

std::optional<std::string> Pack1Experiment::OnRemoteValuesActivated(int32_t remoteExperiment,
                                                                    std::string_view remoteConfig) {
    // A group known by now stays: with 1 stored and 2 fetched, the run keeps 1.
    if (s_ExperimentInfo == kUnknown) s_ExperimentInfo = remoteExperiment;
    ConfigSingleton& config = ConfigSingleton::GetInstance();
    config.UpdateByJSON(remoteConfig);
    const GameMoney& money = GameMoney::GetInstance();
    // Read after UpdateByJSON because the new text may have changed config.s. An s of 7 gives "7"
    // while the arcade is at level 1 with nothing done inside it, and nothing afterwards.
    const bool nothingPlayedYet = money.levelArcade2 == 1 && money.levelInsideLevelArcade2 == 0;
    if (config.s > 0 && nothingPlayedYet) return std::to_string(config.s);
    return std::nullopt;
}

void Pack1Experiment::AssignOnLevelStart(ek::SettingsStore& settings) {
    if (!settings.HasKey(kExperimentSettingKey)) {
        // A player who has already played pack 1 keeps the table they know.
        const bool progressed = GameMoney::GetInstance().GetLevelNum(kLogicPack1) != 0;
        // With a remote group of 2, a new player gets 2 and a progressed one gets 0. If no group
        // is known yet, 0 is stored, and a group fetched later no longer changes it.
        if (progressed || s_ExperimentInfo == kUnknown) s_ExperimentInfo = 0;
        settings.SetInt(kExperimentSettingKey, s_ExperimentInfo);
        settings.Save();
    }
    // Outside the condition, so the pack size is also set when the group was stored long ago;
    // RunState::ForgetSaves puts the default sizes back.
    GameMoney::UpdateMaxLevelInfoExperiment(settings);
}

}  // namespace keel
