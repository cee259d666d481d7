/*
 * Puts up one hint at a time and takes it down by itself. Show clears the previous hint before it
 * checks for a cargo plane, so a target without one leaves no hint showing. LateUpdate then runs
 * the countdown and compares the piece with the state noted in Show, ending in Clear. Piece and
 * cubes are kept as handles, so those destroyed elsewhere are skipped.
 */
#include "session/HintView.h"

#include "platform/app/Engine.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "playfield/CustomCargo.h"
#include "playfield/CustomField.h"
#include "playfield/Grid.h"
#include "session/PieceCues.h"

namespace keel {

namespace {

const ek::Color kGhostColor{0.45f, 0.85f, 1.0f, 0.5f};
constexpr float kGhostScale = 0.92f;

}  // namespace

void HintView::Show(CustomCargo& piece, CustomField& target, const NextMoveAnswer& move) {
    Clear();
    ek::GameObject* plane = target.m_CargoPlane.Get();
    if (!plane) return;
    ek::Material look;
    look.color = kGhostColor;
    look.unlit = true;
    look.transparent = true;
    const ek::MeshPtr cube = ek::MeshFactory::Cube();
    // Cubes stand as a resting piece's do on the field's cargo plane: half a layer up.
    for (const ek::Vec3& centre : piece.m_BaseShape) {
        // Both terms are in cells of the target's plane: position (2, 0, 3) with a turned offset
        // of (1, 0, 0) puts the cube at local (3, 0.5, 3).
        const ek::IVec3 cell = move.position + CellOffset(move.orientation, centre);
        ek::GameObject& ghost = plane->CreateChild("HintGhost");
        ghost.SetLocalPosition(ek::Vec3(cell) + ek::Vec3(0.0f, 0.5f, 0.0f));
        ghost.SetLocalScale(ek::Vec3(kGhostScale));
        ghost.AddComponent<ek::MeshRenderer>(cube, look);
        m_ghost.emplace_back(&ghost);
    }
    m_piece = &piece;
    m_restingAtShow = piece.m_LayDown;
    m_left = kShowSeconds;
    if (PieceCues* cues = m_PieceCues.Get()) cues->FocusOn(&piece);
}

void HintView::Clear() {
    for (const ek::Handle<ek::GameObject>& cube : m_ghost)
        if (ek::GameObject* object = cube.Get()) object->Destroy();
    m_ghost.clear();
    PieceCues* cues = m_PieceCues.Get();
    // Focus is dropped only while it is still on the hinted piece; a focus moved elsewhere since
    // Show stays.
    if (cues && m_piece && cues->Focused() == m_piece.Get()) cues->FocusOn(nullptr);
    m_piece = nullptr;
}

std::vector<ek::GameObject*> HintView::GhostCubes() const {
    std::vector<ek::GameObject*> cubes;
    for (const ek::Handle<ek::GameObject>& cube : m_ghost)
        if (ek::GameObject* object = cube.Get()) cubes.push_back(object);
    return cubes;
}

void HintView::LateUpdate() {
    if (m_ghost.empty()) return;
    // Unscaled time, so slowing or stopping game time doesn't prolong the hint.
    m_left -= engine().time().UnscaledDeltaTime();
    const CustomCargo* piece = m_piece.Get();
    // Taken up or laid: the hint has been followed (or the piece went with an undo).
    if (m_left <= 0.0f || !piece || piece->m_LayDown != m_restingAtShow ||
        !piece->gameObject().ActiveInHierarchy())
        Clear();
}

}  // namespace keel
