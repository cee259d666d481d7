// Weight, balance, tilt and value of a ship's load. Only resting pieces count, and every cube
// counts the same for the balance whatever its piece weighs.
#include "playfield/CustomCargo.h"
#include "playfield/CustomField.h"
#include "playfield/PlayfieldSession.h"

namespace keel {

void CustomField::UpdateWeight() {
    m_state.UpdateWeight(PieceStates());
}

ek::Vec2 CustomField::CalcTilt() {
    return m_state.CalcTilt(PieceStates());
}

EnumForcePosition CustomField::GetCargoPosition(const CustomCargo& cargo) const {
    return m_state.GetCargoPosition(cargo.m_state);
}

bool CustomField::CalcTiltAndRotate(const CustomCargo* actionCargo, bool up) {
    const ShipTilt tilt =
        m_state.CalcTiltAndLevel(PieceStates(), actionCargo ? &actionCargo->m_state : nullptr, up);
    if (m_isShip && m_GameManager) m_GameManager->ShowShipTilt(*this, tilt);
    return false;
}

int32_t CustomField::GetCurrentPrice() const {
    return m_state.GetCurrentPrice(PieceStates());
}

}  // namespace keel
