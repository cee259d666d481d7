#pragma once
// Replays a solver's moves through the playfield's own rules (the field and piece states the
// game's fields and pieces play on: placement, height maps, resting relations and the ship's
// balance), so that an answer is proved by the game's rules and not by the solver's model.
#include <cstdint>
#include <string>
#include <vector>

#include "levelkit/LevelSolver.h"

namespace keel {

// Why the playfield refused a replay.
struct ReplayFaults {
    static constexpr const char* BadLevel = "BadLevel";        // the level could not be built
    static constexpr const char* NoSuchPiece = "NoSuchPiece";  // a move names no piece
    static constexpr const char* WrongField = "WrongField";  // the piece is not where the move says
    static constexpr const char* Covered = "Covered";        // something rests on the piece
    static constexpr const char* TurnHidden = "TurnHidden";  // the panel hides that turn
    static constexpr const char* WrongOrientation = "WrongOrientation";
    static constexpr const char* OutOfReach = "OutOfReach";  // the crane cannot take it there
    static constexpr const char* WrongLayer = "WrongLayer";  // it would not come to rest there
    static constexpr const char* NotAllOnShip = "NotAllOnShip";
    static constexpr const char* ShipNotLevel = "ShipNotLevel";
    static constexpr const char* NotComplete = "NotComplete";  // too few counted pieces
    // Placement refusals carry the shadow projection's own phrase: "CargoOutside",
    // "TooWeight", "HangingDown", "TooHi".
};

struct ReplayReport {
    bool ok = false;
    int32_t failedMove = -1;  // index of the refused move; -1 when the end state is refused
    std::string fault;        // one of ReplayFaults or a placement phrase
    std::string detail;
    ek::Vec2 balance{0.0f};  // the ship's balance at the end of the replay
    int32_t shipWeight = 0;
};

// The pieces take the catalog's shapes and values (CatalogFromTemplates reads the game's).
ReplayReport ReplaySolution(const SolverLevel& level, const CargoCatalog& catalog,
                            const std::vector<SolverMove>& moves);

}  // namespace keel
