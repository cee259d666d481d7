/*
 * Builds three green cell markers under one root object and lays them on a ship's grid. The root
 * carries the place, turn and visibility while the markers carry the shape, so PlaceOn and the
 * shape methods can come in either order. An upright shape stays through hiding and placing until
 * ResetCells puts the lying one back.
 */
#include "tutorials/ShadowGreenTutorial.h"

#include <spdlog/spdlog.h>

#include <string>

#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "playfield/CustomField.h"

namespace keel {

namespace {

// A little smaller than a cell, so neighbouring pieces still show their edges through it.
constexpr float kMarkerSize = 0.94f;
// A cell (x, y, z) is the unit cube centred half a cell above its place on the surface.
constexpr float kCellMiddle = 0.5f;

// The cell object stays at deck level and its cube child carries the half-cell rise, so a cell can
// be moved by whole cell coordinates. The cube then spans 0.03 to 0.97 of the cell's height.
ek::GameObject& BuildMarker(ek::GameObject& root, const std::string& name) {
    static const ek::MeshPtr cube = ek::MeshFactory::Cube();
    ek::Material look;
    look.unlit = true;
    look.transparent = true;
    look.color = ShadowGreenTutorial::kGreen;
    ek::GameObject& cell = root.CreateChild(name);
    ek::GameObject& body = cell.CreateChild("Cube");
    body.SetLocalPosition({0.0f, kCellMiddle, 0.0f});
    body.SetLocalScale(ek::Vec3(kMarkerSize));
    body.AddComponent<ek::MeshRenderer>(cube, look);
    return cell;
}

}  // namespace

ShadowGreenTutorial& ShadowGreenTutorial::Create(ek::Scene& scene) {
    ek::GameObject& root = scene.CreateObject(kObjectName);
    ShadowGreenTutorial& shadow = root.AddComponent<ShadowGreenTutorial>();
    shadow.cell1 = &BuildMarker(root, "cell1");
    shadow.cell2 = &BuildMarker(root, "cell2");
    shadow.cell3 = &BuildMarker(root, "cell3");
    shadow.ResetCells();
    root.SetActive(false);
    return shadow;
}

void ShadowGreenTutorial::PlaceOn(CustomField& ship, ek::Vec3 localPosition,
                                  const ek::Mat4& rotation) {
    GridObject* grid = ship.m_GridPlane.Get();
    ek::GameObject* plane = grid ? &grid->gameObject() : nullptr;
    if (!plane) {
        spdlog::error(
            "ShadowGreenTutorial: the ship '{}' has no grid plane; the target is not "
            "shown",
            ship.gameObject().Name());
        Hide();
        return;
    }
    // Parented first, so that the place, turn and scale set next are measured from this grid plane
    // and replace whatever the last placing left.
    gameObject().SetParent(plane);
    gameObject().SetLocalPosition(localPosition);
    gameObject().SetLocalRotation(glm::quat_cast(ek::Mat3(rotation)));
    gameObject().SetLocalScale(ek::Vec3(1.0f));
    gameObject().SetActive(true);
}

void ShadowGreenTutorial::Hide() {
    gameObject().SetParent(nullptr);
    gameObject().SetActive(false);
}

bool ShadowGreenTutorial::IsShown() const {
    return gameObject().ActiveSelf();
}

void ShadowGreenTutorial::ForVertical1() {
    // The other two markers keep their last places, which are the lying ones only if ResetCells
    // ran after any ForVertical2.
    if (cell3) cell3->SetActive(false);
}

void ShadowGreenTutorial::ForVertical2() {
    ForVertical1();
    // These places are in the footprint's own axes, before the root's rotation turns them: cell1
    // two up, cell2 one up and one along z.
    if (cell1) cell1->SetLocalPosition({0.0f, 2.0f, 0.0f});
    if (cell2) cell2->SetLocalPosition({0.0f, 1.0f, 1.0f});
}

void ShadowGreenTutorial::ResetCells() {
    const std::array<ek::GameObject*, 3> cells{cell1.Get(), cell2.Get(), cell3.Get()};
    for (size_t i = 0; i < cells.size(); ++i) {
        if (!cells[i]) continue;
        cells[i]->SetLocalPosition(ek::Vec3(kLyingCells[i]));
        cells[i]->SetActive(true);
    }
}

}  // namespace keel
