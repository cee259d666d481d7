/*
 * Searches exhaustively for the next placement of a piece on a deck described by column heights,
 * weight and running sums of cube columns. Best collects the legal placements from Allowed,
 * simulates each with After, and ranks the resulting deck by whether it is level and full. If none
 * is level, it simulates a second piece on top of the closest candidates. Nothing is kept between
 * calls, and the caller's deck is never changed, because After works on a copy.
 */
#include "autoplay/ArcadePlanner.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace keel {
namespace {

// A planner looks one placement ahead for this many of the closest-to-level candidates.
constexpr size_t kLookAheadCandidates = 60;

// Where the cubes would rest with the piece's origin at column (x, z), or nothing when the
// rules refuse it there: every cube inside, every column of the piece resting on the deck's
// surface (no overhang), nothing above the layer limit.
std::optional<int32_t> RestingLayer(const DeckModel& deck, const std::vector<ek::IVec3>& shape,
                                    int32_t x, int32_t z, int32_t* top) {
    std::optional<int32_t> base;
    int32_t highest = 0;
    for (const ek::IVec3& cube : shape) {
        const int32_t cx = x + cube.x;
        const int32_t cz = z + cube.z;
        if (cx < 0 || cz < 0 || cx >= deck.size.x || cz >= deck.size.y) return std::nullopt;
        highest = std::max(highest, cube.y);
    }
    // With the origin at layer L, a cube sits at L + cube.y, so each column's lowest cube demands
    // L = height - cube.y. Over heights 2 and 3, lowest cubes at y 0 and 1 both give 2 and the
    // piece fits; over 2 and 2 they give 2 and 1, which would leave a gap.
    for (const ek::IVec3& cube : shape) {
        // Only the lowest cube of each column meets the surface.
        const bool lowest = std::none_of(shape.begin(), shape.end(), [&](const ek::IVec3& o) {
            return o.x == cube.x && o.z == cube.z && o.y < cube.y;
        });
        if (!lowest) continue;
        const int32_t rest = deck.Height(x + cube.x, z + cube.z) - cube.y;
        if (base && *base != rest) return std::nullopt;
        base = rest;
    }
    if (!base) return std::nullopt;
    *top = *base + highest;
    // Layers count from 0, so a limit of 5 allows a top cube at layer 4 at most. A limit of 0
    // switches the check off.
    if (deck.maxHeight > 0 && *top >= deck.maxHeight) return std::nullopt;
    return base;
}

// The placed piece is skipped by index rather than removed, so next.piece still indexes the full
// list.
bool CanLevel(const DeckModel& deck, const std::vector<PlannerPiece>& pieces, int32_t without) {
    for (const PlannedPlacement& next : ArcadePlanner::Allowed(deck, pieces)) {
        if (next.piece == without) continue;
        if (ArcadePlanner::After(deck, pieces[next.piece], next).Level()) return true;
    }
    return false;
}

}  // namespace

// Compares the mean cube column with the centre (size - 1) / 2, multiplied out to stay in exact
// integers. On 4 columns, cubes at 1 and 2 give 2 * 3 == 2 * 3, which is level. An empty deck
// counts as level too.
bool DeckModel::Level() const {
    return 2 * sumX == static_cast<int64_t>(cubes) * (size.x - 1) &&
           2 * sumZ == static_cast<int64_t>(cubes) * (size.y - 1);
}

float DeckModel::Imbalance() const {
    if (cubes == 0) return 0.0f;
    const auto share = [this](int64_t sum, int32_t columns) {
        const float centre = static_cast<float>(columns - 1) / 2.0f;
        // A deck one column wide cannot tilt along that axis, and its centre of 0 would be a
        // divisor below.
        if (centre <= 0.0f) return 0.0f;
        return std::abs((static_cast<float>(sum) / static_cast<float>(cubes) - centre) / centre);
    };
    return share(sumX, size.x) + share(sumZ, size.y);
}

std::vector<PlannedPlacement> ArcadePlanner::Allowed(const DeckModel& deck,
                                                     const std::vector<PlannerPiece>& pieces) {
    std::vector<PlannedPlacement> allowed;
    for (size_t index = 0; index < pieces.size(); ++index) {
        const PlannerPiece& piece = pieces[index];
        // A capacity of 0 means no weight limit; reaching the capacity exactly is allowed.
        if (deck.capacity > 0 && deck.weight + piece.weight > deck.capacity) continue;
        for (int32_t turns = 0; turns < static_cast<int32_t>(piece.turns.size()); ++turns) {
            for (int32_t x = 0; x < deck.size.x; ++x) {
                for (int32_t z = 0; z < deck.size.y; ++z) {
                    int32_t top = 0;
                    const auto layer = RestingLayer(deck, piece.turns[turns], x, z, &top);
                    if (layer)
                        allowed.push_back(
                            {static_cast<int32_t>(index), turns, {x, z}, *layer, top, 0, 0.0f});
                }
            }
        }
    }
    return allowed;
}

DeckModel ArcadePlanner::After(const DeckModel& deck, const PlannerPiece& piece,
                               const PlannedPlacement& placement) {
    DeckModel after = deck;
    for (const ek::IVec3& cube : piece.turns[placement.turns]) {
        const int32_t x = placement.column.x + cube.x;
        const int32_t z = placement.column.y + cube.z;
        int32_t& height = after.heights[x * deck.size.y + z];
        // The max makes the result independent of cube order: at layer 2, offsets 0 and 1 in one
        // column leave height 4 either way.
        height = std::max(height, placement.layer + cube.y + 1);
        after.sumX += x;
        after.sumZ += z;
        ++after.cubes;
    }
    after.weight += piece.weight;
    return after;
}

std::optional<PlannedPlacement> ArcadePlanner::Best(const DeckModel& deck,
                                                    const std::vector<PlannerPiece>& pieces) {
    std::vector<PlannedPlacement> candidates = Allowed(deck, pieces);
    if (candidates.empty()) return std::nullopt;
    for (PlannedPlacement& candidate : candidates) {
        const DeckModel after = After(deck, pieces[candidate.piece], candidate);
        candidate.imbalance = after.Imbalance();
        candidate.rank =
            after.Level() ? (after.Full() ? kRankLevelAndFull : kRankLevel) : kRankClosest;
    }
    const auto key = [&pieces](const PlannedPlacement& p) {
        // Smaller keys win: rank, then imbalance for closest placements only, then the heavier
        // piece through the negated weight, then the lower top.
        return std::make_tuple(p.rank, p.rank == kRankClosest ? p.imbalance : 0.0f,
                               -pieces[p.piece].weight, p.top);
    };
    const auto better = [&key](const PlannedPlacement& a, const PlannedPlacement& b) {
        return key(a) < key(b);
    };
    std::sort(candidates.begin(), candidates.end(), better);
    if (candidates.front().rank > kRankLevel) {
        // None levels the ship now: the closest ones that a second piece can level rise.
        const size_t looked = std::min(candidates.size(), kLookAheadCandidates);
        for (size_t i = 0; i < looked; ++i) {
            PlannedPlacement& candidate = candidates[i];
            if (CanLevel(After(deck, pieces[candidate.piece], candidate), pieces, candidate.piece))
                candidate.rank = kRankLevelAgainNext;
        }
        // Ranks changed in place, so the order must be rebuilt. Raised candidates now compare by
        // weight and top, no longer by imbalance.
        std::sort(candidates.begin(), candidates.end(), better);
    }
    return candidates.front();
}

}  // namespace keel
