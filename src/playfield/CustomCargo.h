#pragma once
// A cargo piece: a rigid block of unit cubes that the player lifts from a field, turns and lays
// down on a field. This is the model of the piece (its cells, column summaries, resting
// relations and placement rules); its cubes are drawn by the child "realObject".
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"
#include "playfield/CargoSet.h"
#include "playfield/Grid.h"
#include "playfield/Records.h"

namespace keel {

class CustomField;
class IPlayfieldSession;
class ShadowCell;

class CustomCargo : public ek::Component {
  public:
    using Direction = CargoDirection;

    // The answer of the placement test.
    enum class TypeOfPlacement : int32_t {
        good = 0,
        yellow = 1,
        red = 2,
        gameover = 3,
        notPossible = 4,
    };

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

    // Once, by the pool, right after the piece was made from its template.
    void InitAfterCreation(const std::string& name);
    // Places the piece on the field already set in m_ParentField; a negative weight keeps the
    // weight it has.
    void FirstInit(IPlayfieldSession* gameManager, const ek::IVec3& curPositionOnField,
                   const ek::Mat4& startState, const std::string& szAdditionalSettings,
                   int32_t iWeight);
    // Protection, price and weight from a record, each sentinel replaced by the template's value.
    void ApplyRecordValues(const infoOneCargo& record);
    // Makes cells, column maps and the visible body follow m_CurrentState.
    void ImplementRotationState(bool rotateUpsideDown, bool immidiate);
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

    size_t CubeCount() const { return m_BaseShape.size(); }
    // The shadow cell of a cube, or nullptr when the template gave none.
    ShadowCell* ShadowCellOf(size_t cube) const;
    // The play-grid cell of a cube.
    ek::IVec3 CellOf(size_t cube) const { return m_currentPos + m_currentShape.at(cube); }

    // ---- set in the template ----
    bool m_isQuest = true;  // counted by logic stages
    int32_t m_iMinimumPossibleY = 0;
    std::vector<ek::Vec3> m_BaseShape;        // cube centres in the template's own orientation
    ek::Handle<ek::GameObject> m_realObject;  // the visible body, child "realObject"
    ek::Handle<ek::GameObject> m_shadowGrid;  // holds the shadow cells
    std::vector<ek::Handle<ShadowCell>> m_listShadowCells;  // entry i belongs to cube i
    int32_t m_iWeightDefault = 0;
    int32_t m_iPriceDefault = 0;
    uint8_t m_ProtectDirectionDefault = 0;

    // ---- state ----
    bool m_bHasMaterialRed = false;
    bool m_bHasMaterialYellow = false;
    std::vector<ek::IVec3> m_currentShape;  // cell offset of each cube
    std::vector<CubeLook> m_listCubeLooks;  // look of each cube
    ek::IVec3 m_currentPos{0};              // play-grid cell of the piece's origin
    ek::Mat4 m_CurrentState{1.0f};
    ek::Handle<CustomField> m_ParentField;
    IPlayfieldSession* m_GameManager = nullptr;
    bool m_LayDown = false;  // resting: counts in height maps, weight, tilt and price
    bool m_LayDownAvailable = true;
    CargoSet m_setAtDown;  // pieces this piece rests on, directly or further down
    CargoSet m_setAtUp;    // pieces resting on this piece
    ek::IVec3 m_startCurrentPos{0};
    ek::Mat4 m_startCurrentState{1.0f};
    ek::Handle<CustomField> m_startParentField;
    // Field columns (relative to the start field's minimal point) under the piece when taken.
    std::set<std::pair<int32_t, int32_t>> m_startCoordShape;
    int32_t m_heightOfLoad = 0;
    int32_t m_iWeight = 0;
    std::string m_szAdditionalSettings;
    uint8_t m_ProtectDirection = 0;
    bool m_isMooving = false;
    int32_t m_iPrice = 0;
    std::string m_namePrefab;
    int32_t m_iHighestLevel = -100;
    ColumnMap m_listIndecesOfLowestShadow;      // per column, the cube with the smallest y
    ColumnMap m_listIndecesOfHigestCargoLevel;  // per column, the cube with the greatest y
    std::vector<Info1> m_tmpList;
    OnFinishUnselectCallback callbackOnFinishUnselect;
    bool m_bLocked = false;  // may not be picked up

  private:
    void ComputeCellOffsets();
    void RebuildColumnMaps();
    void SetShadowCellShown(size_t cube, bool shown);
    void SetCubeLook(size_t cube, CubeLook look);
    void ShowShadowOn(const CustomField& field);
    // The session that knows the selected piece when this piece is tested on field.
    IPlayfieldSession* SessionFor(const CustomField& field) const;
};

}  // namespace keel
