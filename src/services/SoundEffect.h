#pragma once
// The sound effects of the game, each a file "Sounds/<name>.wav" of the audio folder.
#include <array>
#include <cstddef>
#include <string_view>

namespace keel {

enum class SoundEffect {
    Lift,          // a piece is lifted by the crane
    Turn,          // the carried piece turns
    Lay,           // the carried piece is let down
    Landing,       // a piece comes to rest on a field
    Refused,       // the carried piece is moved where it cannot go down
    HornLeaving,   // a loaded ship leaves the quay
    HornArriving,  // the next ship reaches the quay
    Coins,         // a sent ship's price is earned
    BonusClear,    // the clear bonus (or the rescue) takes pieces away
    BonusPause,    // the pause bonus holds the arrivals back
    GameOver,      // the storage overflows
    LevelSolved,   // a level is complete
    Click,         // a button is pressed
    QuestBuy,      // a repair is bought in the hangar
    Medal,         // a finished locomotive wins its medal
};

inline constexpr std::size_t kSoundEffectCount = 15;

inline constexpr std::array<std::string_view, kSoundEffectCount> kSoundEffectNames{
    "lift",         "turn",          "lay",   "landing",     "refused",
    "horn_leaving", "horn_arriving", "coins", "bonus_clear", "bonus_pause",
    "game_over",    "level_solved",  "click", "quest_buy",   "medal"};

constexpr std::string_view NameOf(SoundEffect effect) {
    return kSoundEffectNames[static_cast<std::size_t>(effect)];
}

}  // namespace keel
