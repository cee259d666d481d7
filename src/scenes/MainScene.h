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

#include <functional>

namespace ek {
class GameObject;
class Scene;
}  // namespace ek

namespace keel {

class ILevelFlow;

inline constexpr const char* kMainSceneName = "MainScene";

// What the play scene is built with; the defaults build the scene the game plays.
struct MainSceneOptions {
    // Until a level manager builds the stage, the scene opens on a stage of its own (a 5 x 5
    // storage and an empty 5 x 7 ship, with the demo when it was asked for). Off: the fields stay
    // as the templates make them, for whoever sets them up once the session has started.
    bool openingStage = true;
    // Puts a scene-flow controller of the caller's on "Main Camera" in place of the game's
    // MainCameraScript (and its screens); empty: the game's own.
    std::function<ILevelFlow&(ek::GameObject& mainCamera)> levelFlow;
    // No level runs under the session (the demo asks for this too): for whoever stages the
    // fields themselves.
    bool withoutLevel = false;
};

void BuildMainScene(ek::Scene& scene, const MainSceneOptions& options = {});

}  // namespace keel
