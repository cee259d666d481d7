#pragma once
// Which templates the arcade offers next. Pieces in play (on the ship and in the storage) that
// belong to no complete combination of the combination table ask for the pieces that would
// complete one; the helpful answer offers those first, the unhelpful one keeps them for last.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/random/WeightedPicker.h"

namespace ek {
class Random;
}

namespace keel {

class CustomCargo;

class Level2ArcadeCargoSpawn {
  public:
    // One combination: template ids with their counts, in the order that shapes the answer.
    using Combination = std::vector<std::pair<int32_t, int32_t>>;

    // Template name -> id and back; ids run from 1 to 12.
    static const std::map<std::string, int32_t>& objectNames();
    static const std::map<int32_t, std::string>& nameObjects();
    // The 22 combinations, in the order they are taken.
    static const std::vector<Combination>& arrayOfCombinations();

    // The ids the unhelpful answer draws from at an arcade level, each weighted (made anew).
    static ek::WeightedPicker<int32_t> GetRandomizerForBad(int32_t level);

    // The templates to try, in order, for the pieces on the ship and in the storage at an
    // arcade level. Empty when every piece in play belongs to a complete combination, and
    // (logged) when the unhelpful draw fails.
    static std::vector<std::string> PossibleObjects(const std::vector<CustomCargo*>& m_listCargos1,
                                                    const std::vector<CustomCargo*>& m_listCargos2,
                                                    bool needBadCase, int32_t level,
                                                    ek::Random& random);
    // The same for the template names of the pieces in play.
    static std::vector<std::string> PossibleObjects(const std::vector<std::string>& piecesInPlay,
                                                    bool needBadCase, int32_t level,
                                                    ek::Random& random);
};

}  // namespace keel
