#pragma once
// The next move of a logic level from a position, as the level tool's solver finds it. The
// playfield asks through this seam; the game binds the solver when it starts (app/), so that the
// play scene never includes the level tool.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Math.h"
#include "playfield/Records.h"

namespace keel {

struct NextMoveAnswer {
    enum class Kind {
        move,     // `piece` goes to `toShip`'s field at `position`, turned to `orientation`
        deadEnd,  // every piece cannot be brought onto a level ship from here
        unknown,  // no answer within the search's limits, or no solver bound
    };
    Kind kind = Kind::unknown;
    // Index of the piece in the position's records: the storage's in order, then the ship's.
    int32_t piece = 0;
    bool toShip = true;
    ek::IVec3 position{0};  // of the piece's origin on its field; y: the layer it rests on
    ek::Mat4 orientation{1.0f};
};

// The position: the storage's record and the ship's, each with its resting pieces.
using NextMoveSource = std::function<NextMoveAnswer(const std::vector<OneFieldInfo>& position)>;

void BindNextMoveSource(NextMoveSource source);
// Asks the bound source; unknown when none is bound.
NextMoveAnswer AskNextMove(const std::vector<OneFieldInfo>& position);

}  // namespace keel
