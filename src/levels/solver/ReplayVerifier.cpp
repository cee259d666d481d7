/*
 * Replays a list of solver moves on the real playfield components in a private scene and reports
 * the first move they refuse, or whether the end position is a win. Building comes first: two
 * fields, the crane limits, then one piece per level record. Each move then lifts, turns, carries
 * and lays its piece, and the height maps, support links and ship tilt it leaves are what the next
 * move is judged against. A build error or refusal ends the run, so a half-played move is never
 * continued.
 */
#include "levels/solver/ReplayVerifier.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TemplateRegistry.h"
#include "playfield/CustomCargo.h"
#include "playfield/CustomField.h"
#include "playfield/MovingLimits.h"
#include "playfield/PlayfieldSession.h"
#include "playfield/Protection.h"
#include "playfield/ShadowCell.h"
#include "playfield/ShipTilt.h"

namespace keel {

namespace {

// A refused spot whose error line stayed empty (a field that takes no pieces).
constexpr const char* kRefused = "Refused";

// Stands in for the session controller: knows the carried piece, keeps the last error line.
class ReplaySession : public IPlayfieldSession {
  public:
    CustomCargo* GetSelectedCargo() const override { return selected; }
    void ShowPlacementError(const std::string& phraseName) override { error = phraseName; }
    void ShowShipTilt(CustomField&, const ShipTilt&) override {}

    // Set by Lift and cleared by Lay, so it is null between accepted moves.
    CustomCargo* selected = nullptr;
    std::string error;
};

// The field keeps a plain pointer to the session, which therefore has to stay alive while the
// field is in use. The caller still has to initialise the size and position.
CustomField& MakeField(ek::Scene& scene, const char* name, bool isShip, ReplaySession& session) {
    ek::GameObject& root = scene.CreateObject(name);
    auto& field = root.AddComponent<CustomField>();
    field.m_isShip = isShip;
    field.m_GameManager = &session;
    field.m_GridPlane = &root.CreateChild("GridPlane").AddComponent<GridObject>();
    field.m_CargoPlane = &root.CreateChild("CargoPlane");
    return field;
}

// A piece laid out as a cargo template lays it out: body with one collision box per cube,
// shadow cells and the template's values.
CustomCargo& BuildPiece(ek::Scene& scene, const CargoTemplateInfo& info) {
    ek::GameObject& root = scene.CreateObject(info.name);
    root.AddComponent<ek::PhysicsBody>();
    auto& cargo = root.AddComponent<CustomCargo>();
    cargo.m_BaseShape = info.baseShape;
    // Default and current values start out equal, here and for price and protection.
    cargo.m_iWeightDefault = cargo.m_iWeight = info.weight;
    cargo.m_iPriceDefault = cargo.m_iPrice = info.price;
    cargo.m_ProtectDirectionDefault = cargo.m_ProtectDirection = info.protect;
    cargo.m_isQuest = info.isQuest;
    ek::GameObject& body = root.CreateChild("realObject");
    for (const ek::Vec3& centre : info.baseShape)
        body.AddComponent<ek::BoxCollider>().SetCenter(centre);
    ek::GameObject& shadow = root.CreateChild("ShadowGrid");
    shadow.AddComponent<ShadowCellsScript>().m_ParentCargo = &cargo;
    cargo.m_shadowGrid = &shadow;
    for (size_t i = 0; i < info.baseShape.size(); ++i)
        cargo.m_listShadowCells.emplace_back(
            &shadow.CreateChild("ShadowCell" + std::to_string(i)).AddComponent<ShadowCell>());
    return cargo;
}

// A piece of the named template, made the way the cargo pool makes one.
CustomCargo* MakePiece(ek::Scene& scene, const CargoTemplateInfo& info,
                       ek::TemplateRegistry* templates) {
    // Stays null when the registry knows the name but yields no object, or one without a
    // CustomCargo; there is no fallback to BuildPiece in that case. The caller has to check.
    CustomCargo* cargo = nullptr;
    if (templates && templates->Has(info.name)) {
        ek::GameObject* root = templates->Instantiate(scene, info.name);
        cargo = root ? root->GetComponent<CustomCargo>() : nullptr;
    } else {
        cargo = &BuildPiece(scene, info);
    }
    if (cargo) cargo->InitAfterCreation(info.name);
    return cargo;
}

class Replay {
  public:
    // Returns early on a bad record, leaving the pieces half built, so Run looks at buildError_
    // before it plays anything.
    Replay(const SolverLevel& level, const CargoCatalog& catalog, ek::TemplateRegistry* templates)
        : level_(level) {
        storage_ = &MakeField(scene_, "Storage", false, session_);
        ship_ = &MakeField(scene_, "Ship", true, session_);
        // The negated storage width goes in as the x position: a storage 5 columns wide passes -5.
        storage_->Init2(level.storageSize, -level.storageSize.x, 0, kDefaultCapacity,
                        level.storageMaxHeight);
        ship_->Init(level.shipSize, level.shipCapacity, level.shipMaxHeight);
        // Reads the position and size of both fields, so it has to follow their Init calls.
        InitLimits();
        for (const infoOneCargo& record : level.pieces) {
            const CargoTemplateInfo* info = catalog.Find(record.szPrefabName);
            if (!info) {
                buildError_ = "unknown cargo template \"" + record.szPrefabName + "\"";
                return;
            }
            CustomCargo* cargo = MakePiece(scene_, *info, templates);
            if (!cargo) {
                buildError_ = "no cargo piece made from \"" + record.szPrefabName + "\"";
                return;
            }
            storage_->AppendCargoFromRecord(*cargo, record);
            // Appended in record order, which makes a piece's index here the same as its index in
            // level.pieces.
            pieces_.push_back(cargo);
        }
        storage_->GlobalUpdateAfterInit();
        ship_->CalcTiltAndRotate(nullptr, true);
    }

    // A move index of -1 marks a failure that belongs to no single move: a bad level or a wrong
    // end position. An empty fault from Play means the move was accepted; only CheckEnd sets ok.
    ReplayReport Run(const std::vector<SolverMove>& moves) {
        if (!buildError_.empty()) return Refuse(-1, ReplayFaults::BadLevel, buildError_);
        for (size_t i = 0; i < moves.size(); ++i) {
            ReplayReport refused = Play(static_cast<int32_t>(i), moves[i]);
            if (!refused.fault.empty()) return refused;
        }
        return CheckEnd();
    }

  private:
    // The crane's reach and the border between the fields, as the session sets them up.
    void InitLimits() {
        limits_ = MovingLimits::Between(storage_->m_PosOfMinimalPoint, storage_->m_GridSize,
                                        ship_->m_PosOfMinimalPoint, ship_->m_GridSize);
    }

    CustomField& FieldOf(SolverField field) const {
        return field == SolverField::ship ? *ship_ : *storage_;
    }

    // Balance and weight are read from the ship as it stands at the refusal, which may be in the
    // middle of a move.
    ReplayReport Refuse(int32_t move, const std::string& fault, const std::string& detail) const {
        ReplayReport report;
        report.failedMove = move;
        report.fault = fault;
        report.detail = detail;
        report.balance = ship_->CalcTilt();
        report.shipWeight = ship_->m_iCurrentWeght;
        return report;
    }

    // Taking the piece up, as the lift does once its crane steps are over.
    void Lift(CustomCargo& cargo) {
        CustomField& field = *cargo.m_ParentField;
        // Cleared before UpdateHeightMap, so the map is recalculated with the piece already marked
        // as lifted.
        cargo.m_LayDown = false;
        cargo.m_startCurrentPos = cargo.m_currentPos;
        cargo.m_startCurrentState = cargo.m_CurrentState;
        cargo.m_startParentField = &field;
        session_.selected = &cargo;
        field.UpdateHeightMap();
        // The support links run both ways. Without removing the piece from the sets of those
        // below, Play would later refuse them as covered.
        for (CustomCargo* under : cargo.m_setAtDown.Items()) under->m_setAtUp.Erase(&cargo);
        cargo.m_setAtDown.Clear();
        if (field.m_isShip) {
            field.UpdateWeight();
            field.CalcTiltAndRotate(&cargo, true);
        }
        cargo.AlignMaterialsOnGet();
        cargo.AlignShadowCells(true);
    }

    // Carrying the piece to a column position, as the session's move command does.
    void Carry(CustomCargo& cargo, const ek::IVec2& origin) {
        CustomField& target = limits_.OverStorage(origin.x) ? *storage_ : *ship_;
        // A move within one field skips the append. After a change of field the piece is marked as
        // lifted again, since it is still being carried.
        if (cargo.m_ParentField.Get() != &target) {
            target.AppendCargoWithoutCheck(cargo);
            cargo.m_LayDown = false;
        }
        // The origin's second component is z, and the height is kept: origin (3, 2) with the piece
        // at y 4 gives (3, 4, 2).
        cargo.m_currentPos = {origin.x, cargo.m_currentPos.y, origin.y};
        cargo.AlignShadowCells(false);
    }

    // Laying the piece down and its landing.
    void Lay(CustomCargo& cargo, int32_t layer) {
        // Carry has already switched the parent, so this is the target field.
        CustomField& field = *cargo.m_ParentField;
        cargo.m_currentPos.y = layer;
        cargo.m_LayDown = true;
        field.UpdateHeightMap();
        field.SetAllCargoUnderHierarchy(cargo);
        if (field.m_isShip) field.CalcTiltAndRotate(&cargo, false);
        cargo.AlignMaterialsOnLayDownAndTrueIfGameover();
        session_.selected = nullptr;
    }

    // The tests before Lift leave the piece untouched; later refusals leave it lifted, which is
    // harmless only because Run stops there.
    ReplayReport Play(int32_t index, const SolverMove& move) {
        // The negative test comes first because the cast would turn -1 into a huge index.
        if (move.piece < 0 || static_cast<size_t>(move.piece) >= pieces_.size())
            return Refuse(index, ReplayFaults::NoSuchPiece, "piece " + std::to_string(move.piece));
        CustomCargo& cargo = *pieces_[move.piece];
        if (!cargo.m_LayDown || cargo.m_ParentField.Get() != &FieldOf(move.from))
            return Refuse(index, ReplayFaults::WrongField,
                          std::string("the piece is not resting on the ") + FieldName(move.from));
        if (!cargo.m_setAtUp.Empty() || cargo.m_bLocked)
            return Refuse(index, ReplayFaults::Covered,
                          std::to_string(cargo.m_setAtUp.Size()) + " piece(s) rest on it");
        Lift(cargo);
        for (CargoDirection turn : move.turns) {
            // Tested before each turn is applied, so a sequence fails at its first hidden turn.
            if (TurnHidden(cargo.m_ProtectDirection, turn))
                return Refuse(index, ReplayFaults::TurnHidden, TurnName(turn));
            // Each turn is multiplied on the left: turns A then B give B * A * state.
            cargo.m_CurrentState = QuarterTurn(turn) * cargo.m_CurrentState;
            cargo.ImplementRotationState(turn == CargoDirection::UpsideDown, true);
            cargo.AlignShadowCells(false);
        }
        if (!CustomCargo::Matrix4x4NearEqual(cargo.m_CurrentState, move.orientation))
            return Refuse(index, ReplayFaults::WrongOrientation,
                          "the turns do not give the move's orientation");

        // Move positions count from the field's minimal corner, while pieces use scene cells: a
        // corner at x -5 and a move x of 2 give column -3.
        const ek::IVec3& min = FieldOf(move.to).m_PosOfMinimalPoint;
        const ek::IVec2 origin{min.x + move.pos.x, min.z + move.pos.z};
        // Carry picks the field from x alone, so the column has to lie on the side the move names.
        // A ship move over a storage column compares true with false and is refused.
        const bool rightSide = limits_.OverStorage(origin.x) == (move.to == SolverField::storage);
        if (!limits_.Contains(origin) || !rightSide)
            return Refuse(index, ReplayFaults::OutOfReach,
                          "the crane cannot carry the piece over that spot of the " +
                              std::string(FieldName(move.to)));
        Carry(cargo, origin);
        // Reads the result of the shadow alignment in Carry. The fault is the phrase name the
        // session received, or kRefused if it received none.
        if (!cargo.m_LayDownAvailable)
            return Refuse(index, session_.error.empty() ? kRefused : session_.error,
                          "the shadow projection refuses the spot");
        const int32_t layer = cargo.DropLayer();
        // The piece has to come to rest exactly where the move says. With a corner at y 0 and a
        // move y of 2, a drop to layer 1 is refused.
        if (layer != min.y + move.pos.y)
            return Refuse(index, ReplayFaults::WrongLayer,
                          "it comes to rest on layer " + std::to_string(layer));
        Lay(cargo, layer);
        return {};
    }

    // Tests in order: every piece laid down on the ship, the ship level, then the count of quest
    // pieces.
    ReplayReport CheckEnd() {
        int32_t counted = 0;
        for (const CustomCargo* cargo : pieces_) {
            if (cargo->m_ParentField.Get() != ship_ || !cargo->m_LayDown)
                return Refuse(-1, ReplayFaults::NotAllOnShip, cargo->m_namePrefab);
            counted += cargo->m_isQuest;
        }
        // Recalculated with no piece in hand before m_bIsAligned is read.
        ship_->CalcTiltAndRotate(nullptr, false);
        if (!ship_->m_bIsAligned) {
            const ek::Vec2 b = ship_->CalcTilt();
            return Refuse(-1, ReplayFaults::ShipNotLevel,
                          "balance (" + std::to_string(b.x) + ", " + std::to_string(b.y) + ")");
        }
        // Only quest pieces are counted but all records are expected: four quest pieces out of
        // five records give NotComplete, even with all five on the ship.
        if (counted < static_cast<int32_t>(level_.pieces.size()))
            return Refuse(-1, ReplayFaults::NotComplete,
                          std::to_string(counted) + " counted pieces on the ship");
        ReplayReport report;
        report.ok = true;
        report.balance = ship_->CalcTilt();
        report.shipWeight = ship_->m_iCurrentWeght;
        return report;
    }

    // Held by reference, so the level has to outlive the replay.
    const SolverLevel& level_;
    ek::Scene scene_{"replay"};
    ReplaySession session_;
    // The fields and pieces are objects of scene_; these pointers do not own them.
    CustomField* storage_ = nullptr;
    CustomField* ship_ = nullptr;
    std::vector<CustomCargo*> pieces_;
    MovingLimits limits_;
    std::string buildError_;
};

}  // namespace

// Every call builds its own scene, so no state carries over between replays. With null templates,
// all pieces are assembled by BuildPiece.
ReplayReport ReplaySolution(const SolverLevel& level, const CargoCatalog& catalog,
                            const std::vector<SolverMove>& moves, ek::TemplateRegistry* templates) {
    return Replay(level, catalog, templates).Run(moves);
}

}  // namespace keel
