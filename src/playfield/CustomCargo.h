#pragma once
// A cargo piece: a rigid block of unit cubes that the player lifts from a field, turns and lays
// down on a field: its cells, column summaries, resting relations, placement rules and the
// stages of its timed steps (lift, turns, drop, landing), which it reports to its session to be
// animated (PlayfieldSession.h). Its pure state is a PieceState (m_state).
//
// What a cargo template provides (the piece's root object, built by the template):
//  - this component with m_BaseShape (one cube centre per cube), m_iMinimumPossibleY, the
//    defaults m_iWeightDefault / m_iPriceDefault / m_ProtectDirectionDefault, m_isQuest, and the
//    three looks m_MaterialNormal / m_MaterialYellow / m_MaterialRed;
//  - an ek::PhysicsBody on the root (added here when missing), so the cubes land as one body;
//  - a child "realObject" (m_realObject) holding the body's view (m_bodyView, an
//    ek::CubeBodyRenderer whose cube i is cube i of m_BaseShape; m_listViewParts, one view per
//    cube, is taken from it) and one ek::BoxCollider per cube, centred on that cube. Boxes a little
//    smaller than the cube (0.9) keep a falling piece from touching its neighbours side by side
//    before it reaches the surface below;
//  - a shadow object (m_shadowGrid) with a ShadowCellsScript naming this piece, holding one
//    ShadowCell per cube (m_listShadowCells); each cell has a child "Quad" with an
//    ek::MeshRenderer whose material the cell chooses by name (see LocalizedMaterial.h).
// Nothing in the piece may be tagged "Shadow" except the shadow cells.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/CubeBodyRenderer.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"
#include "platform/tween/Tween.h"
#include "playfield/CargoSet.h"
#include "playfield/FieldState.h"
#include "playfield/Grid.h"
#include "playfield/PieceState.h"
#include "playfield/Records.h"

namespace ek {
class BoxCollider;
class MeshRenderer;
}  // namespace ek

namespace keel {

class CustomField;
class IPlayfieldSession;
class ShadowCell;

class CustomCargo : public ek::Component {
  public:
    using Direction = CargoDirection;

    // The answer of the placement test.
    using TypeOfPlacement = PlacementType;

    // One column of the piece on a field.
    struct Info1 {
        int32_t x = 0;               // field column x
        int32_t y = 0;               // index of the column's lowest cube
        int32_t z = 0;               // field column z
        int32_t maxHeightIndex = 0;  // index of the column's highest cube
    };

    using OnFinishUnselectCallback = std::function<void(bool bFieldAlignedNeedStop)>;

    // The look of one cube; the cube views show m_MaterialNormal, m_MaterialYellow or
    // m_MaterialRed for it.
    enum class CubeLook : uint8_t { normal, yellow, red };

    static bool Matrix4x4NearEqual(const ek::Mat4& mat1, const ek::Mat4& mat2);

    // Storage pieces that currently show a red / a yellow cube (read by the arcade driver).
    static inline int32_t s_iCountRedCargo = 0;
    static inline int32_t s_iCountYellowCargo = 0;

    void Start() override;
    void OnDestroy() override;

    // Shows or hides the stripes of the yellow and red looks; cubes showing them change at once.
    void ShowWarningPatterns(bool shown);

    // Once, by the pool, right after the piece was made from its template.
    void InitAfterCreation(const std::string& name);
    // Places the piece on the field already set in m_ParentField; a negative weight keeps the
    // weight it has.
    void FirstInit(IPlayfieldSession* gameManager, const ek::IVec3& curPositionOnField,
                   const ek::Mat4& startState, const std::string& szAdditionalSettings,
                   int32_t iWeight);
    // Protection, price and weight from a record, each sentinel replaced by the template's value.
    void ApplyRecordValues(const infoOneCargo& record);
    // Makes cells, column maps and the visible body follow m_CurrentState; the timed form
    // reports the turn to the session, which turns the body in 0.5 s (1.5 s with the crane for
    // the upside-down turn).
    void ImplementRotationState(bool rotateUpsideDown, bool immidiate);
    // One quarter turn of the carried piece, animated.
    void RotatePlus(Direction direction);
    // Picks a resting piece up to be carried at layer iHeight - m_iMinimumPossibleY; the session
    // shows the hook coming down (0.5 s) and the piece rising (0.5 s), then raises the select
    // event.
    void SelectObject(int32_t iHeight);
    void OnSelectCargo(int32_t height);
    // Lays the carried piece down at its column position: it drops until its collision boxes
    // touch something, then the session settles it (0.2 s) and lets the hook rise away (0.5 s).
    // cb may be empty.
    void OnUnSelectCargo(OnFinishUnselectCallback cb);
    // The landing: the first contact of a dropping piece with anything not tagged "Shadow".
    void OnContactEnter(ek::Collider& mine, ek::Collider& other) override;

    // ---- the stages of the timed steps, called by whoever animates them (PlayfieldSession.h)
    // The crane holds the lifted piece: a ship's tilt without it, the piece's normal look.
    void OnLiftedByCrane();
    void OnLiftFinished();
    // The turned cells are judged: column maps and shadow projection.
    void JudgeTurnedCells();
    void OnTurnFinished();
    // The drop ran its course and nothing stopped it: the piece lands where it is.
    void OnDropEndedWithoutContact();
    void FinishLanding();
    // Where the piece rests in its field's cargo plane.
    ek::Vec3 RestingLocalPosition() const;
    // In some shared column this piece's lowest cube lies below the other's lowest cube.
    bool IsUnderCargo(const CustomCargo& upperCargo) const;
    // The piece as a record; a piece off its field reports where and how it was picked up.
    infoOneCargo GetCargoInfo() const;
    // Back to the template's orientation, no resting relations, normal look.
    void SetToDefault();

    // Shadow projection: may the piece be laid at m_currentPos on m_ParentField? Updates
    // m_LayDownAvailable, the shadow cells and the session's error line.
    void AlignShadowCells(bool needStoreCoords);
    // Side-effect-free classification of the piece at column position curPos on field.
    TypeOfPlacement IsCurrentCargoAvailableToPut(const CustomField& field, const ek::IVec3& curPos);
    // Colours a resting storage piece near the layer limit; true when it reaches the limit.
    bool AlignMaterialsOnLayDownAndTrueIfGameover();
    void AlignMaterialsOnGet();

    // The layer the piece would rest on if dropped at its column position on its field: the
    // greatest (column height - cube offset y) over its cubes, -100 for a piece without cubes.
    int32_t DropLayer() const;

    size_t CubeCount() const { return m_BaseShape.size(); }
    // Where each cube's centre is in the world now (entry i: cube i).
    std::vector<ek::Vec3> CubeWorldCentres() const;
    // The shadow cell of a cube, or nullptr when the template gave none.
    ShadowCell* ShadowCellOf(size_t cube) const;
    // The play-grid cell of a cube.
    ek::IVec3 CellOf(size_t cube) const { return m_state.CellOf(cube); }

    // The piece's rules work on this value; the members below named as in the game's design
    // (m_BaseShape, m_currentShape, m_currentPos, ...) are views of it.
    PieceState m_state;

    // ---- set in the template ----
    bool m_isQuest = true;  // counted by logic stages
    int32_t m_iMinimumPossibleY = 0;
    static constexpr float kGhostOpacity = 0.5f;
    ek::Material m_MaterialNormal;
    ek::Material m_MaterialYellow;
    ek::Material m_MaterialRed;
    // The stripes of the yellow and red looks (colour-blind patterns), kept while hidden.
    ek::TexturePtr m_WarningPatternYellow;
    ek::TexturePtr m_WarningPatternRed;
    ek::Handle<ek::CubeBodyRenderer> m_bodyView;             // draws the cubes, each in its look
    std::vector<ek::CubeView> m_listViewParts;               // entry i shows cube i
    std::vector<ek::Vec3>& m_BaseShape = m_state.baseShape;  // cube centres, own orientation
    ek::Handle<ek::GameObject> m_realObject;                 // the visible body, child "realObject"
    ek::Handle<ek::GameObject> m_shadowGrid;                 // holds the shadow cells
    std::vector<ek::Handle<ShadowCell>> m_listShadowCells;   // entry i belongs to cube i
    // Under the shadow object: entry i shows cube i where the piece would land (may be empty).
    std::vector<ek::Handle<ek::MeshRenderer>> m_listGhostParts;
    int32_t m_iWeightDefault = 0;
    int32_t m_iPriceDefault = 0;
    uint8_t m_ProtectDirectionDefault = 0;

    // ---- state ----
    bool m_bHasMaterialRed = false;
    bool m_bHasMaterialYellow = false;
    std::vector<ek::IVec3>& m_currentShape = m_state.cells;  // cell offset of each cube
    std::vector<CubeLook> m_listCubeLooks;                   // look of each cube
    ek::IVec3& m_currentPos = m_state.position;              // play-grid cell of the piece's origin
    ek::Mat4& m_CurrentState = m_state.orientation;
    ek::Handle<CustomField> m_ParentField;
    IPlayfieldSession* m_GameManager = nullptr;
    bool& m_LayDown = m_state.resting;  // counts in height maps, weight, tilt and price
    bool m_LayDownAvailable = true;
    CargoSet m_setAtDown;  // pieces this piece rests on, directly or further down
    CargoSet m_setAtUp;    // pieces resting on this piece
    ek::IVec3 m_startCurrentPos{0};
    ek::Mat4 m_startCurrentState{1.0f};
    ek::Handle<CustomField> m_startParentField;
    // Field columns (relative to the start field's minimal point) under the piece when taken.
    std::set<std::pair<int32_t, int32_t>> m_startCoordShape;
    int32_t m_heightOfLoad = 0;
    int32_t& m_iWeight = m_state.weight;
    std::string m_szAdditionalSettings;
    uint8_t& m_ProtectDirection = m_state.protection;
    bool m_isMooving = false;
    int32_t& m_iPrice = m_state.price;
    std::string m_namePrefab;
    std::vector<ek::Handle<ek::BoxCollider>> m_listBoxColliderObject;  // found under "realObject"
    int32_t& m_iHighestLevel = m_state.highestLevel;
    ColumnMap& m_listIndecesOfLowestShadow = m_state.lowest;       // lowest cube per column
    ColumnMap& m_listIndecesOfHigestCargoLevel = m_state.highest;  // highest cube per column
    std::vector<Info1> m_tmpList;
    ek::TweenHandle m_movingYTween;  // the running drop
    OnFinishUnselectCallback callbackOnFinishUnselect;
    bool m_bLocked = false;  // may not be picked up

  private:
    // ---- timed steps (CustomCargoMotion.cpp) ----
    void StartTurn(bool upsideDown, float turningCraneReach);
    // The greatest x offset of the cubes at z offset 0, 0 if none is greater.
    float TurningCraneReach() const;
    void GrowColliders(bool grow);
    void Land();
    void WarnNotAnimated(const char* step) const;
    bool m_bCollidersGrown = false;

    void ComputeCellOffsets();
    void RebuildColumnMaps();
    void SetShadowCellShown(size_t cube, bool shown);
    // The ghost of the piece on the drop layer of the last projection, in the piece's colour;
    // hidden when no column lies on the field.
    void PlaceGhost();
    void SetCubeLook(size_t cube, CubeLook look);
    // The body leaves out the faces that rest on the field's floor, while the piece lies there.
    void ShowRestingFaces();
    void CollectBodyParts();
    void ShowShadowOn(const CustomField& field);
    PlacementVerdict m_verdict;  // the last shadow projection's columns (a reused buffer)
    // The session that knows the selected piece when this piece is tested on field.
    IPlayfieldSession* SessionFor(const CustomField& field) const;
};

}  // namespace keel
