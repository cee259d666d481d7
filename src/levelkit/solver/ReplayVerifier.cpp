/*
 * Plays a list of moves on the same field and piece state classes the playfield uses, and reports
 * the first move they refuse or how the ship stands at the end. The constructor lays all pieces in
 * the storage; each move then lifts a piece, turns it, carries it, has the spot judged and lays it
 * down. Lifting and laying keep the height maps, the resting relations and the ship's tilt in
 * step, so later checks see the result of earlier moves. The replay ends at the first refusal,
 * because the piece may then still be in the air.
 */
#include "levelkit/solver/ReplayVerifier.h"

#include <array>
#include <set>

#include "playfield/FieldState.h"
#include "playfield/MovingLimits.h"
#include "playfield/PieceState.h"
#include "playfield/Protection.h"

namespace keel {

namespace {

// A refused spot whose error line stayed empty (a field that takes no pieces).
constexpr const char* kRefused = "Refused";

constexpr size_t kStorage = 0;
constexpr size_t kShip = 1;

size_t FieldIndex(SolverField field) {
    return field == SolverField::ship ? kShip : kStorage;
}

// The vectors filled by AddPiece run in parallel: index p means the same piece in each of them,
// and it is also the number a move uses. The level is held by reference and must outlive the
// object.
class Replay {
  public:
    Replay(const SolverLevel& level, const CargoCatalog& catalog) : level_(level) {
        FieldState& storage = fields_[kStorage];
        FieldState& ship = fields_[kShip];
        ship.isShip = true;
        storage.Init(level.storageSize, -level.storageSize.x, 0, kDefaultCapacity,
                     level.storageMaxHeight);
        ship.Init(level.shipSize, FieldState::ShipMinimalPointX(level.shipSize.x), 0,
                  level.shipCapacity, level.shipMaxHeight);
        limits_ = MovingLimits::Between(storage.minimalPoint, storage.gridSize, ship.minimalPoint,
                                        ship.gridSize);
        for (const infoOneCargo& record : level.pieces) {
            const CargoTemplateInfo* info = catalog.Find(record.szPrefabName);
            if (!info) {
                // The constructor only notes the error and stops; Run turns it into a report
                // before any move is played.
                buildError_ = "unknown cargo template \"" + record.szPrefabName + "\"";
                return;
            }
            AddPiece(*info, record);
        }
        storage.UpdateHeightMap(PiecesOn(kStorage));
        // Relations are entered only once all pieces exist, because a piece may rest on one that
        // comes later in the list.
        for (size_t p = 0; p < pieces_.size(); ++p) EnterRelations(p);
        ship.CalcTiltAndLevel(PiecesOn(kShip), nullptr, true);
    }

    // An empty fault is the sign that a move went through. The report of a played move is
    // otherwise left at its defaults, and only CheckEnd sets ok.
    ReplayReport Run(const std::vector<SolverMove>& moves) {
        if (!buildError_.empty()) return Refuse(-1, ReplayFaults::BadLevel, buildError_);
        for (size_t i = 0; i < moves.size(); ++i) {
            ReplayReport refused = Play(static_cast<int32_t>(i), moves[i]);
            if (!refused.fault.empty()) return refused;
        }
        return CheckEnd();
    }

  private:
    // A piece as the level filling places it in the storage.
    void AddPiece(const CargoTemplateInfo& info, const infoOneCargo& record) {
        PieceState piece;
        piece.baseShape = info.baseShape;
        piece.orientation = record.currentState;
        piece.ApplyOrientation();
        // Records count from the field's corner, while pieces live on the play grid: with a
        // minimal x of -6, a record at x = 2 stands at -4.
        piece.position = record.currentPos + fields_[kStorage].minimalPoint;
        piece.resting = true;
        piece.ApplyRecordValues(record, {info.weight, info.price, info.protect}, info.name);
        pieces_.push_back(std::move(piece));
        names_.push_back(info.name);
        counted_.push_back(info.isQuest);
        fieldOf_.push_back(kStorage);
        restsOn_.emplace_back();
        carries_.emplace_back();
    }

    // The pieces over a field, resting or carried, in the order they were made.
    FieldState::Pieces PiecesOn(size_t field) {
        list_.clear();
        for (size_t p = 0; p < pieces_.size(); ++p)
            if (fieldOf_[p] == field) list_.push_back(&pieces_[p]);
        return list_;
    }

    // The resting relations between piece p and the others of its field.
    void EnterRelations(size_t p) {
        // Looks only for pieces beneath p. That suffices when p has just landed, as nothing lies
        // on it yet, and the constructor calls this for every piece, which covers both directions.
        for (size_t q = 0; q < pieces_.size(); ++q) {
            if (q == p || fieldOf_[q] != fieldOf_[p] || !pieces_[q].IsUnder(pieces_[p])) continue;
            restsOn_[p].insert(q);
            carries_[q].insert(p);
        }
    }

    // The balance and weight describe the ship at the moment of refusal. A move of -1 marks a
    // fault that belongs to the level or the end state, not to one move.
    ReplayReport Refuse(int32_t move, const std::string& fault, const std::string& detail) {
        ReplayReport report;
        report.failedMove = move;
        report.fault = fault;
        report.detail = detail;
        report.balance = fields_[kShip].CalcTilt(PiecesOn(kShip));
        report.shipWeight = fields_[kShip].currentWeight;
        return report;
    }

    // Taking the piece up: it no longer counts on its field.
    void Lift(size_t p) {
        FieldState& field = fields_[fieldOf_[p]];
        pieces_[p].resting = false;
        field.UpdateHeightMap(PiecesOn(fieldOf_[p]));
        for (size_t under : restsOn_[p]) carries_[under].erase(p);
        restsOn_[p].clear();
        if (field.isShip) field.CalcTiltAndLevel(PiecesOn(kShip), &pieces_[p], true);
    }

    // Laying the piece down on its drop layer, and its landing.
    void Lay(size_t p, int32_t layer) {
        FieldState& field = fields_[fieldOf_[p]];
        pieces_[p].position.y = layer;
        pieces_[p].resting = true;
        field.UpdateHeightMap(PiecesOn(fieldOf_[p]));
        EnterRelations(p);
        if (field.isShip) field.CalcTiltAndLevel(PiecesOn(kShip), &pieces_[p], false);
    }

    ReplayReport Play(int32_t index, const SolverMove& move) {
        // The negative case is tested before the cast, which would turn it into a huge index.
        if (move.piece < 0 || static_cast<size_t>(move.piece) >= pieces_.size())
            return Refuse(index, ReplayFaults::NoSuchPiece, "piece " + std::to_string(move.piece));
        const auto p = static_cast<size_t>(move.piece);
        PieceState& piece = pieces_[p];
        if (!piece.resting || fieldOf_[p] != FieldIndex(move.from))
            return Refuse(index, ReplayFaults::WrongField,
                          std::string("the piece is not resting on the ") + FieldName(move.from));
        // Only a piece with nothing on it can be taken up; this is also what Lift relies on.
        if (!carries_[p].empty())
            return Refuse(index, ReplayFaults::Covered,
                          std::to_string(carries_[p].size()) + " piece(s) rest on it");
        // Lifting comes before the spot is judged, so in a move within one field the piece's
        // former place no longer counts.
        Lift(p);
        for (CargoDirection turn : move.turns) {
            // Each turn is checked, not just the final orientation: a sequence using a hidden
            // button is refused even if it ends up right.
            if (TurnHidden(piece.protection, turn))
                return Refuse(index, ReplayFaults::TurnHidden, TurnName(turn));
            piece.Turn(turn);
        }
        if (!OrientationsNearEqual(piece.orientation, move.orientation))
            return Refuse(index, ReplayFaults::WrongOrientation,
                          "the turns do not give the move's orientation");

        // The move's position is that of the piece's origin, counted from the target field's
        // corner, and not the corner of its shape.
        const ek::IVec3& min = fields_[FieldIndex(move.to)].minimalPoint;
        const ek::IVec2 origin{min.x + move.pos.x, min.z + move.pos.z};
        // The border alone decides which field a carried piece is over, so the origin has to lie
        // on the side the move names.
        const bool rightSide = limits_.OverStorage(origin.x) == (move.to == SolverField::storage);
        if (!limits_.Contains(origin) || !rightSide)
            return Refuse(index, ReplayFaults::OutOfReach,
                          "the crane cannot carry the piece over that spot of the " +
                              std::string(FieldName(move.to)));
        // Carried there: over the field the border gives, not resting.
        fieldOf_[p] = limits_.OverStorage(origin.x) ? kStorage : kShip;
        // The height is left as it was; the landing layer is worked out below from the target
        // field.
        piece.position = {origin.x, piece.position.y, origin.y};
        const FieldState& target = fields_[fieldOf_[p]];
        target.JudgePlacement(piece, verdict_);
        if (!target.acceptsPieces || !verdict_.layDownAvailable)
            return Refuse(index, *verdict_.error ? verdict_.error : kRefused,
                          "the shadow projection refuses the spot");
        const int32_t layer = target.DropLayer(piece);
        // The piece falls to wherever the field lets it rest. If the plan says layer 2 and it
        // lands on 1, the plan assumed a different stack, so the move is refused although the spot
        // itself is allowed.
        if (layer != min.y + move.pos.y)
            return Refuse(index, ReplayFaults::WrongLayer,
                          "it comes to rest on layer " + std::to_string(layer));
        Lay(p, layer);
        return {};
    }

    // The order of the checks matters: the balance is judged only once every piece rests on the
    // ship, and the count comes last.
    ReplayReport CheckEnd() {
        int32_t counted = 0;
        for (size_t p = 0; p < pieces_.size(); ++p) {
            if (fieldOf_[p] != kShip || !pieces_[p].resting)
                return Refuse(-1, ReplayFaults::NotAllOnShip, names_[p]);
            counted += counted_[p];
        }
        FieldState& ship = fields_[kShip];
        // The alignment is computed afresh with no piece singled out before the flag is read.
        ship.CalcTiltAndLevel(PiecesOn(kShip), nullptr, false);
        if (!ship.aligned) {
            const ek::Vec2 b = ship.CalcTilt(PiecesOn(kShip));
            return Refuse(-1, ReplayFaults::ShipNotLevel,
                          "balance (" + std::to_string(b.x) + ", " + std::to_string(b.y) + ")");
        }
        // All pieces are on the ship by now, so the count falls short only when some template is
        // not a quest piece: with 5 pieces and one such template, 4 < 5 is refused. A level
        // without pieces passes this test.
        if (counted < static_cast<int32_t>(level_.pieces.size()))
            return Refuse(-1, ReplayFaults::NotComplete,
                          std::to_string(counted) + " counted pieces on the ship");
        ReplayReport report;
        report.ok = true;
        report.balance = ship.CalcTilt(PiecesOn(kShip));
        report.shipWeight = ship.currentWeight;
        return report;
    }

    const SolverLevel& level_;
    std::array<FieldState, 2> fields_;
    MovingLimits limits_;
    std::vector<PieceState> pieces_;
    std::vector<std::string> names_;
    std::vector<bool> counted_;  // counted by the logic completion rule
    std::vector<size_t> fieldOf_;
    std::vector<std::set<size_t>> restsOn_;  // the pieces each piece rests on
    std::vector<std::set<size_t>> carries_;  // the pieces resting on each piece
    std::vector<const PieceState*> list_;
    PlacementVerdict verdict_;
    std::string buildError_;
};

}  // namespace

// Each call builds its own replay, so nothing carries over from one list of moves to the next.
ReplayReport ReplaySolution(const SolverLevel& level, const CargoCatalog& catalog,
                            const std::vector<SolverMove>& moves) {
    return Replay(level, catalog).Run(moves);
}

}  // namespace keel
