// The play scene opened headless: what the session finds in it, the ships it makes from the
// ship template, and the demo stage with a piece carried over the ship.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "platform/app/Engine.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/TempDir.h"
#include "platform/render/Camera.h"
#include "platform/render/CubeBodyRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "playfield/CustomCargo.h"
#include "playfield/CustomField.h"
#include "playfield/LocalizedMaterial.h"
#include "playfield/PlacementNames.h"
#include "playfield/PlayfieldTestKit.h"
#include "playfield/PoolCargos.h"
#include "playfield/ShadowCell.h"
#include "run/CurrentLevelInfo.h"
#include "scenes/GameScenes.h"
#include "scenes/HangarScene.h"
#include "scenes/MainScene.h"
#include "scenes/ShadowLooks.h"
#include "scenes/ShipTemplate.h"
#include "scenes/StartChoice.h"
#include "session/GameManagerScript.h"
#include "session/WaveMovingScript.h"
#include "style/Palette.h"

namespace keel {
namespace {

// Opens the real play scene on an engine without a window. The temporary folder is declared before
// the engine, so the engine is destroyed first and its data folder outlives it; the session
// pointer belongs to the scene and is valid only while that stays loaded.
class PlayScene : public ::testing::Test {
  protected:
    // The start choice has to be in place before the scene loads, and the scenes must be
    // registered before one can be loaded by name. A failed ASSERT leaves only Open, not the test
    // that called it.
    void Open(bool demo) {
        // No level kind chosen: the scene opens on its own stage.
        ApplyStartChoice({StartKind::Title, demo});
        engine = std::make_unique<ek::Engine>(
            ek::EngineConfig{dir / "data", EVENKEEL_ASSET_DIR, 7, "English"},
            std::make_unique<ek::HeadlessBackend>());
        RegisterGameScenes(*engine);
        ASSERT_TRUE(engine->scenes().LoadNow(kMainSceneName));
        // A few frames pass before the tests look, so that the work done at the scene's start,
        // such as making the ships, is behind them.
        engine->RunFrames(3);
        session = engine->scene().FindComponent<GameManagerScript>();
        ASSERT_NE(session, nullptr);
    }
    // The choice is kept in global state that outlives the engine, so a demo left on would reach
    // the next test.
    void TearDown() override { ApplyStartChoice({StartKind::Title, false}); }

    ek::test::TempDir dir;
    std::unique_ptr<ek::Engine> engine;
    GameManagerScript* session = nullptr;
};

TEST_F(PlayScene, HoldsWhatTheSessionLooksUpAndSets) {
    Open(false);
    ek::Scene& scene = engine->scene();
    for (const char* path :
         {"Canvas/PanelMoney/TextMoney", "Canvas/PanelCount/TextCount",
          "Canvas/PanelLevel/TextLevel", "Canvas/PanelRotation", "UserControlObject",
          "CraneGlobal/CraneHook/CraneElement", "CraneGlobal/CraneHook/Ropes"})
        EXPECT_NE(scene.Find(path), nullptr) << path;
    ASSERT_NE(ek::Camera::Main(scene), nullptr);
    EXPECT_EQ(ek::Camera::Main(scene)->gameObject().Tag(), "MainCamera");
    // The session's own reference must be the very camera found as the main one, not merely some
    // camera.
    EXPECT_EQ(session->m_MainCamera.Get(), ek::Camera::Main(scene));
    EXPECT_NE(session->m_Storage.Get(), nullptr);
    EXPECT_NE(session->m_CraneElement.Get(), nullptr);
    EXPECT_NE(session->m_CraneRotation.Get(), nullptr);
    EXPECT_NE(session->m_PanelRotation.Get(), nullptr);
    EXPECT_NE(session->m_PoolCargos.Get(), nullptr);
    LocalizedMaterials* looks = LocalizedMaterials::Of(session->gameObject());
    ASSERT_NE(looks, nullptr);
    // Each shadow look must be found by its name among the materials attached to the session's
    // object.
    for (const ShadowLook& look : ShadowLooks()) EXPECT_NE(looks->Find(look.name), nullptr);
}

TEST_F(PlayScene, TheSessionMakesBothShipsFromTheTemplate) {
    Open(false);
    CustomField* ship = session->m_Ship.Get();
    CustomField* waiting = session->m_Ship2.Get();
    ASSERT_NE(ship, nullptr);
    ASSERT_NE(waiting, nullptr);
    EXPECT_TRUE(ship->m_isShip);
    EXPECT_TRUE(ship->gameObject().ActiveSelf());
    // Of the two ships only the first takes part at the start; the second exists already but is
    // switched off and not marked ready for an exchange.
    EXPECT_FALSE(waiting->gameObject().ActiveSelf());
    EXPECT_FALSE(waiting->m_ReadyAfterExchangeShip);
    for (const char* part : {"WavePivot", "WavePivot/ShipBody", "WavePivot/ShipBody/Hull",
                             "WavePivot/ShipBody/GridPlane", "WavePivot/ShipBody/CargoPlane"})
        EXPECT_NE(ship->gameObject().Find(part), nullptr) << part;
}

TEST_F(PlayScene, TheShipsDeckLiesOnItsLayerOfTheCranesFrame) {
    Open(false);
    CustomField* ship = session->m_Ship.Get();
    ASSERT_NE(ship, nullptr);
    ASSERT_GT(ship->m_GridSize.x, 0);
    // Level, without waves: the cell (0, 0, 0) of the ship is drawn where the crane carries it.
    ship->m_WaveSubobject->StopWaveMoving();
    ek::GameObject* pivot = ship->gameObject().Find("WavePivot");
    // Cancels the ship's spawn height and keeps x and z. Waves are stopped first, and no frame
    // runs after this, so nothing moves the pivot before it is measured.
    pivot->SetLocalPosition(
        {pivot->LocalPosition().x, -GameManagerScript::spawnPosShip.y, pivot->LocalPosition().z});
    // The quaternion takes w first, so this is no rotation; pivot and body are both levelled,
    // since a tilt in either would shift the measured point.
    pivot->SetLocalRotation(ek::Quat(1, 0, 0, 0));
    ship->m_ShipBody->SetLocalRotation(ek::Quat(1, 0, 0, 0));
    // Half a unit up is the middle of the cell's height. The point goes from the cargo plane to
    // the world and from there into the crane's frame, so both hierarchies are tested together.
    const ek::Vec3 cell = ship->m_CargoPlane->TransformPoint({0.0f, 0.5f, 0.0f});
    const ek::Vec3 inFrame = session->m_CraneGlobal->InverseTransformPoint(cell);
    const ek::IVec3 m = ship->m_PosOfMinimalPoint;
    // Cell (0, 0, 0) must land on the field's minimal point: with a minimal x of -2, the expected
    // x is -2. In height it's the deck's raise for this ship width plus the half cell.
    EXPECT_NEAR(inFrame.x, static_cast<float>(m.x), 1e-4f);
    EXPECT_NEAR(inFrame.y, CustomField::DeckRaise(ship->m_GridSize.x) + 0.5f, 1e-4f);
    EXPECT_NEAR(inFrame.z, static_cast<float>(m.z), 1e-4f);
}

TEST_F(PlayScene, TheDemoCarriesAPieceOverTheShipWithItsShadow) {
    Open(true);
    CustomCargo* carried = session->GetSelectedCargo();
    ASSERT_NE(carried, nullptr);
    EXPECT_FALSE(carried->m_LayDown);
    EXPECT_EQ(carried->m_ParentField.Get(), session->m_Ship.Get());
    EXPECT_TRUE(carried->m_LayDownAvailable);
    EXPECT_FALSE(session->m_Storage->m_listCargos.empty());
    int shown = 0;
    for (const auto& handle : carried->m_listShadowCells) {
        const ShadowCell* cell = handle.Get();
        // The list may hold cells that are not in use, so only those shown are judged and counted;
        // their number must then equal the piece's cubes.
        if (!cell->IsShown()) continue;
        ++shown;
        EXPECT_EQ(cell->MaterialName(), EnumMaterialErrors::NoError);
        const ek::MeshRenderer* quad =
            cell->gameObject().Find("Quad")->GetComponent<ek::MeshRenderer>();
        EXPECT_EQ(quad->material.texture, ShadowLookMaterial(EnumMaterialErrors::NoError).texture);
    }
    EXPECT_EQ(shown, static_cast<int>(carried->CubeCount()));
}

// Cube, shadow cell and ghost part share one index, so the equal sizes are asserted before the
// loop.
TEST_F(PlayScene, TheCarriedPiecesLandingShowsThroughCargoAndAsAGhost) {
    Open(true);
    const CustomCargo& carried = *session->GetSelectedCargo();
    ASSERT_EQ(carried.m_listGhostParts.size(), carried.CubeCount());
    for (size_t i = 0; i < carried.CubeCount(); ++i) {
        const ShadowCell& cell = *carried.m_listShadowCells[i];
        const auto* outline = cell.gameObject().Find("Outline")->GetComponent<ek::MeshRenderer>();
        EXPECT_TRUE(outline->material.seenThrough) << "no cargo in front hides it";
        const ek::MeshRenderer& ghost = *carried.m_listGhostParts[i];
        ASSERT_TRUE(ghost.gameObject().ActiveSelf()) << i;
        EXPECT_LT(ghost.material.color.a, 1.0f);
        // Resting on the surface its shadow cell marks, the lowest cubes half a cell above it.
        const ek::Vec3 at = ghost.gameObject().LocalPosition();
        EXPECT_EQ(at.x, static_cast<float>(cell.Cell().x));
        EXPECT_EQ(at.z, static_cast<float>(cell.Cell().z));
        // With a shadow cell at height 2, a cube of the lowest layer has its ghost at 2.5 and one
        // a layer higher at 3.5, hence "at least" and not "equal".
        EXPECT_GE(at.y, static_cast<float>(cell.Cell().y) + 0.5f);
    }
    EXPECT_LT(carried.m_listGhostParts[0]->gameObject().Position().y,
              carried.gameObject().Position().y)
        << "below the carried piece, where it would land";
}

// Each name is parsed, applied and read back from the global level record. The last rows choose no
// level, so that is the state left behind for later tests.
TEST(StartChoice, NamesMapToTheLevelRecordAndTheFirstScene) {
    struct Case {
        const char* name;
        CodesOfLevels kind;
        int32_t pack;
        std::string scene;
    };
    const Case cases[] = {
        {"logic1", CodesOfLevels::LevelLogic, 1, kMainSceneName},
        {"logic2", CodesOfLevels::LevelLogic, 2, kMainSceneName},
        {"arcade", CodesOfLevels::LevelArcade, CurrentLevelInfo::kNoPack, kMainSceneName},
        {"tutorial-logic", CodesOfLevels::TutorialLogic, CurrentLevelInfo::kNoPack, kMainSceneName},
        {"tutorial-arcade", CodesOfLevels::TutorialArcade, CurrentLevelInfo::kNoPack,
         kMainSceneName},
        {"title", CodesOfLevels::NotSelected, CurrentLevelInfo::kNoPack, kHangarSceneName},
        {"menu", CodesOfLevels::NotSelected, CurrentLevelInfo::kNoPack, kHangarSceneName},
    };
    for (const Case& c : cases) {
        const std::optional<StartKind> kind = ParseStartKind(c.name);
        ASSERT_TRUE(kind) << c.name;
        ApplyStartChoice({*kind, false});
        EXPECT_EQ(CurrentLevelInfo::Global().m_GlobalAskTypeLevel, c.kind) << c.name;
        EXPECT_EQ(CurrentLevelInfo::Global().m_iGlobalNumLevel, c.pack) << c.name;
        EXPECT_EQ(FirstSceneName(), c.scene) << c.name;
    }
    // An unknown name gives an empty result, not a default kind.
    EXPECT_FALSE(ParseStartKind("logic3"));
}

TEST_F(PlayScene, PiecesComingIntoPlayTakeTheCargoColoursInTurnAndKeepTheirMark) {
    Open(false);
    PoolCargos& pool = *engine->scene().FindComponent<PoolCargos>();
    std::vector<CustomCargo*> taken;
    // Takes one piece more than there are colours, so the last must show the first one's colour
    // again.
    for (size_t i = 0; i <= palette::kCargoColours.size(); ++i)
        taken.push_back(pool.GetObject("objects/obj1"));
    // The scene's own stage has taken some already: the turn goes on from there.
    const auto& colours = palette::kCargoColours;
    ASSERT_NE(taken[0], nullptr);
    const size_t first = static_cast<size_t>(
        std::find(colours.begin(), colours.end(), taken[0]->m_MaterialNormal.color) -
        colours.begin());
    // A colour missing from the palette leaves the search at the end, and the index equal to the
    // size.
    ASSERT_LT(first, colours.size());
    for (size_t i = 0; i < taken.size(); ++i) {
        ASSERT_NE(taken[i], nullptr);
        // With five colours and a first index of 3, the pieces run 3, 4, 0, 1, 2, 3.
        const ek::Color expected = colours[(first + i) % colours.size()];
        EXPECT_EQ(taken[i]->m_MaterialNormal.color, expected) << i;
        // The colour must reach the drawn body as well as the stored material, while the yellow
        // material has to stay distinguishable from it.
        EXPECT_EQ(taken[i]->m_bodyView->CubeMaterial(0).color, expected) << i;
        EXPECT_NE(taken[i]->m_MaterialYellow.color, expected) << i;
        EXPECT_EQ(taken[i]->m_MaterialNormal.texture, taken[0]->m_MaterialNormal.texture);
    }
}

}  // namespace
}  // namespace keel
