/*
 * Works out how a piece can lie and how to turn it from one lie to another. OrientationSet
 * explores the turns from the start matrix, lets PieceState compute the cells of each result, and
 * then searches the recorded turn graph for shortest sequences. ShapesOf drops the position of
 * those cells and merges orientations that look alike; its members refer back to the set by
 * orientation index.
 */
#include "levelkit/solver/PieceShapes.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>

#include "playfield/PieceState.h"
#include "playfield/Protection.h"

namespace keel::solver {

namespace {

// Orientations of the game are exact products of quarter turns; their rounded entries are a key.
std::vector<int32_t> MatrixKey(const ek::Mat4& m) {
    // Scaling by 64 before rounding absorbs small float errors: 0.999 and 1 both give 64, so they
    // count as the same orientation.
    std::vector<int32_t> key;
    key.reserve(16);
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) key.push_back(static_cast<int32_t>(std::lround(m[c][r] * 64)));
    return key;
}

}  // namespace

// The fixed order of the list also decides how orientations are numbered and which of several
// equally short turn sequences is kept.
std::vector<CargoDirection> AllowedTurns(uint8_t protect) {
    std::vector<CargoDirection> turns;
    for (CargoDirection turn :
         {CargoDirection::Clockwise, CargoDirection::NotClockwise, CargoDirection::UpsideDown})
        if (!TurnHidden(protect, turn)) turns.push_back(turn);
    return turns;
}

OrientationSet::OrientationSet(const std::vector<ek::Vec3>& baseShape, const ek::Mat4& start,
                               const std::vector<CargoDirection>& turns) {
    // Breadth first from the start: every orientation once, in the order the turns reach it.
    std::map<std::vector<int32_t>, size_t> index;
    std::vector<std::vector<std::pair<CargoDirection, size_t>>> edges;
    std::deque<size_t> open;
    auto visit = [&](const ek::Mat4& m) {
        // If the key is known, emplace changes nothing and the earlier index comes back; otherwise
        // the new index is the size before the matrix is appended.
        auto [it, added] = index.emplace(MatrixKey(m), matrices_.size());
        if (added) {
            matrices_.push_back(m);
            edges.emplace_back();
            open.push_back(it->second);
        }
        return it->second;
    };
    visit(start);
    while (!open.empty()) {
        const size_t from = open.front();
        open.pop_front();
        for (CargoDirection turn : turns) {
            // The turn is multiplied on the left, so it acts about the grid's axes and not the
            // piece's own. The visit must come before edges[from] is accessed, as it may grow both
            // vectors.
            const size_t to = visit(QuarterTurn(turn) * matrices_[from]);
            edges[from].push_back({turn, to});
        }
    }
    // The cells of each orientation, as a piece computes them.
    PieceState piece;
    piece.baseShape = baseShape;
    for (const ek::Mat4& m : matrices_) {
        piece.orientation = m;
        piece.ComputeCells();
        offsets_.push_back(piece.cells);
    }
    // The shortest turns from every orientation to every other one.
    const size_t n = matrices_.size();
    // A flat n by n table, one row per starting orientation: with n = 4, the turns from 2 to 3 are
    // at index 11. The entry from an orientation to itself stays empty.
    turns_.assign(n * n, {});
    for (size_t from = 0; from < n; ++from) {
        std::vector<bool> seen(n, false);
        seen[from] = true;
        std::deque<size_t> queue{from};
        while (!queue.empty()) {
            const size_t at = queue.front();
            queue.pop_front();
            for (const auto& [turn, to] : edges[at]) {
                if (seen[to]) continue;
                seen[to] = true;
                // The sequence to `at` was completed before it was queued, so one more turn
                // extends it. Breadth-first order makes the first arrival a shortest one.
                turns_[from * n + to] = turns_[from * n + at];
                turns_[from * n + to].push_back(turn);
                queue.push_back(to);
            }
        }
    }
}

int32_t OrientationSet::Find(const ek::Mat4& m) const {
    for (size_t i = 0; i < matrices_.size(); ++i)
        if (OrientationsNearEqual(matrices_[i], m)) return static_cast<int32_t>(i);
    return -1;
}

std::vector<Shape> ShapesOf(const OrientationSet& orientations) {
    std::vector<Shape> shapes;
    for (size_t i = 0; i < orientations.Size(); ++i) {
        const std::vector<ek::IVec3>& offsets = orientations.Offsets(i);
        if (offsets.empty()) continue;
        ek::IVec3 corner = offsets.front();
        // The minimum is taken per axis, so the corner need not be a cube: offsets (-1, 0, 1) and
        // (0, 0, 0) give corner (-1, 0, 0) and cells (0, 0, 1) and (1, 0, 0).
        for (const ek::IVec3& o : offsets) corner = glm::min(corner, o);
        std::vector<ek::IVec3> cells;
        for (const ek::IVec3& o : offsets) cells.push_back(o - corner);
        // Turning changes the order in which the cubes come, so without sorting equal shapes would
        // fail the comparison below.
        std::sort(cells.begin(), cells.end(), [](const ek::IVec3& a, const ek::IVec3& b) {
            return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z);
        });
        const Shape::Member member{static_cast<int32_t>(i), corner};
        auto same = std::find_if(shapes.begin(), shapes.end(),
                                 [&](const Shape& s) { return s.cells == cells; });
        if (same != shapes.end()) {
            same->members.push_back(member);
            continue;
        }
        Shape shape;
        shape.cells = cells;
        shape.members.push_back(member);
        for (const ek::IVec3& c : cells) {
            shape.extent = glm::max(shape.extent, c + 1);
            shape.sumX += c.x;
            shape.sumZ += c.z;
            auto column = std::find_if(
                shape.columns.begin(), shape.columns.end(),
                [&](const ShapeColumn& col) { return col.dx == c.x && col.dz == c.z; });
            if (column == shape.columns.end())
                shape.columns.push_back({c.x, c.z, c.y, c.y});
            else {
                // Only the lowest and highest layers are kept: cubes on layers 0 and 2 of a column
                // give low 0 and high 2, with no trace of the gap.
                column->low = std::min(column->low, c.y);
                column->high = std::max(column->high, c.y);
            }
        }
        shapes.push_back(std::move(shape));
    }
    return shapes;
}

}  // namespace keel::solver
