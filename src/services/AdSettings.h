#pragma once
// The configuration of the game's two advertising networks: each network's identifier and the
// settings of the source that serves it. Read from "ads.json" in the data folder:
//
//   {
//     "firstNetwork":  { "rewardedAdUnitId": "evenkeel-house-rewarded",
//                        "loadDelay": 2.5, "clipSeconds": 5, "fill": true },
//     "secondNetwork": { "gameId": "evenkeel-house", "initDelay": 1, "loadDelay": 4 }
//   }
//
// Every key may be left out; what is missing or unusable keeps its default.
#include <filesystem>
#include <string>

#include "platform/services/PromoClipAdSource.h"

namespace keel {

struct AdNetworkSettings {
    // The first network's rewarded ad unit, or the second network's game identifier.
    std::string identifier;
    ek::PromoClipConfig source;
};

struct AdSettings {
    static constexpr const char* kFileName = "ads.json";

    AdNetworkSettings first;
    AdNetworkSettings second;
};

AdSettings DefaultAdSettings();
// The settings in `file` over the defaults. A missing file gives the defaults; a file that
// cannot be read or parsed, or a value of the wrong kind, is logged and its default kept.
AdSettings ReadAdSettings(const std::filesystem::path& file);

}  // namespace keel
