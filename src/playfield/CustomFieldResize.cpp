// The animated resizing of the storage between stages.
#include "platform/app/Engine.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "playfield/CustomCargo.h"
#include "playfield/CustomField.h"
#include "playfield/PlayfieldSession.h"

namespace keel {

namespace {

// All the glides below share this duration, so the grid lines, floor square and fence arrive
// together.
constexpr float kResizeSeconds = 2.0f;

// A part that was never set arrives here as null and is skipped, so a storage may lack any of
// them.
void ShiftLocal(ek::GameObject* object, const ek::Vec3& by) {
    if (object) object->SetLocalPosition(object->LocalPosition() + by);
}

}  // namespace

// Moves the field object by the shift and its parts by the opposite amount, which cancel out on
// screen. FieldColumn already has to work with the new minimal point, so Resize must run first.
void CustomField::ShiftStorage(int32_t shiftX, int32_t shiftZ) {
    const ek::Vec3 shift(static_cast<float>(shiftX), 0.0f, static_cast<float>(shiftZ));
    gameObject().SetLocalPosition(gameObject().LocalPosition() + shift);
    // Everything under the storage keeps its place on screen; the pieces by their new columns.
    ShiftLocal(m_ShipBody.Get(), -shift);
    ShiftLocal(m_StorageSquare.Get(), -shift);
    ShiftLocal(m_FenceAfter.Get(), -shift);
    if (GridObject* grid = m_GridPlane.Get()) ShiftLocal(&grid->gameObject(), -shift);
    // Resting pieces are placed afresh from their play-grid cell instead of being shifted. With
    // the minimal point going from x = 2 to x = 1, a piece at x = 5 goes from column 3 to column 4
    // while the field moves by -1, so it stays put. A piece not laid down is left alone.
    for (CustomCargo* cargo : m_listCargos) {
        if (!cargo->m_LayDown) continue;
        const ek::IVec2 column = FieldColumn(cargo->m_currentPos);
        cargo->gameObject().SetLocalPosition(
            ek::Vec3(column.x, static_cast<float>(cargo->m_currentPos.y) + 0.5f, column.y));
    }
}

void CustomField::InitStorageWithAnimation(const ek::IVec3& inGridSize, int32_t posMinimalPointX,
                                           int32_t posMinimalPointZ) {
    // Only the size is compared: a new minimal point with an unchanged size has no effect.
    if (inGridSize == m_GridSize) return;
    const int32_t widthChange = inGridSize.x - m_GridSize.x;
    // This must be a copy, and the width change must be taken by now too: both members are
    // references into m_state, which Resize overwrites.
    const ek::IVec3 oldMinimalPoint = m_PosOfMinimalPoint;
    m_state.Resize(inGridSize, posMinimalPointX, posMinimalPointZ);
    if (GridObject* lines = m_GridPlane.Get()) lines->InitGrid(inGridSize.x, inGridSize.z);
    UpdateHeightMap();
    // Until the storage's height map is next rebuilt the lifting height follows the ship.
    m_iCurrentHeight = 0;

    // The resting place of the lines is read before ShiftStorage displaces them; the tween later
    // brings them back to it.
    GridObject* grid = m_GridPlane.Get();
    const ek::Vec3 gridHome = grid ? grid->gameObject().LocalPosition() : ek::Vec3(0.0f);
    ShiftStorage(m_PosOfMinimalPoint.x - oldMinimalPoint.x,
                 m_PosOfMinimalPoint.z - oldMinimalPoint.z);
    FitBodyCollider();
    if (IPlayfieldSession* session = m_GameManager)
        if (CustomCargo* carried = session->GetSelectedCargo();
            carried && !carried->m_LayDown && carried->m_ParentField.Get() == this)
            if (ek::GameObject* shadow = carried->m_shadowGrid.Get())
                ShiftLocal(shadow, ek::Vec3(static_cast<float>(widthChange), 0.0f, 0.0f));

    ek::TweenManager& tweens = engine().tweens();
    const float sizeX = static_cast<float>(inGridSize.x);
    const float sizeZ = static_cast<float>(inGridSize.z);
    if (grid) ek::DOLocalMove(tweens, grid->gameObject(), gridHome, kResizeSeconds);
    if (ek::GameObject* square = m_StorageSquare.Get()) {
        const float y = square->LocalPosition().y;
        // Column 0 is centred on 0, so the middle of 8 columns is (8 - 1) / 2 = 3.5.
        ek::DOLocalMove(tweens, *square, {(sizeX - 1.0f) * 0.5f, y, (sizeZ - 1.0f) * 0.5f},
                        kResizeSeconds);
        ek::DOScale(tweens, *square, ek::Vec3(sizeX + 2.0f, sizeX + 2.0f, sizeZ + 2.0f),
                    kResizeSeconds);
    }
    // The last row is centred on sizeZ - 1, so the fence ends up one cell beyond it.
    if (ek::GameObject* fence = m_FenceAfter.Get())
        ek::DOLocalMoveZ(tweens, *fence, sizeZ, kResizeSeconds);
    if (m_GameManager) m_GameManager->InitLimits();
}

}  // namespace keel
