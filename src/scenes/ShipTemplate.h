#pragma once
// The ship template "Ships/Ship1": a field with m_isShip true, whose hull is built to the deck's
// size when the ship is initialised.
//
// Layout (root named "Ship1"; the root stands at the ship's minimal point, at the height of
// GameManagerScript::spawnPosShip, 0.5 below the storage floor):
//  Ship1                   CustomField (m_isShip)
//    WavePivot             WaveMovingScript (m_WaveSubobject); at the middle of the deck
//      ShipBody            m_ShipBody: leans with the load; its ek::BoxCollider is the deck the
//                          pieces land on
//        Hull              ShipViewCreator (m_BuildHull): Bow, Middles (MiddlePart0 ...), Stern
//        GridPlane         GridObject (m_GridPlane), on the deck
//        CargoPlane        m_CargoPlane, on the deck
// The deck surface stands at the layer CustomField::DeckRaise(width) of the crane's frame.

namespace ek {
class GameObject;
class TemplateRegistry;
}  // namespace ek

namespace keel {

inline constexpr const char* kShipTemplateName = "Ships/Ship1";

void BuildShip(ek::GameObject& root);
void RegisterShipTemplate(ek::TemplateRegistry& registry);

}  // namespace keel
