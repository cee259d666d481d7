#include "scenes/MainScene.h"

#include <string>
#include <vector>

#include "bonuses/BonusStands.h"
#include "hud/BalanceMeter.h"
#include "hud/ButtonToHangar.h"
#include "hud/GameMoneyView.h"
#include "hud/HudOrientation.h"
#include "hud/LevelBanner.h"
#include "hud/MoneyMoving2d.h"
#include "hud/ProgressBar.h"
#include "hud/PulseButton.h"
#include "levels/GamePause.h"
#include "levels/MainCameraScript.h"
#include "levels/SendShipControl.h"
#include "platform/app/Engine.h"
#include "platform/physics/PhysicsFrame.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilders.h"
#include "playfield/ContactShadows.h"
#include "playfield/CustomCargo.h"
#include "playfield/CustomField.h"
#include "playfield/LocalizedMaterial.h"
#include "playfield/PoolCargos.h"
#include "playfield/Records.h"
#include "quest/ScreenFader.h"
#include "scenes/BonusObjects.h"
#include "scenes/CargoTemplates.h"
#include "scenes/CraneModel.h"
#include "scenes/PortModels.h"
#include "scenes/SceneServices.h"
#include "scenes/ShadowLooks.h"
#include "scenes/ShipTemplate.h"
#include "scenes/StartChoice.h"
#include "screens/PanelExchangeShip.h"
#include "screens/ReadOnlyNotice.h"
#include "services/GameSettings.h"
#include "session/CameraRotate.h"
#include "session/DesktopPieceKeys.h"
#include "session/GameManagerScript.h"
#include "session/HintView.h"
#include "session/ManagerShipIcon.h"
#include "session/PanelRotation.h"
#include "session/PieceCues.h"
#include "session/UserControlObject.h"
#include "style/Palette.h"

namespace keel {

namespace {

namespace ui = ek::ui;
using ek::IVec3;
using ek::Vec3;

const ek::Vec2 kCanvasReference{1920.0f, 1080.0f};
constexpr float kCanvasMatch = 0.25f;

// ---- the stage shown until the level managers build levels ---------------------------------

const IVec3 kDefaultStorage{5, 7, 5};
const IVec3 kDefaultShip{5, 7, 7};

ek::Mat4 Axes(const Vec3& x, const Vec3& y, const Vec3& z) {
    ek::Mat4 m(1.0f);
    m[0] = ek::Vec4(x, 0.0f);
    m[1] = ek::Vec4(y, 0.0f);
    m[2] = ek::Vec4(z, 0.0f);
    return m;
}

infoOneCargo Piece(const char* name, const IVec3& position, const ek::Mat4& rotation) {
    return infoOneCargo(name, position, rotation, "", kTemplateValue, kTemplateProtection,
                        kTemplateValue);
}

// A yard of mixed pieces, some stacked, and a part-loaded ship.
std::vector<OneFieldInfo> DemoRecords() {
    const ek::Mat4 none(1.0f);
    const ek::Mat4 halfTurn = Axes({-1, 0, 0}, {0, 1, 0}, {0, 0, -1});
    const ek::Mat4 upright = Axes({0, 1, 0}, {-1, 0, 0}, {0, 0, 1});
    OneFieldInfo storage;
    storage.m_ID = kStorageFieldId;
    storage.listOfCargos = {
        Piece("objects/objP", {0, 0, 1}, none),    Piece("objects/obj2x2", {3, 0, 3}, none),
        Piece("objects/objStar", {3, 0, 1}, none), Piece("objects/obj1", {0, 0, 4}, none),
        Piece("objects/obj1x1", {1, 0, 3}, none),  Piece("objects/objArc", {1, 1, 3}, halfTurn),
        Piece("objects/obj2", {3, 2, 4}, none),    Piece("objects/objG", {1, 2, 3}, none),
    };
    OneFieldInfo ship;
    ship.m_ID = kShipFieldId;
    ship.listOfCargos = {
        Piece("objects/obj2x2", {0, 0, 0}, none),
        Piece("objects/obj2x3p1", {3, 0, 0}, none),
        Piece("objects/obj1", {2, 0, 5}, none),
        Piece("objects/obj2x1", {0, 0, 6}, none),
        Piece("objects/objPWithSings", {0, 0, 3}, none),
        // Standing between the camera and the carried piece's landing.
        Piece("objects/obj1", {3, 0, 2}, upright),
    };
    return {storage, ship};
}

// Takes the storage piece up and holds it over the ship with its shadow on the deck, as a lift
// and a move leave it, without their timed steps.
void CarryOverShip(GameManagerScript& session, CustomCargo& cargo, const IVec3& shipColumn) {
    CustomField* storage = cargo.m_ParentField.Get();
    CustomField* ship = session.m_Ship.Get();
    ek::GameObject* frame = session.m_CraneGlobal.Get();
    if (!storage || !ship || !frame) return;
    cargo.AlignMaterialsOnGet();
    cargo.m_startCurrentPos = cargo.m_currentPos;
    cargo.m_startCurrentState = cargo.m_CurrentState;
    cargo.m_startParentField = storage;
    storage->RemoveCargo(cargo);
    storage->UpdateHeightMap();
    for (CustomCargo* lower : cargo.m_setAtDown.Items()) lower->m_setAtUp.Erase(&cargo);
    cargo.m_setAtDown.Clear();
    cargo.m_heightOfLoad = session.GetMaxHeight() - cargo.m_iMinimumPossibleY;

    ship->AppendCargoWithoutCheck(cargo);
    cargo.m_LayDown = false;
    session.SetSelectedCargo(&cargo);
    const IVec3 at = shipColumn + ship->m_PosOfMinimalPoint;
    cargo.m_currentPos = {at.x, cargo.m_heightOfLoad, at.z};
    cargo.gameObject().SetParent(frame);
    cargo.gameObject().SetLocalPosition(Vec3(at.x, cargo.m_heightOfLoad, at.z));
    cargo.AlignShadowCells(false);

    if (CraneElement* hook = session.LiftingCrane()) {
        hook->PlaceAt(cargo.gameObject(), {0.0f, 0.5f + cargo.m_iHighestLevel, 0.0f});
    }
    if (PanelRotation* panel = session.m_PanelRotation.Get()) {
        panel->SetVisibilityButton(cargo.m_ProtectDirection);
        panel->ActualLayDownButton(cargo.m_LayDownAvailable, true);
        panel->Show(true);
    }
    session.AlignPanelRotation();
}

void SetUpDemo(GameManagerScript& session) {
    session.AppendCargosToFieldsAndTrueIfGameover(DemoRecords(), true);
    for (CustomField* field : {session.m_Storage.Get(), session.m_Ship.Get()})
        if (field) field->GlobalUpdateAfterInit();
    if (CustomField* ship = session.m_Ship.Get(); ship && !ship->m_listCargos.empty())
        ship->CalcTiltAndRotate(ship->m_listCargos.back(), false);
    CustomField* storage = session.m_Storage.Get();
    if (!storage) return;
    for (CustomCargo* cargo : storage->m_listCargos) {
        if (cargo->m_namePrefab == "objects/obj2") {
            CarryOverShip(session, *cargo, {3, 0, 4});
            break;
        }
    }
}

bool DemoAsked() {
    return CurrentStartChoice().demo;
}

// Until the level managers build the stages, the play scene opens on one stage of its own: a
// 5 x 5 storage and an empty 5 x 7 ship at the quay (with the demo, a few pieces too). A
// session that has a level manager is left to it.
class StageBeforeLevels : public ek::Component {
  public:
    void Start() override {
        GameManagerScript* session = gameObject().GetComponent<GameManagerScript>();
        if (!session || session->m_GlobalLevelManager) return;
        if (CustomField* storage = session->m_Storage.Get()) {
            storage->gameObject().SetLocalPosition({-static_cast<float>(kDefaultStorage.x), 0, 0});
            storage->Init2(kDefaultStorage, -kDefaultStorage.x, 0, kDefaultCapacity, 0);
        }
        if (CustomField* ship = session->m_Ship.Get()) {
            ship->Init(kDefaultShip, kDefaultCapacity, 0);
            const IVec3 m = ship->m_PosOfMinimalPoint;
            ship->gameObject().SetLocalPosition(Vec3(m.x, GameManagerScript::spawnPosShip.y, m.z));
        }
        session->InitLimits();
        if (DemoAsked()) SetUpDemo(*session);
    }
};

// ---- the scene ------------------------------------------------------------------------------

ek::Camera& BuildCamera(ek::Scene& scene) {
    ek::GameObject& object = scene.CreateObject("Main Camera");
    object.SetTag("MainCamera");
    // Looking along the quay at 45 degrees down and a little from the land, storage on the
    // left, ship on the right.
    object.SetLocalPosition({-2.6f, 16.5f, -11.6f});
    object.SetLocalEulerAngles({45.0f, 14.0f, 0.0f});
    ek::Camera& camera = object.AddComponent<ek::Camera>();
    camera.SetFieldOfView(46.0f);
    camera.SetClipPlanes(0.5f, 260.0f);
    camera.SetClearColor({0.66f, 0.80f, 0.91f, 1.0f});
    BuildSky(object);
    return camera;
}

void BuildSun(ek::Scene& scene) {
    ek::GameObject& sun = scene.CreateObject("Sun");
    sun.SetLocalEulerAngles({52.0f, 28.0f, 0.0f});
    ek::Light& light = sun.AddComponent<ek::Light>();
    light.color = {1.0f, 0.96f, 0.88f, 1.0f};
    light.ambient = {0.42f, 0.46f, 0.54f, 1.0f};
}

CustomField& BuildStorage(ek::Scene& scene) {
    ek::GameObject& root = scene.CreateObject("Storage");
    // The stored pieces' touches are measured again only when one of them moves.
    root.AddComponent<ek::PhysicsFrame>();
    CustomField& field = root.AddComponent<CustomField>();
    field.m_isShip = false;
    field.m_ShipBody = &root.CreateChild("Platform");
    field.m_StorageSquare = &BuildStorageSquare(root);
    ek::GameObject& grid = root.CreateChild("GridPlane");
    field.m_GridPlane = &grid.AddComponent<GridObject>();
    grid.AddComponent<ContactShadows>().m_Field = &field;
    field.m_CargoPlane = &root.CreateChild("CargoPlane");
    field.m_FenceAfter = &BuildStorageFence(root, field);
    return field;
}

// Places for the play HUD, found by path; what they show comes with the HUD.
void BuildHudPlaces(ek::GameObject& canvas) {
    const auto panelWithText = [&](const char* panel, const char* text, ui::Layout layout) {
        ek::GameObject& p = ui::CreateRect(canvas, panel, layout).gameObject();
        ui::CreateText(p, text, ui::Layout::Fill(), "");
    };
    // The top row of a wide window: the money (and the ships sent under it) at the left, the
    // capacity bar at the right, the level caption (sized by the level) at the middle, or as
    // near it as the bar leaves room for.
    constexpr float kEdge = 40.0f, kGap = 20.0f;
    const ek::Vec2 money{360, 90}, caption{500, 104}, bar{420, 130};
    constexpr float kBarFromRight = 300.0f;  // the balance gauge's corner beside it
    const float leftEnd = kEdge + money.x, rightEnd = kBarFromRight + bar.x;
    panelWithText("PanelMoney", "TextMoney", ui::Layout::At(ui::kTopLeft, {kEdge, -kEdge}, money));
    panelWithText("PanelCount", "TextCount", ui::Layout::At(ui::kTopLeft, {kEdge, -140}, money));
    panelWithText("PanelLevel", "TextLevel", ui::Layout::At(ui::kTop, {0, -kEdge}, caption));
    // A tall window, or one too narrow for that row (narrower than square), has no room for
    // the caption between the money and the capacity bar, and the crane stands below them: the
    // caption goes to the bottom, between the two buttons, and the rest of the HUD takes its
    // tall places.
    HudOrientation& orientation = canvas.AddComponent<HudOrientation>();
    orientation.m_Canvas = canvas.GetComponent<ek::Canvas>();
    orientation.m_Clearance = kGap;
    orientation.m_LeastWideWidth = leftEnd + kGap + caption.x + kGap + rightEnd;
    ek::RectTransform& barPlace = ui::CreateRect(
        canvas, "ProgressBar", ui::Layout::At(ui::kTopRight, {-kBarFromRight, -kEdge}, bar));
    // Without the money and the bar (the logic levels) the caption keeps to the middle.
    orientation.PlaceBeside(*canvas.Find("PanelLevel")->GetComponent<ek::RectTransform>(), barPlace,
                            {{0, -kEdge}, {0, kEdge}}, {{0, -kEdge}, {0, kEdge}}, ui::kBottom);
    // A tall window draws the HUD smaller: the send button widens there, so that its caption
    // stays on one line.
    ek::RectTransform& sendButton = ui::CreateRect(
        canvas, "ButtonChangeShip", ui::Layout::At(ui::kBottomRight, {-40, 40}, {330, 120}));
    orientation.Place(sendButton, {-40, 40}, {-40, 40}, ui::kBottomRight, ek::Vec2{380, 120});
    // A tall window draws the HUD smaller: the hangar button widens there, so that a long
    // name of the hangar ("Lokschuppen") stays on one line.
    ek::RectTransform& hangarButton = ui::CreateRect(
        canvas, "ButtonToHangar", ui::Layout::At(ui::kBottomLeft, {40, 40}, {160, 120}));
    orientation.Place(hangarButton, {40, 40}, {40, 40}, ui::kBottomLeft, ek::Vec2{220, 120});
    // Under the ship icon the gauge would hang down into a tall window's view, where a piece
    // carried to the far end of the ship rises: there the two sit in the top band, the gauge
    // in the corner and the icon under the capacity bar, or beside the gauge and level with
    // its top where the logic levels hide the bar. There a wide window's icon and gauge move up
    // into the room the bar leaves, the icon level with the caption.
    ek::RectTransform& shipIcon = ui::CreateRect(
        canvas, "ManagerShipIcon", ui::Layout::At(ui::kTopRight, {-40, -120}, {220, 220}));
    orientation.PlaceBeside(shipIcon, barPlace, {{-40, -120}, {-330, -180}},
                            {{-40, -kEdge}, {-320, -kEdge}}, ui::kTopRight);
    ek::RectTransform& meter = ui::CreateRect(
        canvas, "BalanceMeter", ui::Layout::At(ui::kTopRight, {-20, -385}, {280, 320}));
    const float riseWithoutBar = 120.0f - kEdge;
    orientation.PlaceBeside(meter, barPlace, {{-20, -385}, {-20, -kEdge}},
                            {{-20, -385 + riseWithoutBar}, {-20, -kEdge}}, ui::kTopRight);
    ui::CreateRect(canvas, "MoneyMoving", ui::Layout::Fill());
    ui::CreateRect(canvas, "LevelBanner", ui::Layout::Centered({1100, 220}, {0, 170}));
}

// The button back to the hangar with its badge, when the game's own flow leads there.
void BuildHangarButton(ek::GameObject& canvas, GameManagerScript& session, MainCameraScript* flow) {
    ek::GameObject* place = canvas.Find("ButtonToHangar");
    if (!place || !flow) return;
    ButtonToHangar& button =
        ButtonToHangar::Create(*place, [handle = ek::Handle<MainCameraScript>(flow)] {
            if (MainCameraScript* live = handle.Get()) live->ToAngar(false);
        });
    session.m_buttonToHangar = &button;
    // Beside the button the notice would cover a tall window's level caption: there it sits
    // above the button, larger, as the HUD is drawn smaller there.
    ek::GameObject* notice = button.m_Notice.Get();
    HudOrientation* orientation = canvas.GetComponent<HudOrientation>();
    if (notice && orientation)
        orientation->Place(*notice->GetComponent<ek::RectTransform>(), {180, 0}, {0, 100},
                           ui::kTopLeft, ek::Vec2{460, 90});
}

// The scene-flow controller on the camera: the game's own with its screens, unless the options
// bring another.
ILevelFlow& BuildLevelFlow(const MainSceneOptions& options, ek::GameObject& camera,
                           ek::GameObject& canvas, GameManagerScript& session,
                           PanelExchangeShip& exchangePanel) {
    if (options.levelFlow) return options.levelFlow(camera);
    MainCameraScript& flow = MainCameraScript::Create(camera, canvas);
    flow.m_gameManager = &session;
    flow.panelExchangeShip = &exchangePanel;
    return flow;
}

// The arcade's displays in their places: money, ships sent, the capacity bar, the send button.
void BuildArcadeHud(ek::GameObject& canvas, GameManagerScript& session, MainCameraScript* flow,
                    const PanelExchangeShip& exchangePanel) {
    const auto label = [&](const char* path, bool money) -> GameMoneyView* {
        ek::GameObject* place = canvas.Find(path);
        ek::Text* text = place ? place->GetComponent<ek::Text>() : nullptr;
        if (!text) return nullptr;
        GameMoneyView& view = place->AddComponent<GameMoneyView>();
        view.isMoney = money;
        view.m_Text = text;
        return &view;
    };
    session.m_GameMoneyView = label("PanelMoney/TextMoney", true);
    session.m_GameShipView = label("PanelCount/TextCount", false);
    if (ek::GameObject* coins = canvas.Find("MoneyMoving"))
        session.m_MoneyMoving = &MoneyMoving2d::Create(*coins);
    ek::GameObject* sendPlace = canvas.Find("ButtonChangeShip");
    if (sendPlace && flow) SendShipControl::Create(*sendPlace, session, *flow);
    if (ek::GameObject* barPlace = canvas.Find("ProgressBar")) {
        ProgressBar& bar = ProgressBar::Create(*barPlace);
        if (sendPlace) {
            // The send button pulses, and the send-ship panel's own send button with it.
            PulseButton& pulse = PulseButton::Create(*sendPlace);
            if (ek::RectTransform* send = exchangePanel.m_ButtonSendShip.Get())
                pulse.AddButton(send->gameObject());
            bar.m_PulseButton = &pulse;
        }
        session.m_ShipCapacity = &bar;
    }
}

}  // namespace

void BuildMainScene(ek::Scene& scene, const MainSceneOptions& options) {
    ek::Camera& camera = BuildCamera(scene);
    BuildSun(scene);
    ek::GameObject& world = scene.CreateObject("World");
    BuildSea(world);
    BuildQuay(world);
    ek::GameObject& craneFrame = scene.CreateObject("CraneGlobal");
    const CraneParts crane = BuildCrane(craneFrame, world);
    CustomField& storage = BuildStorage(scene);
    // Made before the touch handler, so that a touch is read with the bonus stands already
    // beside a storage rebuilt since the last frame.
    BonusStands& bonusStands = scene.CreateObject("BonusStands").AddComponent<BonusStands>();
    PoolCargos& pool = scene.CreateObject("PoolCargos").AddComponent<PoolCargos>();
    // The game's pieces take the cargo colours in turn as they come into play, so neighbours
    // differ.
    pool.SetHandOutHook([turn = size_t{0}](CustomCargo& cargo) mutable {
        if (!FindCargoTemplateDef(cargo.m_namePrefab)) return;
        PaintCargo(cargo, palette::kCargoColours[turn++ % palette::kCargoColours.size()]);
        cargo.ShowWarningPatterns(settings::ColourBlindPatterns(cargo.engine().settings()));
    });
    RegisterShadowLooks(
        scene.CreateObject("LocalizedMaterials").AddComponent<LocalizedMaterials>());

    // Matched a quarter of the way to the height: a wide window is scaled by its width as
    // before, while a tall one keeps its texts large enough to read.
    ek::Canvas& canvas = ui::CreateCanvas(scene, "Canvas", 0, kCanvasReference, kCanvasMatch);
    BuildHudPlaces(canvas.gameObject());

    ek::GameObject& managerObject = scene.CreateObject("GameManager");
    GameManagerScript& session = managerObject.AddComponent<GameManagerScript>();
    session.m_Storage = &storage;
    session.m_CraneGlobal = &craneFrame;
    session.m_CraneElement = crane.lifting;
    session.m_CraneRotation = crane.turning;
    session.m_MainCamera = &camera;
    session.m_PoolCargos = &pool;
    PanelRotation& panel = PanelRotation::Create(canvas.gameObject(), session);
    session.m_PanelRotation = &panel;
    for (const char* path : {"PanelLevel", "ManagerShipIcon", "BalanceMeter", "ProgressBar"})
        if (ek::GameObject* control = canvas.gameObject().Find(path))
            panel.m_KeepClear.emplace_back(control->GetComponent<ek::RectTransform>());
    PanelExchangeShip& exchangePanel = PanelExchangeShip::Create(canvas.gameObject(), session);
    CameraRotate& cameraControl = camera.gameObject().AddComponent<CameraRotate>();
    cameraControl.m_Camera = &camera;
    cameraControl.m_GameManager = &session;
    for (const char* path : {"ManagerShipIcon", "BalanceMeter"})
        if (ek::GameObject* part = canvas.gameObject().Find(path))
            cameraControl.m_HudHangingInTall.emplace_back(part->GetComponent<ek::RectTransform>());
    cameraControl.m_HudOrientation = canvas.gameObject().GetComponent<HudOrientation>();
    cameraControl.m_CraneTop = CraneRig::kTrolleyTop;
    session.m_CameraRotateObject = &cameraControl;
    if (ek::GameObject* iconPlace = canvas.gameObject().Find("ManagerShipIcon")) {
        ManagerShipIcon& icon = ManagerShipIcon::Create(*iconPlace);
        session.m_ManagerShipIcon = &icon;
        cameraControl.m_OnRotateCamera = [handle = ek::Handle<ManagerShipIcon>(&icon)](float psi) {
            if (ManagerShipIcon* shown = handle.Get()) shown->OnRotateCamera(psi);
        };
    }
    if (ek::GameObject* bannerPlace = canvas.gameObject().Find("LevelBanner"))
        LevelBanner::Create(*bannerPlace);
    if (ek::GameObject* meterPlace = canvas.gameObject().Find("BalanceMeter")) {
        BalanceMeter& meter = BalanceMeter::Create(*meterPlace);
        meter.m_Camera = &camera;
        session.m_BalanceMeter = &meter;
    }
    // The demo stages its own fields: no level runs under it.
    session.m_bWithoutLevel = options.withoutLevel || DemoAsked();
    if (options.openingStage) managerObject.AddComponent<StageBeforeLevels>();
    ek::GameObject& input = scene.CreateObject(UserControlObject::kObjectName);
    UserControlObject& touch = input.AddComponent<UserControlObject>();
    touch.m_gameManager = &session;
    touch.m_MainCamera = &camera;
    touch.m_CameraRotateObject = &cameraControl;
    PieceCues& cues = input.AddComponent<PieceCues>();
    cues.m_Camera = &camera;
    touch.m_PieceCues = &cues;
    session.m_PieceCues = &cues;
    HintView& hint = managerObject.AddComponent<HintView>();
    hint.m_PieceCues = &cues;
    session.m_HintView = &hint;
    DesktopPieceKeys& keys = input.AddComponent<DesktopPieceKeys>();
    keys.m_gameManager = &session;
    keys.m_userControl = &touch;
    ILevelFlow& flow =
        BuildLevelFlow(options, camera.gameObject(), canvas.gameObject(), session, exchangePanel);
    session.m_MainCameraScript = &flow;
    auto* gameFlow = dynamic_cast<MainCameraScript*>(&flow);
    BuildArcadeHud(canvas.gameObject(), session, gameFlow, exchangePanel);
    BuildHangarButton(canvas.gameObject(), session, gameFlow);
    BuildBonusObjects(scene, session, gameFlow, storage, pool, bonusStands);
    managerObject.AddComponent<GamePause>().m_gameManager = &session;
    ReadOnlyNotice::OpenOnce(canvas.gameObject());
    ScreenFader::AddTo(scene);
    AddSceneServices(scene);
}

}  // namespace keel
