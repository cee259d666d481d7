#pragma once
// Names shown for placement faults: phrase names of the rotation panel's error line and
// material names of the shadow cells, both looked up in the localization tables.

namespace keel {

struct EnumCargoErrors {
    static constexpr const char* CargoOutside = "CargoOutside";
    static constexpr const char* TooWeight = "TooWeight";
    static constexpr const char* HangingDown = "HangingDown";
    static constexpr const char* TooHi = "TooHi";
    // The error line when the piece may be laid.
    static constexpr const char* None = "";
};

struct EnumMaterialErrors {
    static constexpr const char* HangingDown = "HangingDownMaterial";
    static constexpr const char* TooHi = "TooHiMaterial";
    static constexpr const char* TooWeight = "TooWeightMaterial";
    static constexpr const char* NoError = "NoErrorMaterial";
};

}  // namespace keel
