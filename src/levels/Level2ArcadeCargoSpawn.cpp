/*
 * Answers which templates should arrive next, given the pieces in play. Names become counts per
 * id, complete combinations are taken out of those counts in table order, and what is left is
 * matched against the table again to list the ids each touched combination still lacks. Those
 * lists feed one of two orderings: GoodOrder ranks the lacking ids themselves, while BadOrder
 * draws from a separate weighted set in which they have lost weight. The lookup tables are built
 * once on first use; otherwise nothing is remembered between calls.
 */
#include "levels/Level2ArcadeCargoSpawn.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "playfield/CustomCargo.h"

namespace keel {
namespace {

using Counts = std::map<int32_t, int32_t>;
using Combination = Level2ArcadeCargoSpawn::Combination;

// Ids 4 and 9 fit anywhere: they never ask for a partner.
constexpr int32_t kSquareId = 4;
constexpr int32_t kStarId = 9;
// Combinations holding these come only from the levels that bring those templates.
constexpr int32_t kFirstLevelOf7And12 = 3;
constexpr int32_t kFirstLevelOf6And8 = 2;
constexpr int32_t kFirstLevelOfBadExtras = 3;

// Looks up with find because operator[] would insert a zero entry, and an id present with count
// zero would pass for a left-over piece.
int32_t CountOf(const Counts& counts, int32_t id) {
    const auto found = counts.find(id);
    return found == counts.end() ? 0 : found->second;
}

bool Holds(const Combination& combination, int32_t id) {
    return std::any_of(combination.begin(), combination.end(),
                       [id](const auto& entry) { return entry.first == id; });
}

// True for a combination without entries, so the table must not hold one: the subtracting loop in
// PossibleObjects would never end.
bool IsComplete(const Counts& counts, const Combination& combination) {
    return std::all_of(combination.begin(), combination.end(), [&](const auto& entry) {
        return CountOf(counts, entry.first) >= entry.second;
    });
}

// Erases an id once its count reaches zero. PossibleObjects relies on this when it tests for an
// empty map, and MissingPieces when it tests contains().
void Subtract(Counts& counts, const Combination& combination) {
    for (const auto& [id, count] : combination)
        if ((counts[id] -= count) <= 0) counts.erase(id);
}

// Names missing from the id table are skipped silently, as are the two ids that need no partner,
// so a playfield holding only such pieces yields an empty map.
Counts CountInPlay(const std::vector<std::string>& piecesInPlay) {
    Counts counts;
    const auto& ids = Level2ArcadeCargoSpawn::objectNames();
    for (const std::string& name : piecesInPlay) {
        const auto found = ids.find(name);
        if (found == ids.end() || found->second == kSquareId || found->second == kStarId) continue;
        ++counts[found->second];
    }
    return counts;
}

// Level 1 leaves out combinations with 6, 7, 8 or 12, level 2 only those with 7 or 12, and from
// level 3 the whole table is offered.
bool OfferedAtLevel(const Combination& combination, int32_t level) {
    if (level < kFirstLevelOf7And12 && (Holds(combination, 7) || Holds(combination, 12)))
        return false;
    return level >= kFirstLevelOf6And8 || !(Holds(combination, 6) || Holds(combination, 8));
}

// For every combination that touches the left-over pieces, the ids that would complete it.
std::vector<std::vector<int32_t>> MissingPieces(const Counts& remaining, int32_t level) {
    std::vector<std::vector<int32_t>> missing;
    for (const Combination& combination : Level2ArcadeCargoSpawn::arrayOfCombinations()) {
        if (!OfferedAtLevel(combination, level)) continue;
        const bool touches =
            std::any_of(combination.begin(), combination.end(),
                        [&](const auto& e) { return remaining.contains(e.first); });
        if (!touches) continue;
        // Each list gets at least one id, because a combination still complete in the left-over
        // counts would already have been subtracted. An id is repeated once per lacking piece:
        // with a single 2 left over, the combination of two 10s and one 2 adds 10 twice.
        std::vector<int32_t>& ids = missing.emplace_back();
        for (const auto& [id, count] : combination)
            for (int32_t n = CountOf(remaining, id); n < count; ++n) ids.push_back(id);
    }
    return missing;
}

// Uses at(), which throws for an id without a name, so a new id in the combinations or the
// unhelpful set needs an entry in nameObjects too.
std::vector<std::string> Names(const std::vector<int32_t>& ids) {
    std::vector<std::string> names;
    for (int32_t id : ids) names.push_back(Level2ArcadeCargoSpawn::nameObjects().at(id));
    return names;
}

// Every unhelpful id, those that would complete a combination less likely to come early.
std::vector<int32_t> BadOrder(const std::vector<std::vector<int32_t>>& missing, int32_t level,
                              ek::Random& random) {
    // Each mention costs an id one point of weight. With a single 1 left over at level 1, ids 1, 3
    // and 5 are mentioned once each and drop from 5 to 4. Ids 2 and 11 are mentioned as well but
    // are not in the picker, hence the Has check.
    ek::WeightedPicker<int32_t> picker = Level2ArcadeCargoSpawn::GetRandomizerForBad(level);
    for (const std::vector<int32_t>& ids : missing)
        for (int32_t id : ids)
            if (picker.Has(id)) picker.SetWeight(id, picker.GetWeight(id) - 1);
    // Drawing until the picker is empty turns the weights into a complete order without repeats; a
    // lower weight makes an early place less likely but does not exclude the id.
    std::vector<int32_t> order;
    while (picker.Count() > 0) order.push_back(picker.DrawAndRemove(random));
    return order;
}

// The completing ids, those with fewer pieces already in play first.
std::vector<int32_t> GoodOrder(const std::vector<std::vector<int32_t>>& missing,
                               const Counts& firstCounts) {
    // Keeps the first mention of each id, so before sorting the ids stand in the order of the
    // combination table.
    std::vector<int32_t> order;
    for (const std::vector<int32_t>& ids : missing)
        for (int32_t id : ids)
            if (std::find(order.begin(), order.end(), id) == order.end()) order.push_back(id);
    // The sort must be stable so that ties keep the table order. With two 1s and one 2 in play at
    // level 1, a single 1 is left over and the ids are gathered as 2, 5, 11, 3, 1. Their counts in
    // play are 1, 0, 0, 0, 2, which gives 5, 11, 3, 2, 1.
    std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
        return CountOf(firstCounts, a) < CountOf(firstCounts, b);
    });
    return order;
}

std::vector<std::string> NamesOf(const std::vector<CustomCargo*>& pieces) {
    std::vector<std::string> names;
    for (const CustomCargo* piece : pieces) names.push_back(piece->m_namePrefab);
    return names;
}

}  // namespace

const std::map<std::string, int32_t>& Level2ArcadeCargoSpawn::objectNames() {
    static const std::map<std::string, int32_t> ids = [] {
        std::map<std::string, int32_t> out;
        // Derived from nameObjects so the two directions cannot drift apart. Template names must
        // stay unique, since emplace would keep only the lowest id of a shared name.
        for (const auto& [id, name] : nameObjects()) out.emplace(name, id);
        return out;
    }();
    return ids;
}

const std::map<int32_t, std::string>& Level2ArcadeCargoSpawn::nameObjects() {
    static const std::map<int32_t, std::string> names = {
        {1, "objects/obj1"},          {2, "objects/obj1x1"},  {3, "objects/obj2"},
        {4, "objects/obj2x2"},        {5, "objects/objArc"},  {6, "objects/obj2x3p1"},
        {7, "objects/objPWithSings"}, {8, "objects/objP"},    {9, "objects/objStar"},
        {10, "objects/objG"},         {11, "objects/obj2x1"}, {12, "objects/objP2"},
    };
    return names;
}

const std::vector<Combination>& Level2ArcadeCargoSpawn::arrayOfCombinations() {
    // The order is part of the behaviour: earlier entries claim pieces first. A 1, a 2 and a 5 go
    // together as one triple because it stands before the pairs of 2 with 5 and 1 with 2.
    static const std::vector<Combination> combinations = {
        {{7, 1}, {6, 1}, {2, 2}},
        {{7, 1}, {6, 1}, {11, 1}},
        {{7, 1}, {8, 1}, {3, 1}},
        {{3, 1}, {8, 1}, {2, 1}},
        {{3, 1}, {8, 1}, {6, 1}},
        {{10, 1}, {6, 1}, {2, 1}},
        {{3, 1}, {10, 1}, {2, 1}},
        {{10, 1}, {8, 1}, {2, 1}},
        {{1, 1}, {2, 1}, {5, 1}},
        {{1, 1}, {2, 1}, {12, 1}},
        {{11, 1}, {1, 1}, {3, 1}},
        {{11, 1}, {1, 1}, {6, 1}},
        {{12, 2}},
        {{3, 1}, {2, 2}},
        {{11, 1}, {8, 1}},
        {{11, 1}, {10, 1}},
        {{10, 2}, {2, 1}},
        {{5, 1}, {6, 1}},
        {{3, 1}, {5, 1}},
        {{2, 1}, {5, 1}},
        {{1, 1}, {2, 1}},
        {{1, 2}},
    };
    return combinations;
}

// Returned by value because BadOrder lowers weights and empties the picker. Ids 2 and 11 are
// absent, so the unhelpful answer does not offer them.
ek::WeightedPicker<int32_t> Level2ArcadeCargoSpawn::GetRandomizerForBad(int32_t level) {
    ek::WeightedPicker<int32_t> picker;
    for (const auto& [id, weight] : std::vector<std::pair<int32_t, int32_t>>{
             {1, 5}, {3, 5}, {4, 3}, {5, 5}, {6, 5}, {8, 5}, {10, 5}})
        picker.Add(id, weight);
    if (level >= kFirstLevelOfBadExtras)
        for (int32_t id : {9, 7, 12}) picker.Add(id, 5);
    return picker;
}

std::vector<std::string> Level2ArcadeCargoSpawn::PossibleObjects(
    const std::vector<CustomCargo*>& m_listCargos1, const std::vector<CustomCargo*>& m_listCargos2,
    bool needBadCase, int32_t level, ek::Random& random) {
    // Both lists are merged, so a combination may be completed by pieces lying partly on the ship
    // and partly in the storage. The pointers are dereferenced and must not be null.
    std::vector<std::string> inPlay = NamesOf(m_listCargos1);
    const std::vector<std::string> storage = NamesOf(m_listCargos2);
    inPlay.insert(inPlay.end(), storage.begin(), storage.end());
    return PossibleObjects(inPlay, needBadCase, level, random);
}

std::vector<std::string> Level2ArcadeCargoSpawn::PossibleObjects(
    const std::vector<std::string>& piecesInPlay, bool needBadCase, int32_t level,
    ek::Random& random) {
    // Kept apart from the reduced counts because GoodOrder ranks by what is in play, including
    // pieces already used up by complete combinations.
    const Counts firstCounts = CountInPlay(piecesInPlay);
    Counts remaining = firstCounts;
    // A greedy pass: each combination is removed as often as it fits before the next is tried. The
    // level plays no part here, so pieces can pair up through combinations that MissingPieces
    // would not yet offer.
    for (const Combination& combination : arrayOfCombinations())
        while (IsComplete(remaining, combination)) Subtract(remaining, combination);
    if (remaining.empty()) return {};

    const std::vector<std::vector<int32_t>> missing = MissingPieces(remaining, level);
    // The helpful answer is fully determined by the pieces and the level; the random source is
    // used only for the unhelpful one.
    if (!needBadCase) return Names(GoodOrder(missing, firstCounts));
    try {
        return Names(BadOrder(missing, level, random));
    } catch (const ek::WeightedPickerError& error) {
        spdlog::error("Big error in Level2ArcadeCargoSpawn ({})", error.what());
        return {};
    }
}

}  // namespace keel
