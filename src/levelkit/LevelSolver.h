#pragma once
// The logic-level solver: finds the player's moves that carry every piece of a level from the
// storage onto the ship so that the ship ends exactly level, and proves each answer by
// replaying it through the playfield's own rules.
//
// A move lifts one piece that has nothing resting on it (from the storage or from the ship),
// turns it with the rotation panel's turns its protection leaves, and lays it on either field
// where the placement rules allow. Pieces may go back into the storage and pieces on the ship
// may be moved again; the solver prefers answers that need neither.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "playfield/Grid.h"
#include "playfield/Records.h"

namespace ek {
class TemplateRegistry;
}

namespace keel {

// What the solver needs of a cargo template.
struct CargoTemplateInfo {
    std::string name;
    std::vector<ek::Vec3> baseShape;  // cube centres in the template's own orientation
    int32_t weight = 0;
    int32_t price = 0;
    uint8_t protect = 0;  // rotation-panel buttons hidden while the piece is carried
    bool isQuest = true;  // counted by the logic completion rule
};

// Cargo templates by name.
class CargoCatalog {
  public:
    void Add(CargoTemplateInfo info);
    const CargoTemplateInfo* Find(const std::string& name) const;
    std::vector<const CargoTemplateInfo*> All() const;
    bool Empty() const { return templates_.empty(); }

  private:
    std::map<std::string, CargoTemplateInfo> templates_;
};

// Every registered cargo template ("objects/...") as the solver sees it, read from a piece
// made from it.
CargoCatalog CatalogFromTemplates(ek::TemplateRegistry& templates);

// A level as the solver sees it: both fields with their limits, and the pieces in the storage.
struct SolverLevel {
    ek::IVec3 storageSize{0};
    ek::IVec3 shipSize{0};
    int32_t shipCapacity = kDefaultCapacity;  // -1: three times the deck area; 0: no limit
    int32_t shipMaxHeight = 0;                // 0: no layer limit
    int32_t storageMaxHeight = 0;
    std::vector<infoOneCargo> pieces;  // storage positions, in list order
    // How many of the last pieces stand on the ship instead (at ship positions): a level part
    // played, for a hint from there.
    size_t piecesOnShip = 0;
};

// A logic level's records configured as the logic drivers do: the ship gets the default weight
// limit and no layer limit, whatever its record says.
SolverLevel LogicSolverLevel(const std::vector<OneFieldInfo>& fields);

enum class SolverField : int32_t { storage = 0, ship = 1 };
const char* FieldName(SolverField field);

// One move of the player.
struct SolverMove {
    int32_t piece = 0;  // index into SolverLevel::pieces
    SolverField from = SolverField::storage;
    SolverField to = SolverField::ship;
    ek::IVec3 pos{0};                   // field position of the origin; y = the layer it rests on
    std::vector<CargoDirection> turns;  // made while carried, in order
    ek::Mat4 orientation{1.0f};         // after the turns
};

struct SolverOptions {
    int32_t maxDetours = 3;          // moves allowed beyond one per piece
    uint64_t nodeLimit = 3'000'000;  // search nodes per round (one round per detour count)
    int32_t layerCap = 10;           // layers the search uses where a field has no layer limit
    bool sideTurns = true;           // whether the upside-down turn may be used at all
    bool stacking = true;            // whether pieces may rest on other pieces on the ship
    bool verify = true;              // replay every answer through the playfield code
    // 0: try the most promising moves first. Otherwise the moves are tried in an order shuffled
    // with this seed, as a player without a plan might (the designer measures difficulty so).
    uint64_t orderSeed = 0;
};

enum class SolveStatus {
    solved,
    invalidLevel,   // a record names an unknown template, or the storage layout is broken
    tooHeavy,       // the pieces weigh more than the ship may carry
    cannotBalance,  // no placement of the cubes can centre the load
    noSolution,     // the search tried everything within its limits
    searchLimit,    // the search ran out of nodes
    verifyFailed,   // an answer was found but the playfield rules refused it
};
const char* StatusName(SolveStatus status);

struct SolveStats {
    uint64_t nodes = 0;
    int32_t detours = 0;        // moves beyond one per piece
    int32_t turns = 0;          // quarter turns in all
    int32_t sideTurns = 0;      // upside-down turns
    int32_t stackedPieces = 0;  // pieces that end resting on other pieces on the ship
    double seconds = 0.0;
};

struct SolveResult {
    SolveStatus status = SolveStatus::noSolution;
    std::string reason;  // why not, for everything but solved
    std::vector<SolverMove> moves;
    SolveStats stats;
    bool Solved() const { return status == SolveStatus::solved; }
};

// Problems of a level's records and storage layout; empty when it is sound.
std::vector<std::string> ValidateLevel(const SolverLevel& level, const CargoCatalog& catalog);

SolveResult SolveLevel(const SolverLevel& level, const CargoCatalog& catalog,
                       const SolverOptions& options = {});

// A level part played, as the solver sees it: the level's fields configured as the logic
// drivers do, with the storage's pieces first and the ship's after them.
SolverLevel PositionSolverLevel(const std::vector<OneFieldInfo>& position);

// "piece 3 objects/obj1: storage -> ship at (1, 0, 2), turns Clockwise UpsideDown".
std::string FormatMove(const SolverMove& move, const SolverLevel& level);
const char* TurnName(CargoDirection turn);

}  // namespace keel
