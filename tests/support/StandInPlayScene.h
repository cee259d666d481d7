/*
 * Builds a small play scene by hand, object by object, and hands back pointers to its parts.
 * BuildStandInScene makes the storage, crane, camera, pool and materials first, then the game
 * manager, whose fields it sets to those parts, and fills a StandInScene last. BuildStandInShip is
 * separate: it turns a root object it is given into a ship field. The objects belong to the scene,
 * so the pointers handed out hold only while that scene lives.
 */
#pragma once
// A stand-in play scene for the level kits, whose scene-flow controller and screen parts are
// their own: a storage, the crane, the camera and the rotation panel wired to a
// GameManagerScript, and a bare ship template. The session and touch tests build the game's
// own play scene instead.
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIBuilders.h"
#include "playfield/CustomField.h"
#include "playfield/LocalizedMaterial.h"
#include "playfield/PoolCargos.h"
#include "session/CraneElement.h"
#include "session/GameManagerScript.h"
#include "session/PanelRotation.h"
#include "session/SessionTestKit.h"
#include "session/WaveMovingScript.h"

namespace keel::sessionkit {

// The field sits on the root, but the body and both planes hang under the wave pivot, so turning
// or moving the pivot carries them along while the root stays put.
inline void BuildStandInShip(ek::GameObject& root) {
    auto& field = root.AddComponent<CustomField>();
    field.m_isShip = true;
    ek::GameObject& pivot = root.CreateChild("WavePivot");
    field.m_WaveSubobject = &pivot.AddComponent<WaveMovingScript>();
    ek::GameObject& body = pivot.CreateChild("Body");
    field.m_ShipBody = &body;
    field.m_GridPlane = &body.CreateChild("GridPlane").AddComponent<GridObject>();
    field.m_CargoPlane = &body.CreateChild("CargoPlane");
}

// Both children are made before the component is added, so they are already there however early it
// looks for them.
inline void BuildCranePart(ek::GameObject& part) {
    part.CreateChild("CraneElement");
    part.CreateChild("Ropes");
    part.AddComponent<CraneElement>();
}

struct StandInScene {
    GameManagerScript* gm = nullptr;
    CustomField* storage = nullptr;
    PoolCargos* pool = nullptr;
    PanelRotation* panel = nullptr;
    ek::Camera* camera = nullptr;
    CraneElement* crane1 = nullptr;
    CraneElement* crane2 = nullptr;
    LocalizedMaterials* materials = nullptr;
};

// `out` is written once, at the very end, and whatever it held before is replaced as a whole.
inline void BuildStandInScene(ek::Scene& scene, StandInScene& out) {
    ek::GameObject& storageRoot = scene.CreateObject("Storage");
    auto& storage = storageRoot.AddComponent<CustomField>();
    storage.m_ShipBody = &storageRoot.CreateChild("Platform");
    storage.m_GridPlane = &storageRoot.CreateChild("GridPlane").AddComponent<GridObject>();
    storage.m_CargoPlane = &storageRoot.CreateChild("CargoPlane");
    storage.m_StorageSquare = &storageRoot.CreateChild("Floor");
    storage.m_FenceAfter = &storageRoot.CreateChild("Fence");

    // The crane frame: play-grid columns, layer centres on whole numbers.
    ek::GameObject& crane = scene.CreateObject("Crane");
    crane.SetLocalPosition({0.0f, 0.5f, 0.0f});
    ek::GameObject& part1 = crane.CreateChild("CranePart1");
    ek::GameObject& part2 = crane.CreateChild("CranePart2");
    BuildCranePart(part1);
    BuildCranePart(part2);

    ek::GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.SetLocalPosition({0.0f, 14.0f, -12.0f});
    // Pitched 45 degrees down from height 14 at z -12, the view's middle line meets the ground at
    // z 2 (-12 + 14).
    cameraObject.SetLocalEulerAngles({45.0f, 0.0f, 0.0f});
    auto& camera = cameraObject.AddComponent<ek::Camera>();

    ek::GameObject& poolObject = scene.CreateObject("Pool");
    poolObject.SetLocalPosition({0.0f, -50.0f, 0.0f});
    auto& pool = poolObject.AddComponent<PoolCargos>();

    auto& materials = scene.CreateObject("Materials").AddComponent<LocalizedMaterials>();

    ek::Canvas& canvas = ek::ui::CreateCanvas(scene, "Canvas");
    auto& gm = scene.CreateObject("GameManager").AddComponent<GameManagerScript>();
    gm.m_Storage = &storage;
    gm.m_CraneGlobal = &crane;
    gm.m_CraneElement = part1.GetComponent<CraneElement>();
    gm.m_CraneRotation = part2.GetComponent<CraneElement>();
    // The panel needs both the canvas and the manager, so it comes after them.
    gm.m_PanelRotation = &PanelRotation::Create(canvas.gameObject(), gm);
    gm.m_MainCamera = &camera;
    gm.m_PoolCargos = &pool;

    // The values go in by position and must keep the order of StandInScene's fields.
    out = {&gm,
           &storage,
           &pool,
           gm.m_PanelRotation.Get(),
           &camera,
           gm.m_CraneElement.Get(),
           gm.m_CraneRotation.Get(),
           &materials};
}

}  // namespace keel::sessionkit
