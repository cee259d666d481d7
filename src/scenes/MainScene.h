#pragma once
// The play scene "MainScene": the storage yard on the quay, the two ships (made by the session
// controller from "Ships/Ship1"), the crane, the rotation panel, the camera, the sea and the
// screen objects the session finds by path.
//
// Scene objects, by path:
//  "Main Camera" (tag "MainCamera"), "Sun", "World" (sea, quay, containers, gantry, trolleys),
//  "CraneGlobal" (the crane's frame, the play grid's coordinates) with "CraneHook" and
//  "CraneTurner" (the two crane parts), "Storage" (the storage field), "PoolCargos",
//  "LocalizedMaterials" (the shadow looks), "GameManager" (GameManagerScript),
//  "UserControlObject", and "Canvas" with "PanelMoney/TextMoney", "PanelCount/TextCount",
//  "PanelLevel/TextLevel", "ProgressBar", "ButtonChangeShip", "ButtonToHangar",
//  "ManagerShipIcon", "MoneyMoving" (places kept for the play HUD) and "PanelRotation".

namespace ek {
class Scene;
}

namespace keel {

inline constexpr const char* kMainSceneName = "MainScene";
void BuildMainScene(ek::Scene& scene);

}  // namespace keel
