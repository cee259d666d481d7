#pragma once
// A field: a ship or the storage, one rectangular grid of columns on which pieces stand. It
// keeps its pieces, its height map, its limits and the weight, balance and value of its load;
// its pure state is a FieldState (m_state), and it reports what its session shows.
//
// Its parts, set by the ship template or the scene (in field coordinates a cell (x, y, z) is
// the unit cube centred on (x, y + 0.5, z) of the cargo plane; the surface is at y = 0):
//  - m_CargoPlane: the parent of the resting pieces; m_GridPlane: a GridObject on the surface,
//    under which the shadows hang (both unrotated, their origin on field column (0, 0));
//  - m_ShipBody: the hull or the platform under the cells. Its ek::BoxCollider (added when
//    missing) is fitted here to sizeX x 1 x sizeZ just under the cells: falling pieces land on
//    it. A ship's hull leans by turning this object, so the planes should be its children;
//  - ship: m_WaveSubobject (WaveMovingScript on an object above m_ShipBody, driven by the
//    session) and m_BuildHull (the hull builder, ShipViewCreator::Init, called with the grid
//    size);
//  - storage: m_StorageSquare (floor square) and m_FenceAfter (the far fence).
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"
#include "playfield/FieldState.h"
#include "playfield/Grid.h"
#include "playfield/GridObject.h"
#include "playfield/Records.h"
#include "playfield/ShipTilt.h"

namespace keel {

class CustomCargo;
class IPlayfieldSession;
class WaveMovingScript;

class CustomField : public ek::Component {
  public:
    using EnumOnShipPosition = keel::EnumOnShipPosition;

    // Tilt in degrees at full imbalance: (across x, along z).
    static inline const ek::Vec2& s_maxTiltInGrad = FieldState::s_maxTiltInGrad;

    // The x of a ship's minimal point for its width: width / 3.21 + 1, rounded half to even.
    static int32_t ShipMinimalPointX(int32_t sizeX);
    // How many layers a ship's deck stands above the storage floor for its width.
    static int32_t DeckRaise(int32_t sizeX);
    static EnumOnShipPosition PitchStateFor(float pitch);
    // Where the acting piece pushes a ship at this pitch; a piece lifted off (up) pushes the
    // opposite way.
    static EnumForcePosition ForcePositionFor(float pitch, EnumForcePosition cargoPosition,
                                              bool up);

    // A ship: derives the minimal point from the width.
    void Init(const ek::IVec3& inGridSize, int32_t iMaxCapacity, int32_t iMaxHeight);
    // Any field. A storage gets no weight limit, whatever is passed.
    void Init2(const ek::IVec3& inGridSize, int32_t posMinimalPointX, int32_t posMinimalPointZ,
               int32_t iMaxCapacity, int32_t iMaxHeight);

    // Takes the piece into the list, resting, with no rule checked and no height map update.
    void AppendCargoWithoutCheck(CustomCargo& cargo);
    // Appends, places and fills in a piece described by a record.
    void AppendCargoFromRecord(CustomCargo& cargo, const infoOneCargo& record);
    // Takes the piece out of the list (its field and relations are left to the caller).
    bool RemoveCargo(const CustomCargo& cargo);
    bool HoldsCargo(const CustomCargo& cargo) const;

    // Resizes the storage without moving its pieces on the screen: the grid lines, the floor
    // square and the far fence glide to their new places in 2 s. The same size does nothing.
    void InitStorageWithAnimation(const ek::IVec3& inGridSize, int32_t posMinimalPointX,
                                  int32_t posMinimalPointZ);
    // Sizes the body's collision box to the grid, just under the cells.
    void FitBodyCollider();

    void UpdateHeightMap();
    void SetAllCargoUnderHierarchy(CustomCargo& upperCargo);
    void UpdateAfterAppendCargo(CustomCargo& curCargo);
    void GlobalUpdateAfterInit();

    // ---- weight, balance and value of a ship's load ----
    void UpdateWeight();
    // The balance (-1 .. 1 per axis) of the resting cubes; also recomputes the weight.
    ek::Vec2 CalcTilt();
    EnumForcePosition GetCargoPosition(const CustomCargo& cargo) const;
    // Recomputes balance and weight after actionCargo was lifted off (up) or landed, and shows
    // them. Always false.
    bool CalcTiltAndRotate(const CustomCargo* actionCargo, bool up);
    int32_t GetCurrentPrice() const;

    // Field column of a play-grid cell.
    ek::IVec2 FieldColumn(const ek::IVec3& cell) const { return m_state.FieldColumn(cell); }
    bool ContainsColumn(const ek::IVec2& column) const { return m_state.ContainsColumn(column); }
    // The states of the pieces in the list, in its order.
    FieldState::Pieces PieceStates() const;

    // The field's rules work on this value; the members below named as in the game's design
    // (m_GridSize, m_arrayHeightMap, m_iCurrentWeght, ...) are views of it.
    FieldState m_state;

    std::vector<CustomCargo*> m_listCargos;  // in the order they arrived
    HeightMap& m_arrayHeightMap = m_state.heightMap;
    int32_t& m_iCurrentHeight = m_state.currentHeight;
    ek::IVec3& m_GridSize = m_state.gridSize;
    ek::IVec3& m_PosOfMinimalPoint = m_state.minimalPoint;
    ek::Handle<ek::GameObject> m_ShipBody;  // hull or platform
    ek::Handle<GridObject> m_GridPlane;
    ek::Handle<ek::GameObject> m_CargoPlane;      // parent of the resting pieces
    ek::Handle<ek::GameObject> m_FenceAfter;      // the storage's far fence
    ek::Vec2& m_MassCenter = m_state.massCenter;  // middle of the grid in field columns
    IPlayfieldSession* m_GameManager = nullptr;
    bool& m_isShip = m_state.isShip;
    bool& m_ReadyAfterExchangeShip = m_state.acceptsPieces;  // false while a ship sails
    ek::Handle<WaveMovingScript> m_WaveSubobject;
    std::function<void(const ek::IVec3& gridSize)> m_BuildHull;  // the ship's hull builder
    bool& m_bIsAligned = m_state.aligned;
    int32_t& m_iMaxCapacity = m_state.maxCapacity;  // 0 = none
    int32_t& m_iCurrentWeght = m_state.currentWeight;
    int32_t& m_iMaxHeight = m_state.maxHeight;  // 0 = none
    int32_t& m_iPrice = m_state.price;
    ek::Handle<ek::GameObject> m_StorageSquare;

  private:
    void LayOutStorageParts();
    void LayOutShipParts();
    // Shifts the storage to its new minimal point, leaving its parts where they are on screen.
    void ShiftStorage(int32_t shiftX, int32_t shiftZ);
    mutable std::vector<const PieceState*> m_pieceStates;  // a reused buffer
};

}  // namespace keel
