#pragma once
// The hint of a logic level on the play field: the piece to lift shows highlighted, and where it
// should go a ghost of it stands, turned as it should be. Both go once that piece is lifted, the
// fields are rebuilt, or after a while.
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "playfield/NextMoveSource.h"

namespace ek {
class GameObject;
}

namespace keel {

class CustomCargo;
class CustomField;
class PieceCues;

class HintView : public ek::Component {
  public:
    static constexpr float kShowSeconds = 8.0f;

    void Show(CustomCargo& piece, CustomField& target, const NextMoveAnswer& move);
    void Clear();
    bool IsShown() const { return !m_ghost.empty(); }
    CustomCargo* HintedPiece() const { return m_piece.Get(); }
    // The ghost's cubes, for whoever checks where they stand.
    std::vector<ek::GameObject*> GhostCubes() const;

    void LateUpdate() override;

    // ---- set in the scene ----
    ek::Handle<PieceCues> m_PieceCues;

  private:
    ek::Handle<CustomCargo> m_piece;
    std::vector<ek::Handle<ek::GameObject>> m_ghost;
    bool m_restingAtShow = true;  // a hint for the piece in hand goes when it is laid
    float m_left = 0.0f;
};

}  // namespace keel
