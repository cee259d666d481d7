// The arcade's arrival interval: a base by level, longer while storage pieces stand near the
// layer limit, shorter after a long calm, and one second shorter for a nearly empty storage.
#include <algorithm>

#include "levels/Level2ArcadeSpawnConfig.h"
#include "persistence/GameMoney.h"
#include "playfield/CustomCargo.h"
#include "playfield/CustomField.h"
#include "run/ConfigSingleton.h"

namespace keel {
namespace {

constexpr std::size_t kFewPieces = 4;
constexpr float kFewPiecesShortening = 1.0f;

}  // namespace

float ConfigSingleton::getTimeBetweenAppears(const CustomField& storage) {
    return getTimeBetweenAppears(storage.m_listCargos.size());
}

float ConfigSingleton::getTimeBetweenAppears(std::size_t piecesInStorage) {
    // The table's type, whatever par23 says: the interval follows the level's plan.
    const auto t = static_cast<std::size_t>(Level2ArcadeSpawnConfig::GetCurrentTypeOfSpan());
    const int32_t level = std::max(GameMoney::GetInstance().levelArcade2, 1);
    float base = par14[std::min(static_cast<std::size_t>(level - 1), par14.size() - 1)];
    if (CustomCargo::s_iCountRedCargo > 0) {
        base += par15[2 * t - 1];
        countWithoutRedAndYellow = 0;
    } else if (CustomCargo::s_iCountYellowCargo > 0) {
        base += par15[2 * t - 2];
        countWithoutRedAndYellow = 0;
    } else if (++countWithoutRedAndYellow > par16) {
        base -= par17;
    }
    base += par15[t + 7];
    if (piecesInStorage < kFewPieces) base -= kFewPiecesShortening;
    return std::max(base, kMinTimeBetweenAppears);
}

}  // namespace keel
