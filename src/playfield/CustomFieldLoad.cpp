// Weight, balance, tilt and value of a ship's load. Only resting pieces count, and every cube
// counts the same for the balance whatever its piece weighs.
#include <algorithm>

#include "playfield/CustomCargo.h"
#include "playfield/CustomField.h"
#include "playfield/PlayfieldSession.h"

namespace keel {

namespace {

// The hull leans at most this far, in degrees.
constexpr float kMaxLeanDown = -6.0f;
constexpr float kMaxLeanUp = 5.0f;

float Lean(float degrees) {
    return std::max(kMaxLeanDown, std::min(degrees, kMaxLeanUp));
}

// Offset of a mean column from the middle, as a fraction of the half size. A grid one column
// wide has its middle on that column, so its balance is 0 there.
float BalanceComponent(float mean, float middle) {
    return middle == 0.0f ? 0.0f : (mean - middle) / middle;
}

}  // namespace

EnumOnShipPosition CustomField::PitchStateFor(float pitch) {
    if (pitch <= -5.0f) return EnumOnShipPosition::front;
    if (pitch >= 3.0f) return EnumOnShipPosition::back;
    return EnumOnShipPosition::middle;
}

EnumForcePosition CustomField::ForcePositionFor(float pitch, EnumForcePosition cargoPosition,
                                                bool up) {
    if (pitch >= -1.0f && pitch <= 1.0f) return EnumForcePosition::middleFrontToDown;
    if (!up) return cargoPosition;
    if (cargoPosition == EnumForcePosition::frontDown) return EnumForcePosition::frontUp;
    if (cargoPosition == EnumForcePosition::frontUp) return EnumForcePosition::frontDown;
    return cargoPosition;
}

void CustomField::UpdateWeight() {
    m_iCurrentWeght = 0;
    for (const CustomCargo* cargo : m_listCargos)
        if (cargo->m_LayDown) m_iCurrentWeght += cargo->m_iWeight;
}

ek::Vec2 CustomField::CalcTilt() {
    m_iCurrentWeght = 0;
    ek::IVec2 sum{0};
    int32_t count = 0;
    for (const CustomCargo* cargo : m_listCargos) {
        if (!cargo->m_LayDown) continue;
        for (size_t i = 0; i < cargo->m_currentShape.size(); ++i) {
            sum += FieldColumn(cargo->CellOf(i));
            ++count;
        }
        m_iCurrentWeght += cargo->m_iWeight;
    }
    if (count == 0) return {0.0f, 0.0f};
    const float n = static_cast<float>(count);
    return {BalanceComponent(static_cast<float>(sum.x) / n, m_MassCenter.x),
            BalanceComponent(static_cast<float>(sum.y) / n, m_MassCenter.y)};
}

EnumForcePosition CustomField::GetCargoPosition(const CustomCargo& cargo) const {
    if (cargo.m_currentShape.empty()) return EnumForcePosition::middleFrontToDown;
    int32_t sumZ = 0;
    for (size_t i = 0; i < cargo.m_currentShape.size(); ++i) sumZ += FieldColumn(cargo.CellOf(i)).y;
    const float d =
        static_cast<float>(sumZ) / static_cast<float>(cargo.m_currentShape.size()) - m_MassCenter.y;
    if (d < 0.0f) return EnumForcePosition::frontDown;
    if (d > 0.0f) return EnumForcePosition::frontUp;
    return EnumForcePosition::middleFrontToDown;
}

bool CustomField::CalcTiltAndRotate(const CustomCargo* actionCargo, bool up) {
    ShipTilt tilt;
    tilt.balance = CalcTilt();
    tilt.pitch = tilt.balance.y * s_maxTiltInGrad.y;
    tilt.roll = tilt.balance.x * s_maxTiltInGrad.x;
    tilt.pitchState = PitchStateFor(tilt.pitch);
    const EnumForcePosition cargoPosition =
        actionCargo ? GetCargoPosition(*actionCargo) : EnumForcePosition::middleFrontToDown;
    tilt.force = ForcePositionFor(tilt.pitch, cargoPosition, up);
    tilt.bodyEulerDegrees = {Lean(tilt.pitch), 0.0f, Lean(-tilt.roll)};
    m_bIsAligned = tilt.pitch == 0.0f && tilt.roll == 0.0f;
    tilt.isAligned = m_bIsAligned;
    tilt.weight = m_iCurrentWeght;
    // A ship without a weight limit shows an empty bar rather than a division by zero.
    tilt.loadPercent = m_iMaxCapacity > 0 ? static_cast<float>(m_iCurrentWeght) * 100.0f /
                                                static_cast<float>(m_iMaxCapacity)
                                          : 0.0f;
    tilt.price = GetCurrentPrice();
    if (m_isShip && m_GameManager) m_GameManager->ShowShipTilt(*this, tilt);
    return false;
}

int32_t CustomField::GetCurrentPrice() const {
    int32_t value = -m_iPrice;
    for (const CustomCargo* cargo : m_listCargos)
        if (cargo->m_LayDown) value += cargo->m_iPrice;
    if (value <= 0) return value;
    if (m_bIsAligned) value *= 2;
    if (m_iMaxCapacity == m_iCurrentWeght) value *= 2;
    return value;
}

}  // namespace keel
