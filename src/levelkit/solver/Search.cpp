/*
 * Looks for an order of moves that brings every piece onto the ship with the load centred. Run
 * repeats a depth-first search, allowing one more move each round; Dfs derives heights and covered
 * pieces from the current position, has CollectMoves list what may be moved, and applies and
 * undoes each move through Move. BalanceTable tells which column sums a set of pieces can still
 * add, which cuts branches that can no longer reach the target. Positions that failed are
 * remembered by hash key across rounds. Targets are kept doubled, so that a centre between two
 * columns stays an integer.
 */
#include "levelkit/solver/Search.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <limits>
#include <unordered_map>
#include <unordered_set>

#include "platform/random/Random.h"

namespace keel::solver {

namespace {

// The SplitMix64 step. It is one-to-one on 64 bits, so different inputs give different outputs and
// collisions arise only where keys are combined.
uint64_t Mix(uint64_t x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

// Above this many sums the two axes are checked one at a time.
constexpr int64_t kMaxJointBalanceBits = int64_t{1} << 24;

// The masks hold one bit per piece, so the index must lie in 0 to 63; a shift by 64 or more is
// undefined.
uint64_t Bit(int32_t piece) {
    return uint64_t{1} << piece;
}

// A set of non-negative sums, as bits.
class SumSet {
  public:
    SumSet() = default;
    // Makes room for indices 0 to bits inclusive: 63 gives one word, 64 gives two.
    explicit SumSet(size_t bits) : words_((bits + 64) / 64, 0) {}

    void Set(int64_t bit) {
        if (bit >= 0 && static_cast<size_t>(bit) < words_.size() * 64)
            words_[bit / 64] |= uint64_t{1} << (bit % 64);
    }
    // A negative sum is simply not in the set. The search relies on this when the ship's sum has
    // already passed the target and the remainder goes below zero.
    bool Test(int64_t bit) const {
        return bit >= 0 && static_cast<size_t>(bit) < words_.size() * 64 &&
               (words_[bit / 64] >> (bit % 64) & 1);
    }
    // Every sum of this set plus one of the offsets.
    SumSet Plus(const std::vector<int32_t>& offsets) const {
        // Each offset shifts the whole set upwards and the shifted copies are joined: {0, 3} with
        // offsets 1 and 4 gives {1, 4, 7}. Offsets must not be negative, sums past the last word
        // are dropped, and an empty offset list gives an empty set.
        SumSet out;
        out.words_.assign(words_.size(), 0);
        for (int32_t offset : offsets) {
            const size_t wordShift = static_cast<size_t>(offset) / 64;
            const int bitShift = offset % 64;
            for (size_t i = words_.size(); i-- > wordShift;) {
                const size_t from = i - wordShift;
                uint64_t v = words_[from] << bitShift;
                // The low bits take what overflowed from the word below: offset 70 moves by one
                // word and 6 bits, so word 2 gets word 1 shifted up by 6 and the top 6 bits of
                // word 0. A bitShift of 0 must skip this, because shifting by 64 is undefined.
                if (bitShift && from > 0) v |= words_[from - 1] >> (64 - bitShift);
                out.words_[i] |= v;
            }
        }
        return out;
    }

  private:
    std::vector<uint64_t> words_;
};

// For a set of pieces, the sums of cube columns (x and z) they can reach on the ship's deck.
class BalanceTable {
  public:
    explicit BalanceTable(const LevelModel& model) {
        const FieldModel& ship = model.fields[kShip];
        const size_t bitsX = static_cast<size_t>(model.totalCubes) * ship.sizeX + 1;
        const size_t bitsZ = static_cast<size_t>(model.totalCubes) * ship.sizeZ + 1;
        for (const PieceModel& piece : model.pieces) {
            std::vector<int32_t> xs, zs;
            for (size_t s = 0; s < piece.shapes.size(); ++s)
                for (const Spot& spot : piece.spots[kShip][s]) {
                    // A piece adds its cube count times the spot's x, plus the shape's own sum: 4
                    // cubes with sumX 6 at x = 2 give 14.
                    xs.push_back(piece.cubes * spot.x + piece.shapes[s].sumX);
                    zs.push_back(piece.cubes * spot.z + piece.shapes[s].sumZ);
                }
            // Many spots share an x or a z, and each distinct offset costs Plus a pass over the
            // whole set, so duplicates are dropped.
            for (auto* list : {&xs, &zs}) {
                std::sort(list->begin(), list->end());
                list->erase(std::unique(list->begin(), list->end()), list->end());
            }
            offsetsX_.push_back(std::move(xs));
            offsetsZ_.push_back(std::move(zs));
        }
        SumSet emptyX(bitsX), emptyZ(bitsZ);
        emptyX.Set(0);
        emptyZ.Set(0);
        // The empty set of pieces reaches the sum 0 only. This entry ends the recursion in Get,
        // which would otherwise look for the lowest bit of 0.
        table_.emplace(0, Entry{std::move(emptyX), std::move(emptyZ)});
    }

    // The axes are tested apart and heights are ignored, so true means only that neither axis
    // rules the sums out. False is proof, which is what pruning needs.
    bool Reachable(uint64_t pieces, int64_t sumX, int64_t sumZ) {
        const Entry& e = Get(pieces);
        return e.x.Test(sumX) && e.z.Test(sumZ);
    }

  private:
    struct Entry {
        SumSet x;
        SumSet z;
    };

    // Builds a set from the same set without its lowest piece and stores each step: mask 1011
    // needs 1010, then 1000, then 0. Sets that share their higher pieces share that work.
    const Entry& Get(uint64_t pieces) {
        if (auto it = table_.find(pieces); it != table_.end()) return it->second;
        const int32_t first = std::countr_zero(pieces);
        const Entry& rest = Get(pieces & ~Bit(first));
        Entry e{rest.x.Plus(offsetsX_[first]), rest.z.Plus(offsetsZ_[first])};
        return table_.emplace(pieces, std::move(e)).first->second;
    }

    std::vector<std::vector<int32_t>> offsetsX_, offsetsZ_;
    std::unordered_map<uint64_t, Entry> table_;
};

// Works on a single position that Move changes in place. The sums, cube count, weight and storage
// mask always follow state_, while heights_, tops_ and covered_ describe the position at the last
// call of Derive.
class Search {
  public:
    // The model is held by reference and must outlive the search. With an orderSeed of 0 the
    // shuffle is never drawn from, so the 1 only fills the constructor.
    Search(const LevelModel& model, const SearchLimits& limits)
        : model_(model),
          limits_(limits),
          balance_(model),
          shuffle_(limits.orderSeed != 0 ? limits.orderSeed : 1) {
        for (size_t p = 0; p < model.pieces.size(); ++p) {
            const PiecePlace& start = model.pieces[p].start;
            state_.push_back(start);
            const auto index = static_cast<int32_t>(p);
            if (start.field == kShip) {
                // A level part played: this piece stands on the ship already.
                shipSumX_ += SumX(index, start);
                shipSumZ_ += SumZ(index, start);
                shipCubes_ += model.pieces[p].cubes;
                shipWeight_ += model.pieces[p].weight;
            } else {
                storageMask_ |= Bit(index);
            }
        }
        const FieldModel& ship = model.fields[kShip];
        // The load is centred when the mean x of the cubes is (sizeX - 1) / 2, so twice their sum
        // must equal this. 10 cubes on a deck 5 wide need 40, a sum of 20; 5 cubes on a deck 4
        // wide need 15, which no integer sum meets.
        doubledTargetX_ = static_cast<int64_t>(model.totalCubes) * (ship.sizeX - 1);
        doubledTargetZ_ = static_cast<int64_t>(model.totalCubes) * (ship.sizeZ - 1);
        for (int f = 0; f < 2; ++f) heights_[f].resize(model.fields[f].Columns());
        covered_.resize(model.pieces.size());
    }

    SearchResult Run() {
        SearchResult result;
        // (Pieces on the ship may move again: then the storage's alone prove nothing.)
        if (doubledTargetX_ % 2 || doubledTargetZ_ % 2 ||
            (shipCubes_ == 0 &&
             !balance_.Reachable(storageMask_, doubledTargetX_ / 2, doubledTargetZ_ / 2))) {
            result.outcome = SearchResult::Outcome::unbalanceable;
            return result;
        }
        // Pieces already on the ship count here too, so a level part played has spare moves from
        // the first round: 6 pieces with 2 aboard start with a slack of 2.
        const int32_t pieces = static_cast<int32_t>(model_.pieces.size());
        for (int32_t detours = 0; detours <= limits_.maxDetours; ++detours) {
            // nodeLimit applies to each round on its own, while nodes_ counts across them. The
            // failure tables are not cleared, since what they record does not depend on the round.
            roundNodes_ = 0;
            const bool found = Dfs(pieces + detours, -1);
            result.nodes = nodes_;
            if (found) {
                result.outcome = SearchResult::Outcome::found;
                result.moves = path_;
                return result;
            }
            // A round that hit the limit has proved nothing, so it must not be reported as
            // exhausted.
            if (aborted_) {
                result.outcome = SearchResult::Outcome::limit;
                return result;
            }
        }
        result.outcome = SearchResult::Outcome::exhausted;
        return result;
    }

  private:
    struct Candidate {
        int32_t piece;
        PiecePlace to;
        double score;
    };

    // Where one of a piece's columns is on its field, and its lowest and highest layer.
    struct PlacedColumn {
        int32_t column;
        int32_t low;
        int32_t high;
    };

    template <class F>
    void ForEachColumn(int32_t p, const PiecePlace& s, F&& f) const {
        const FieldModel& field = model_.fields[s.field];
        for (const ShapeColumn& c : model_.pieces[p].shapes[s.shape].columns)
            f(PlacedColumn{field.Column(s.x + c.dx, s.z + c.dz), s.y + c.low, s.y + c.high});
    }

    // The sums cover only pieces aboard, so they can be compared with the whole load's target only
    // once the storage is empty.
    bool Balanced() const {
        return storageMask_ == 0 && 2 * shipSumX_ == doubledTargetX_ &&
               2 * shipSumZ_ == doubledTargetZ_;
    }

    // Must give the same figures as the offsets in BalanceTable, since the search subtracts these
    // from a target and looks the rest up there.
    int64_t SumX(int32_t p, const PiecePlace& s) const {
        return static_cast<int64_t>(model_.pieces[p].cubes) * s.x +
               model_.pieces[p].shapes[s.shape].sumX;
    }
    int64_t SumZ(int32_t p, const PiecePlace& s) const {
        return static_cast<int64_t>(model_.pieces[p].cubes) * s.z +
               model_.pieces[p].shapes[s.shape].sumZ;
    }

    // Height maps of both fields and which pieces have something resting on them.
    void Derive() {
        for (int f = 0; f < 2; ++f) {
            std::fill(heights_[f].begin(), heights_[f].end(), 0);
            tops_[f].assign(heights_[f].size(), {});
        }
        const int32_t n = static_cast<int32_t>(state_.size());
        for (int32_t p = 0; p < n; ++p) {
            const int f = state_[p].field;
            ForEachColumn(p, state_[p], [&](const PlacedColumn& c) {
                // The height is the first free layer above the column, 0 where it is empty.
                heights_[f][c.column] =
                    static_cast<int16_t>(std::max<int32_t>(heights_[f][c.column], c.high + 1));
                // Keeps the two highest low layers of the column and the owner of the highest, so
                // the next loop can exclude a piece from its own comparison without testing pairs.
                TopOfColumn& t = tops_[f][c.column];
                if (c.low > t.best) {
                    t.second = t.best;
                    t.best = c.low;
                    t.bestPiece = p;
                } else if (c.low > t.second) {
                    t.second = c.low;
                }
            });
        }
        // A piece is covered when another piece's lowest cube in a shared column is higher.
        for (int32_t p = 0; p < n; ++p) {
            const int f = state_[p].field;
            bool covered = false;
            ForEachColumn(p, state_[p], [&](const PlacedColumn& c) {
                const TopOfColumn& t = tops_[f][c.column];
                // With piece A starting at layer 0 and B at layer 2 in one column, A meets B's 2
                // and is covered, while B meets A's 0 and stays free.
                const int32_t other = t.bestPiece == p ? t.second : t.best;
                covered = covered || other > c.low;
            });
            covered_[p] = covered;
        }
    }

    // The surface as it is once the piece has been lifted, so that a move within its own field
    // neither collides with the piece nor rests on it.
    void HeightsWithout(int32_t field, int32_t skip, std::vector<int16_t>& out) const {
        out.assign(heights_[field].size(), 0);
        for (int32_t p = 0; p < static_cast<int32_t>(state_.size()); ++p) {
            if (p == skip || state_[p].field != field) continue;
            ForEachColumn(p, state_[p], [&](const PlacedColumn& c) {
                out[c.column] = static_cast<int16_t>(std::max<int32_t>(out[c.column], c.high + 1));
            });
        }
    }

    // Every spot of the field where the piece may be laid on the given surface.
    template <class F>
    void ForEachPlacement(int32_t p, int32_t f, const std::vector<int16_t>& heights,
                          F&& emit) const {
        const PieceModel& piece = model_.pieces[p];
        const FieldModel& field = model_.fields[f];
        const bool deckOnly = f == kShip && !limits_.stacking;
        for (size_t s = 0; s < piece.shapes.size(); ++s) {
            const Shape& shape = piece.shapes[s];
            const size_t columns = shape.columns.size();
            for (const Spot& spot : piece.spots[f][s]) {
                // These field columns run parallel to shape.columns: entry k is the field column
                // under the shape's column k.
                const int32_t* under = &piece.spotColumns[spot.columns];
                // The piece sinks until its first column touches, so the largest height minus low
                // decides its layer.
                int32_t base = std::numeric_limits<int32_t>::min();
                for (size_t k = 0; k < columns; ++k)
                    base = std::max(base, heights[under[k]] - shape.columns[k].low);
                // All columns must touch at that same layer, or part of the piece would hang.
                // Heights 1 and 2 under lows 0 and 1 both give 1 and fit; under lows 0 and 0 they
                // give 1 and 2 and are refused.
                bool flat = true;
                for (size_t k = 0; k < columns && flat; ++k)
                    flat = heights[under[k]] - shape.columns[k].low == base;
                if (!flat || base + shape.extent.y > field.layerLimit) continue;
                // A base of 0 is not enough for deck-only play: a column with low 1 passes the
                // flat test over a height of 1, although it rests on another piece. Hence the lows
                // are checked as well.
                if (deckOnly &&
                    (base != 0 || std::any_of(shape.columns.begin(), shape.columns.end(),
                                              [](const ShapeColumn& c) { return c.low != 0; })))
                    continue;
                emit(PiecePlace{static_cast<int8_t>(f), static_cast<int8_t>(s), spot.x,
                                static_cast<int16_t>(base), spot.z});
            }
        }
    }

    // Lower is tried first: low layers, a load kept near the deck's middle, big pieces early.
    double Score(int32_t p, const PiecePlace& to) const {
        // The score only orders moves and rejects none. A moment is twice the distance of the sum
        // from the centre for the cubes aboard, divided by size - 1: 4 cubes with sum 0 on a deck
        // 5 wide give 16 / 4 = 4, with sum 8 they give 0. The floor of 1.0 avoids dividing by zero
        // on a deck one column wide.
        const FieldModel& ship = model_.fields[kShip];
        if (to.field == kStorage) return 1000.0 + to.y;
        const int64_t cubes = shipCubes_ + model_.pieces[p].cubes;
        const double momentX = std::abs(2 * (shipSumX_ + SumX(p, to)) - cubes * (ship.sizeX - 1)) /
                               std::max(1.0, ship.sizeX - 1.0);
        const double momentZ = std::abs(2 * (shipSumZ_ + SumZ(p, to)) - cubes * (ship.sizeZ - 1)) /
                               std::max(1.0, ship.sizeZ - 1.0);
        return 4.0 * to.y + momentX + momentZ - 0.5 * model_.pieces[p].cubes;
    }

    void Move(int32_t p, const PiecePlace& to) {
        // A reference into state_, so the old place must be taken out of the totals before
        // state_[p] is overwritten. Dfs undoes a move by calling this again with the old place.
        const PiecePlace& from = state_[p];
        const PieceModel& piece = model_.pieces[p];
        if (from.field == kShip) {
            shipSumX_ -= SumX(p, from);
            shipSumZ_ -= SumZ(p, from);
            shipCubes_ -= piece.cubes;
            shipWeight_ -= piece.weight;
        } else {
            storageMask_ &= ~Bit(p);
        }
        state_[p] = to;
        if (to.field == kShip) {
            shipSumX_ += SumX(p, to);
            shipSumZ_ += SumZ(p, to);
            shipCubes_ += piece.cubes;
            shipWeight_ += piece.weight;
        } else {
            storageMask_ |= Bit(p);
        }
    }

    uint64_t PieceKey(int32_t p, const PiecePlace& s) const {
        const PieceModel& piece = model_.pieces[p];
        // Field, x, y and z get separate bit ranges starting at 0, 8, 24 and 40. The casts to
        // uint16_t keep a negative coordinate from spilling into the ranges above.
        const uint64_t where = static_cast<uint64_t>(s.field) |
                               static_cast<uint64_t>(static_cast<uint16_t>(s.x)) << 8 |
                               static_cast<uint64_t>(static_cast<uint16_t>(s.y)) << 24 |
                               static_cast<uint64_t>(static_cast<uint16_t>(s.z)) << 40;
        // Uses the piece's identity and not its index, so pieces that share identity and shape
        // keys can swap places without making a new state.
        return Mix(piece.identity ^ Mix(piece.shapeKeys[s.shape] ^ where));
    }

    // With no move to spare, the ship's inside no longer matters: only its surface and sums.
    uint64_t FinalKey() const {
        uint64_t key =
            Mix(static_cast<uint64_t>(shipSumX_) << 32 ^ static_cast<uint64_t>(shipSumZ_));
        // Heights are chained because their order tells which column they belong to. Storage
        // pieces are added instead, so their order does not matter, but their places do, since
        // they decide what is covered.
        for (int16_t h : heights_[kShip]) key = Mix(key ^ static_cast<uint16_t>(h));
        for (int32_t p = 0; p < static_cast<int32_t>(state_.size()); ++p)
            if (state_[p].field == kStorage) key += PieceKey(p, state_[p]);
        return key;
    }

    uint64_t FullKey() const {
        uint64_t key = 0;
        for (int32_t p = 0; p < static_cast<int32_t>(state_.size()); ++p)
            key += PieceKey(p, state_[p]);
        return key;
    }

    // Only the ship has a weight limit, and a capacity of 0 or less means none.
    bool WeightFits(int32_t p, int32_t f) const {
        const int32_t capacity = model_.fields[f].capacity;
        if (f != kShip || capacity <= 0) return true;
        // A piece already aboard must not count twice: with 10 aboard, 3 of it this piece, and a
        // capacity of 10, the check is 7 + 3 and passes.
        const int32_t base =
            state_[p].field == kShip ? shipWeight_ - model_.pieces[p].weight : shipWeight_;
        return base + model_.pieces[p].weight <= capacity;
    }

    void CollectMoves(int32_t slack, int32_t lastPiece, std::vector<Candidate>& out) {
        const int32_t n = static_cast<int32_t>(state_.size());
        std::vector<int16_t> surface;
        for (int32_t p = 0; p < n; ++p) {
            // A covered piece cannot be lifted. The piece just moved is skipped because two moves
            // of it in a row end where one direct move could.
            if (covered_[p] || p == lastPiece) continue;
            const bool onShip = state_[p].field == kShip;
            // From the storage to the ship: the move every answer is made of.
            if (!onShip && WeightFits(p, kShip)) {
                // Without slack the other storage pieces must supply exactly what is missing: with
                // a target of 20, 12 aboard and 3 from this piece, they have to reach 5. Testing
                // it here saves making the move.
                const uint64_t rest = storageMask_ & ~Bit(p);
                ForEachPlacement(p, kShip, heights_[kShip], [&](const PiecePlace& to) {
                    if (slack == 0 &&
                        !balance_.Reachable(rest, doubledTargetX_ / 2 - shipSumX_ - SumX(p, to),
                                            doubledTargetZ_ / 2 - shipSumZ_ - SumZ(p, to)))
                        return;
                    out.push_back({p, to, Score(p, to)});
                });
            }
            // Without slack each remaining move has to bring one storage piece aboard, so nothing
            // else is worth listing.
            if (slack == 0) continue;
            // Extra moves: within a field, or from the ship back to the storage.
            const int32_t own = state_[p].field;
            HeightsWithout(own, p, surface);
            if (own == kStorage || WeightFits(p, kShip))
                ForEachPlacement(p, own, surface, [&](const PiecePlace& to) {
                    // Staying put would waste a move. Storage places score 1000 plus their layer,
                    // so a shift inside the storage comes to 1500 and a return from the ship,
                    // below, to 2000, plus the layer.
                    if (!(to == state_[p])) out.push_back({p, to, 500.0 + Score(p, to)});
                });
            // Taking a piece off uses one move and adds one that must bring it back, so slack
            // falls by 2.
            if (onShip && slack >= 2)
                ForEachPlacement(p, kStorage, heights_[kStorage], [&](const PiecePlace& to) {
                    out.push_back({p, to, 1000.0 + Score(p, to)});
                });
        }
        if (limits_.orderSeed != 0) {
            // A Fisher-Yates shuffle from the back; the scores are ignored.
            for (size_t i = out.size(); i > 1; --i) std::swap(out[i - 1], out[shuffle_.Below(i)]);
            return;
        }
        // Stable, so that equal scores keep the order of collection and the search stays
        // repeatable.
        std::stable_sort(out.begin(), out.end(),
                         [](const Candidate& a, const Candidate& b) { return a.score < b.score; });
    }

    // Returns true with path_ holding the whole answer. On false, state_, the totals and path_ are
    // as they were on entry, even after an abort.
    bool Dfs(int32_t movesLeft, int32_t lastPiece) {
        if (++roundNodes_ > limits_.nodeLimit) {
            aborted_ = true;
            return false;
        }
        ++nodes_;
        // Comes before the test for moves left, because the last allowed move may be the one that
        // completes the load.
        if (Balanced()) return true;
        const int32_t remaining = std::popcount(storageMask_);
        // A move brings at most one piece aboard, so more pieces than moves cannot work out.
        if (remaining > movesLeft || movesLeft == 0) return false;
        const int32_t slack = movesLeft - remaining;
        // Valid only without slack: with moves to spare, pieces aboard may still shift and change
        // the ship's sums.
        if (slack == 0 && !balance_.Reachable(storageMask_, doubledTargetX_ / 2 - shipSumX_,
                                              doubledTargetZ_ / 2 - shipSumZ_))
            return false;
        Derive();
        // The piece just moved may not move again at once, so it is part of what the state is;
        // with no move to spare that matters only for a piece still in the storage.
        uint64_t key = slack == 0 ? FinalKey() : FullKey();
        if (lastPiece >= 0 && (slack > 0 || state_[lastPiece].field == kStorage))
            key = Mix(key ^ (static_cast<uint64_t>(lastPiece) + 1) * 0x2545f4914f6cdd1dULL);
        // Without slack the moves left equal the pieces in storage, which the key already covers,
        // so a plain set is enough. With slack the number of moves must be compared too.
        if (slack == 0 ? failedFinal_.count(key) > 0 : Failed(key, movesLeft)) return false;

        std::vector<Candidate> moves;
        // The list must be complete before the first child runs, since the child's Derive
        // overwrites the heights and covered flags it is built from.
        CollectMoves(slack, lastPiece, moves);
        for (const Candidate& move : moves) {
            // A copy, because Move overwrites the entry and the undo needs the old place.
            const PiecePlace from = state_[move.piece];
            path_.push_back({move.piece, from, move.to});
            Move(move.piece, move.to);
            if (Dfs(movesLeft - 1, move.piece)) return true;
            Move(move.piece, from);
            path_.pop_back();
            // Leaves before the failure is recorded: a position whose moves were not all tried has
            // not failed.
            if (aborted_) return false;
        }
        if (slack == 0)
            failedFinal_.insert(key);
        else
            failedWithSlack_[key] = std::max(failedWithSlack_[key], movesLeft);
        return false;
    }

    // A position that failed with 6 moves left also fails with 5, but may succeed with 7, so the
    // largest failed number is kept.
    bool Failed(uint64_t key, int32_t movesLeft) const {
        auto it = failedWithSlack_.find(key);
        return it != failedWithSlack_.end() && it->second >= movesLeft;
    }

    // The -1 lies below layer 0, so a piece alone in its column is never covered.
    struct TopOfColumn {
        int32_t best = -1;
        int32_t bestPiece = -1;
        int32_t second = -1;
    };

    const LevelModel& model_;
    SearchLimits limits_;
    BalanceTable balance_;
    ek::Random shuffle_;
    std::vector<PiecePlace> state_;
    uint64_t storageMask_ = 0;
    int64_t shipSumX_ = 0;
    int64_t shipSumZ_ = 0;
    int32_t shipCubes_ = 0;
    int32_t shipWeight_ = 0;
    int64_t doubledTargetX_ = 0;
    int64_t doubledTargetZ_ = 0;
    std::vector<int16_t> heights_[2];
    std::vector<TopOfColumn> tops_[2];
    std::vector<uint8_t> covered_;
    std::vector<PlannedMove> path_;
    uint64_t nodes_ = 0;
    uint64_t roundNodes_ = 0;
    bool aborted_ = false;
    std::unordered_set<uint64_t> failedFinal_;
    std::unordered_map<uint64_t, int32_t> failedWithSlack_;
};

}  // namespace

SearchResult FindSolution(const LevelModel& model, const SearchLimits& limits) {
    return Search(model, limits).Run();
}

bool BalanceReachable(const LevelModel& model) {
    const FieldModel& ship = model.fields[kShip];
    const int64_t x2 = static_cast<int64_t>(model.totalCubes) * (ship.sizeX - 1);
    const int64_t z2 = static_cast<int64_t>(model.totalCubes) * (ship.sizeZ - 1);
    if (x2 % 2 || z2 % 2) return false;
    // Both sums at once, as one index x * rows + z: no partial sum of z passes its row.
    const int64_t rows = z2 + 1;
    const int64_t bits = (x2 + 1) * rows;
    uint64_t all = 0;
    for (size_t p = 0; p < model.pieces.size(); ++p) all |= Bit(static_cast<int32_t>(p));
    // Too many joint sums to hold, so the weaker per-axis test answers: it may say true where no
    // single placement meets both targets.
    if (bits > kMaxJointBalanceBits) return BalanceTable(model).Reachable(all, x2 / 2, z2 / 2);
    SumSet sums(static_cast<size_t>(bits));
    sums.Set(0);
    for (const PieceModel& piece : model.pieces) {
        std::vector<int32_t> offsets;
        for (size_t s = 0; s < piece.shapes.size(); ++s)
            for (const Spot& spot : piece.spots[kShip][s])
                offsets.push_back(
                    static_cast<int32_t>((piece.cubes * spot.x + piece.shapes[s].sumX) * rows +
                                         piece.cubes * spot.z + piece.shapes[s].sumZ));
        std::sort(offsets.begin(), offsets.end());
        offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());
        // Each piece must take exactly one of its offsets. A piece with no spot on the ship
        // empties the set, and the answer becomes false.
        sums = sums.Plus(offsets);
    }
    // With x2 = 6 and z2 = 4 there are 5 rows, so the middle sums 3 and 2 lie at index 3 * 5 + 2 =
    // 17.
    return sums.Test(x2 / 2 * rows + z2 / 2);
}

}  // namespace keel::solver
