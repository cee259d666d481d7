/*
 * Builds the hangar scene in code: the world with its camera and sun, then one canvas holding the
 * hangar view, dialogue, map, book of medals, restart question and main menu. The builders hand
 * what they make to one QuestManager through its public pointers, and the buttons call back into
 * it through handles. HangarWindowShape links world and interface: BuildWorld creates it, the
 * canvas builders give it a wide and a tall layout for some elements, and it is told the screen
 * size last. Medals and sliding characters are registered separately as templates.
 */
#include "scenes/HangarScene.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "levels/MainCameraScript.h"
#include "persistence/GameMoney.h"
#include "platform/app/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/SvgPicture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SvgImage.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilders.h"
#include "quest/BookManager.h"
#include "quest/DetailManager.h"
#include "quest/DetailScript.h"
#include "quest/DialogLayer.h"
#include "quest/LogicMapStart.h"
#include "quest/QuestLevelAfter.h"
#include "quest/QuestManager.h"
#include "quest/QuestTrainInfo.h"
#include "quest/ScreenFader.h"
#include "quest/WindUI.h"
#include "scenes/HangarWindowShape.h"
#include "scenes/ModelKit.h"
#include "scenes/SceneServices.h"
#include "screens/GooglePlayPanel.h"
#include "screens/PauseManager.h"
#include "screens/Screen.h"
#include "screens/ScreenStack.h"
#include "screens/SettingsScreen.h"
#include "session/CameraRotateController.h"
#include "style/Palette.h"

namespace keel {

namespace {

namespace ui = ek::ui;
using ek::Color;
using ek::GameObject;
using ek::Vec2;

// Key of the building in the template registry. BuildBuilding asks whether it is registered before
// using it, so a game without the model still gets a floor.
constexpr const char* kBuildingTemplate = "questModels/Hangar";
constexpr Color kPanel{0.09f, 0.15f, 0.22f, 0.92f};
constexpr Color kRow{0.16f, 0.24f, 0.33f, 1.0f};
constexpr Color kCover{0.05f, 0.08f, 0.12f, 0.72f};
constexpr Color kSea{0.18f, 0.46f, 0.62f, 1.0f};
constexpr Color kQuay{0.72f, 0.66f, 0.54f, 1.0f};
constexpr Color kCrane{0.95f, 0.7f, 0.16f, 1.0f};
constexpr Color kMedalGold{0.93f, 0.73f, 0.25f, 1.0f};
constexpr Color kMark{0.3f, 0.8f, 0.42f, 1.0f};
constexpr float kButtonHeight = 96.0f;
constexpr float kRowText = 32.0f;  // the names of the parts in the repair panel

ui::TextStyle Style(float size, bool bold = false, Color color = palette::kTitle,
                    ek::TextAlign align = ek::TextAlign::MiddleCenter) {
    ui::TextStyle style;
    style.fontSize = size;
    style.bold = bold;
    style.color = color;
    style.align = align;
    return style;
}

// The caption becomes a child named "Text", which IconButton, BuildRow and BuildDialogue look up
// by that name to restyle, keep or remove it. A caller may pass an empty onClick, as the repair
// rows do.
ek::Button& MakeButton(GameObject& parent, std::string name, const ui::Layout& layout,
                       std::string phrase, Color color, std::function<void()> onClick) {
    ui::ButtonStyle style;
    style.background = color;
    style.label = Style(38.0f, true);
    return ui::CreateButton(parent, std::move(name), layout, ui::Phrase(std::move(phrase)),
                            std::move(onClick), style);
}

// The picture is among the game's files (the hangar is drawn with plain frames until they are).
bool HasPicture(const std::string& picture) {
    const std::filesystem::path file =
        ek::Engine::Get().Config().assetDir / "pictures" / (picture + ".svg");
    // The disk is asked on each call, so a picture added while the game runs is found the next
    // time something is built with it.
    if (std::filesystem::exists(file)) return true;
    // Static, so it outlives the scene: a missing picture is logged once per run, however many
    // frames need it and however often the hangar is rebuilt. insert() reports true in .second for
    // a name seen for the first time.
    static std::set<std::string> told;
    if (told.insert(picture).second)
        spdlog::warn("The hangar has no picture {}: a plain frame stands in", file.string());
    return false;
}

// A vector picture from the game's pictures, or a plain frame of `fallback` without it.
ek::Image& Picture(GameObject& parent, std::string name, const ui::Layout& layout,
                   const std::string& picture, Color fallback) {
    // The frame is made first with the fallback look, so the element has the same place and size
    // whether or not the picture turns up.
    ek::Image& image = ui::CreatePanel(parent, std::move(name), layout, fallback, 24.0f);
    // Pictures lie on top of buttons and rows. Without this an icon would take the pointer itself
    // instead of leaving it to the button beneath.
    image.SetRaycastTarget(false);
    // The file check comes first and short-circuits, so LoadPicture is not tried for a file that
    // is absent. If either test fails, the plain frame stays as it was made.
    if (HasPicture(picture) && ek::LoadPicture(picture)) {
        // Undoes the fallback look: the frame's colour and its 24 unit corners would otherwise
        // tint and clip the drawing.
        image.SetColor(Color(1.0f));
        image.SetCornerRadius(0.0f);
        image.SetPreserveAspect(true);
        image.gameObject().AddComponent<ek::SvgImage>().SetPicture(picture);
    }
    return image;
}

// A button with an icon on its left and its caption beside it.
ek::Button& IconButton(GameObject& parent, std::string name, const ui::Layout& layout,
                       std::string phrase, const std::string& icon, Color color,
                       std::function<void()> onClick) {
    ek::Button& button =
        MakeButton(parent, std::move(name), layout, std::move(phrase), color, std::move(onClick));
    GameObject& face = button.gameObject();
    // The caption moves aside for the icon. The icon covers 18 to 82 units from the left edge (18
    // + 64), and the caption begins at 90, which leaves a gap of 8.
    if (GameObject* text = face.Find("Text")) {
        if (auto* rect = text->GetComponent<ek::RectTransform>()) rect->Stretch(90, 0, 16, 0);
        if (auto* label = text->GetComponent<ek::Text>()) label->SetFontSize(34.0f);
    }
    Picture(face, "Icon", ui::Layout::At(ui::kLeft, {18, 0}, {64, 64}), icon,
            Color(1.0f, 1.0f, 1.0f, 0.25f));
    return button;
}

// Wraps a call on the manager for use as a button handler. The closure holds a handle instead of a
// reference and looks the manager up at each click, so a click that comes after the manager is
// gone does nothing. The function receives the live manager as its argument and need not capture
// it.
template <class Fn>
std::function<void()> Call(QuestManager& manager, Fn fn) {
    ek::Handle<QuestManager> self(&manager);
    return [self, fn] {
        if (QuestManager* live = self.Get()) fn(*live);
    };
}

// ---- the world ----

// The full width of the window less a margin, `height` tall, `bottom` above the lower edge.
ui::Layout AcrossTheBottom(float bottom, float height) {
    constexpr float kMargin = 30.0f;
    ui::Layout layout;
    // The anchors span the parent's width, so size.x is a difference from that width and not a
    // width in itself. With a parent 1920 wide, -60 gives 1860, and the centred pivot splits the
    // rest into 30 on each side.
    layout.anchorMin = {0.0f, 0.0f};
    layout.anchorMax = {1.0f, 0.0f};
    layout.pivot = {0.5f, 0.0f};
    layout.position = {0.0f, bottom};
    layout.size = {-2.0f * kMargin, height};
    return layout;
}

// Has to run before the canvas builders: they register their layouts with the returned shape, and
// the repair panel takes the orbit controller from it.
HangarWindowShape& BuildWorld(ek::Scene& scene, GameObject& angar) {
    GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    ek::Camera& camera = cameraObject.AddComponent<ek::Camera>();
    camera.SetClearColor({0.72f, 0.84f, 0.94f, 1.0f});  // daylight, as through the windows
    // The point the camera orbits is a child of the locomotive's stand, so it moves along with the
    // stand. The orbit controller and the window shape share this same object.
    GameObject& target = angar.CreateChild("CameraTarget");
    CameraRotateController& orbit = cameraObject.AddComponent<CameraRotateController>();
    orbit.target = &target;
    orbit.distanceMin = 6.0f;
    orbit.yMaxLimit = 60.0f;
    HangarWindowShape& shape = cameraObject.AddComponent<HangarWindowShape>();
    shape.m_Orbit = &orbit;
    shape.m_Camera = &camera;
    shape.m_OrbitCentre = &target;
    shape.m_Stand = &angar;

    GameObject& sun = scene.CreateObject("Sun");
    sun.SetLocalEulerAngles({55.0f, 30.0f, 0.0f});
    ek::Light& light = sun.AddComponent<ek::Light>();
    light.color = {1.0f, 0.94f, 0.84f, 1.0f};
    light.ambient = {0.52f, 0.48f, 0.42f, 1.0f};  // warm light from the windows fills the hall
    return shape;
}

// The building gets a root object of its own, apart from the locomotive's stand, so switching the
// stand off leaves the hall visible.
void BuildBuilding(ek::Scene& scene) {
    GameObject& shed = scene.CreateObject("HangarBuilding");
    ek::TemplateRegistry& templates = ek::Engine::Get().templates();
    if (templates.Has(kBuildingTemplate)) {
        templates.Instantiate(scene, kBuildingTemplate, &shed);
    } else {
        spdlog::warn("The hangar has no building model {}: the locomotive stands on a floor",
                     kBuildingTemplate);
        ek::Material floor;
        floor.color = {0.36f, 0.34f, 0.31f, 1.0f};
        model::AddModel(shed, "Floor", ek::MeshFactory::Plane(60.0f, 60.0f, 1), {0, 0, 0}, floor);
    }
}

// ---- the main menu ----

// The full reset asked for in the hangar's settings: everything forgotten, the hangar anew.
void ResetFromHangar() {
    // The saved settings are cleared and the running tweens stopped before the scene is loaded, so
    // the new hangar starts from emptied settings and without animations left over from the old
    // one.
    ek::Engine& engine = ek::Engine::Get();
    MainCameraScript::ForgetEverything(engine.settings());
    engine.tweens().KillAll();
    engine.scenes().LoadScene(kHangarSceneName);
}

Screen& BuildMainMenu(GameObject& canvas, QuestManager& manager) {
    ScreenLook look;
    look.backdrop = {0.02f, 0.05f, 0.09f, 0.35f};
    Screen& menu = Screen::Create(canvas, "StartPanel", "GameTitle", {1000, 830},
                                  Screen::Arrangement::Column, look);
    // The game behind the menu keeps running, but play input is held back while the menu is open.
    // The restart question uses the same pair.
    menu.m_Traits = {.freezesGame = false, .blocksPlayInput = true};
    menu.m_OnBack = [] {};  // the menu is the hangar's first screen: it has its own quit
    menu.AddPhrase("Tagline", "TitleTagline", 96.0f, 38.0f);
    GameObject& grid =
        ui::CreateRect(menu.Window(), "Buttons", ui::Layout::Stretch(40, 40, 40, 300)).gameObject();
    struct Entry {
        const char* name;
        const char* phrase;
        const char* icon;
        Color color;
        std::function<void()> onClick;
    };
    // The order of this list is the order on screen: left to right, then down, two to a row.
    // Inserting an entry shifts the ones after it.
    const std::vector<Entry> entries = {
        {"ButtonMap", "Menu.map", "icons/map", palette::kBlue,
         Call(manager, [](QuestManager& m) { m.ShowMap(); })},
        {"ButtonTutorialLogic", "Menu.tutorialLogic", "icons/book", palette::kGrey,
         Call(manager, [](QuestManager& m) { m.OnMapButton1(CodesOfLevels::TutorialLogic); })},
        {"ButtonArcade", "Menu.arcade", "icons/play", palette::kGreen,
         Call(manager, [](QuestManager& m) { m.OnMapButton1(CodesOfLevels::LevelArcade); })},
        {"ButtonTutorialArcade", "Menu.tutorialArcade", "icons/book", palette::kGrey,
         Call(manager, [](QuestManager& m) { m.OnMapButton1(CodesOfLevels::TutorialArcade); })},
        {"ButtonHangar", "Menu.hangar", "icons/hangar", palette::kOrange,
         Call(manager, [](QuestManager& m) { m.OnStart(); })},
        {"ButtonSettings", "Menu.settings", "icons/settings", palette::kGrey,
         [place = ek::Handle<GameObject>(&canvas)] {
             // The settings screen opens on the same canvas, found through a handle at the time of
             // the click. It is given ResetFromHangar as the action for a full reset.
             if (GameObject* live = place.Get()) SettingsScreen::Show(*live, ResetFromHangar);
         }},
        {"ButtonGooglePlay", "Menu.gameService", "icons/trophy", palette::kBlue,
         [place = ek::Handle<GameObject>(&canvas)] {
             if (GameObject* live = place.Get()) GooglePlayPanel::Show(*live);
         }},
        {"ButtonQuit", "Menu.quit", "icons/back", palette::kRed,
         Call(manager, [](QuestManager& m) { m.Quit(); })},
    };
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        // Even entries go left and odd ones right. The buttons are 440 wide and centred at 232
        // from the middle, so 24 units stay free between the columns, the same as between the
        // rows.
        const float column = (i % 2 == 0) ? -232.0f : 232.0f;
        // Integer division puts two entries on each row, and a row is 96 + 24 = 120 units lower
        // than the last. Entry 5, the settings, comes out in the right column at y = -240.
        const float row = -static_cast<float>(i / 2) * (kButtonHeight + 24.0f);
        ek::Button& button = IconButton(
            grid, entry.name, ui::Layout::At(ui::kTop, {column, row}, {440, kButtonHeight}),
            entry.phrase, entry.icon, entry.color, entry.onClick);
        // Converted to std::string so that the characters are compared; comparing two const char*
        // values would compare their addresses.
        if (std::string(entry.name) == "ButtonHangar") manager.startGameButton = &button;
    }
    return menu;
}

// ---- the hangar view ----

// The hangar's buttons stand in a column at the lower left, clear of the repair panel on the
// right; in a tall window the panel spans the width, so they go to the top right instead.
void PlaceSideButton(HangarWindowShape& shape, ek::Button& button, int place) {
    const Vec2 size{360, 110};
    // Each place is the button's 110 units of height plus a gap of 20. Place 0 sits 40 from the
    // edge and place 1 at 170, counted upwards from the bottom left or downwards from the top
    // right.
    const float step = static_cast<float>(place) * 130.0f;
    shape.Place(*button.gameObject().GetComponent<ek::RectTransform>(),
                ui::Layout::At(ui::kBottomLeft, {40, 40 + step}, size),
                ui::Layout::At(ui::kTopRight, {-40, -40 - step}, size));
}

// Creates the three buttons hidden and leaves them in the manager's pointers. The menu button
// keeps its top left corner in both window shapes, while the other two get their places from the
// shape.
void BuildHangarButtons(GameObject& canvas, QuestManager& manager, HangarWindowShape& shape) {
    manager.menuButton = &IconButton(canvas, "ButtonMenu",
                                     ui::Layout::At(ui::kTopLeft, {40, -40}, {300, kButtonHeight}),
                                     "Hangar.menu", "icons/back", palette::kGrey,
                                     Call(manager, [](QuestManager& m) { m.ToMainMenu(); }));
    manager.menuButton->gameObject().SetActive(false);
    // The empty layout is a placeholder: PlaceSideButton below supplies the wide and the tall one.
    // The same holds for the book button.
    manager.startLevelButton = &IconButton(
        canvas, "StartLevelButton", ui::Layout{}, "Hangar.startLevel", "icons/play",
        palette::kGreen, Call(manager, [](QuestManager& m) { m.OnStartLevelButton(); }));
    manager.startLevelButton->gameObject().SetActive(false);
    manager.bookButton =
        &IconButton(canvas, "BookButton", ui::Layout{}, "Hangar.book", "icons/book", palette::kBlue,
                    Call(manager, [](QuestManager& m) { m.ShowBook(); }));
    manager.bookButton->gameObject().SetActive(false);
    PlaceSideButton(shape, *manager.startLevelButton, 0);
    PlaceSideButton(shape, *manager.bookButton, 1);
}

// Builds one part's row and fills the DetailScript's pointers with its pieces. The text stays
// empty and the buy button has no handler here; both are reachable through the script.
DetailScript& BuildRow(GameObject& content) {
    ek::Image& face = ui::CreatePanel(content, "DetailRow",
                                      ui::Layout::At(ui::kTop, {0, 0}, {580, 96}), kRow, 14);
    // With the pivot at the top centre, a row's position is that of its top edge, so rows can be
    // stacked downwards from y = 0.
    face.GetRectTransform()->SetPivot({0.5f, 1.0f});
    GameObject& row = face.gameObject();
    DetailScript& script = row.AddComponent<DetailScript>();
    script.rt = face.GetRectTransform();
    // The right inset of 226 keeps the name clear of the buy button, which takes 204 units and a
    // margin of 12, with 10 left between them.
    script.textDetail =
        &ui::CreateText(row, "Label", ui::Layout::Stretch(20, 0, 226, 0), "",
                        Style(kRowText, false, palette::kBodyText, ek::TextAlign::MiddleLeft));
    ek::Button& buy = MakeButton(row, "BuyButton", ui::Layout::At(ui::kRight, {-12, 0}, {204, 72}),
                                 "Hangar.buy", palette::kGreen, {});
    script.buyButton = &buy;
    if (auto* label = buy.gameObject().GetComponentInChildren<ek::Text>())
        label->SetFontSize(26.0f);
    if (GameObject* text = buy.gameObject().Find("Text"))
        script.buyButtonText = text->GetComponent<ek::Text>();
    // Made after the label and the button and filling the whole row, so it lies over both when
    // shown. The lock is its child and appears and disappears with it.
    GameObject& cover = ui::CreatePanel(row, "Cover", ui::Layout::Fill(), kCover, 14).gameObject();
    Picture(cover, "Lock", ui::Layout::At(ui::kRight, {-70, 0}, {56, 56}), "icons/lock",
            Color(1.0f, 1.0f, 1.0f, 0.4f));
    script.disablePanel = &cover;
    return script;
}

DetailManager& BuildRepairPanel(GameObject& canvas, HangarWindowShape& shape) {
    ek::Image& panel = ui::CreatePanel(canvas, "RepairDetails", ui::Layout{}, kPanel, 24);
    // Smaller in the tall layout, where the locomotive shows above it, unless its rows' names
    // would then wrap.
    shape.Place(*panel.GetRectTransform(), ui::Layout::At(ui::kBottomRight, {-30, 30}, {640, 900}),
                AcrossTheBottom(30, 900), 0.8f, kRowText);
    // The shape needs the panel itself, beyond its two layouts, so that it can frame the
    // locomotive beside it.
    shape.m_Panel = panel.GetRectTransform();
    GameObject& root = panel.gameObject();
    DetailManager& manager = root.AddComponent<DetailManager>();
    // Rows are made on demand: the detail manager calls this with the container that the new row
    // should go into.
    manager.prefabDetailView = [](GameObject& parent) -> DetailScript& { return BuildRow(parent); };
    manager.rotateController = shape.m_Orbit;
    const ui::TextStyle heading = Style(36.0f, true, palette::kAccent);
    ui::CreateLocalizedText(root, "TitleOffered", ui::Layout::At(ui::kTop, {0, -20}, {600, 56}),
                            "Hangar.offered", heading);
    // Starts with no height and a top pivot, so its origin stays put just under the heading. From
    // here to the second heading at -420 there are 334 units for the offered parts.
    ek::RectTransform& offered =
        ui::CreateRect(root, "Offered", ui::Layout::At(ui::kTop, {0, -86}, {600, 0}));
    offered.SetPivot({0.5f, 1.0f});
    manager.contentPlaceUnrepaired = &offered;
    ui::CreateLocalizedText(root, "TitleRepaired", ui::Layout::At(ui::kTop, {0, -420}, {600, 56}),
                            "Hangar.repaired", heading);
    // Parts already repaired go into a scrolling list of fixed height, so any number of them fits.
    // It spans 486 to 766 from the top; the money strip begins at 800 in the 900 tall panel, so
    // the two do not touch.
    ek::ScrollView& scroll = ui::CreateScrollView(root, "ScrollRepaired",
                                                  ui::Layout::At(ui::kTop, {0, -486}, {600, 280}));
    scroll.gameObject().GetComponent<ek::RectTransform>()->SetPivot({0.5f, 1.0f});
    manager.scrollRepaired = &scroll;
    manager.contentPlaceRepaired = scroll.Content();
    ek::Image& bottom =
        ui::CreatePanel(root, "BottomPanel", ui::Layout::At(ui::kBottom, {0, 20}, {600, 80}),
                        Color(0.0f, 0.0f, 0.0f, 0.35f), 16);
    manager.bottomPanel = &bottom.gameObject();
    ek::Text& money =
        ui::CreateText(bottom.gameObject(), "TextMoney", ui::Layout::Stretch(80, 0, 10, 0), "",
                       Style(34.0f, true, palette::kAccent));
    manager.textWithMoney = &money;
    Picture(bottom.gameObject(), "Coin", ui::Layout::At(ui::kLeft, {20, 0}, {56, 56}), "icons/coin",
            palette::kAccent);
    // The strip has its own switch besides the panel's: showing the panel alone does not bring up
    // the money.
    bottom.gameObject().SetActive(false);
    root.SetActive(false);
    return manager;
}

void BuildDialogue(GameObject& canvas, QuestManager& manager, HangarWindowShape& shape) {
    // Fully transparent but as large as the canvas, so while it is active a tap beside the
    // dialogue box also moves the talk on. The box has the same action, for taps that land on it.
    ek::Image& layerImage = ui::CreatePanel(canvas, "DialogPersonsLayer", ui::Layout::Fill(),
                                            Color(0.0f, 0.0f, 0.0f, 0.0f));
    GameObject& layerObject = layerImage.gameObject();
    DialogLayer& layer = layerObject.AddComponent<DialogLayer>();
    layer.imgBackDialog = &layerImage;
    ek::Button& layerTap = layerObject.AddComponent<ek::Button>();
    layerTap.onClick.Subscribe(manager, Call(manager, [](QuestManager& m) { m.OnNextDialog(); }));
    layerObject.SetActive(false);

    ek::Button& box =
        MakeButton(canvas, "PanelDialog", ui::Layout{}, "", Color(0.97f, 0.94f, 0.86f, 1.0f),
                   Call(manager, [](QuestManager& m) { m.OnNextDialog(); }));
    GameObject& boxObject = box.gameObject();
    shape.Place(*boxObject.GetComponent<ek::RectTransform>(),
                ui::Layout::At(ui::kBottom, {160, 40}, {1100, 230}), AcrossTheBottom(40, 300));
    // The dialogue is a button so that the whole box can be tapped, but its text needs other
    // insets and a dark colour. The button's own caption is removed and TextDialog takes its
    // place.
    if (GameObject* caption = boxObject.Find("Text")) caption->Destroy();
    manager.panelDialog = &box;
    manager.dialogBox = &boxObject;
    // The bottom inset of 50 keeps the spoken text above the hint, which occupies 10 to 50 units
    // from the lower edge.
    manager.textDialog =
        &ui::CreateLocalizedText(boxObject, "TextDialog", ui::Layout::Stretch(40, 50, 40, 20), "",
                                 Style(36.0f, false, Color(0.16f, 0.14f, 0.12f, 1.0f)));
    ui::CreateLocalizedText(
        boxObject, "Hint", ui::Layout::At(ui::kBottomRight, {-30, 10}, {500, 40}),
        "Hangar.tapToGoOn",
        Style(26.0f, false, Color(0.4f, 0.36f, 0.3f, 1.0f), ek::TextAlign::MiddleRight));
    boxObject.SetActive(false);

    // An empty, hidden area over the whole canvas, handed to the manager as the place for medals.
    GameObject& medals = ui::CreateRect(canvas, "MedalPlacement", ui::Layout::Fill()).gameObject();
    medals.SetActive(false);
    manager.medalPlacement = &medals;
}

// ---- the map ----

struct MapPin {
    // Appended to "Button" for the object's name, and also the key by which the loop in BuildMap
    // links a pin's marks to the map's fields. Renaming a pin means changing those comparisons
    // too.
    const char* name;
    const char* phrase;
    // Centre of the button, measured from the centre of the map picture with y upwards.
    Vec2 place;
    std::function<void()> onClick;
};

LogicMapStart& BuildMap(GameObject& canvas, QuestManager& manager) {
    GameObject& root = ui::CreateRect(canvas, "Map", ui::Layout::Fill()).gameObject();
    LogicMapStart& map = root.AddComponent<LogicMapStart>();
    ui::CreatePanel(root, "Backdrop", ui::Layout::Fill(), palette::kBackdrop);
    GameObject& place = ui::CreateRect(root, "MapPlace", ui::Layout::Fill()).gameObject();
    map.m_MapParent = &place;
    // The picture is 900 tall with its pivot in the middle, so placing its centre 450 below
    // kCranePickUp puts its top edge exactly at the height where the crane picks it up.
    ek::Image& picture = ui::CreatePanel(
        place, "MapPicture",
        ui::Layout::Centered({1000, 900}, {0, LogicMapStart::kCranePickUp - 450.0f}), kSea, 30);
    picture.GetRectTransform()->SetPivot({0.5f, 0.5f});
    map.m_Map = picture.GetRectTransform();
    GameObject& mapObject = picture.gameObject();
    ui::CreatePanel(mapObject, "Quay", ui::Layout::Stretch(0, 0, 0, 560), kQuay, 30);
    ui::CreatePanel(mapObject, "Pier", ui::Layout::At(ui::kBottom, {0, 300}, {160, 380}), kQuay);
    ui::CreateLocalizedText(mapObject, "Title", ui::Layout::At(ui::kTop, {0, -30}, {900, 80}),
                            "Map.title", Style(50.0f, true));

    const std::vector<MapPin> pins = {
        {"TutorialArcade",
         "Menu.tutorialArcade",
         {-250, 160},
         Call(manager, [](QuestManager& m) { m.OnMapButton1(CodesOfLevels::TutorialArcade); })},
        {"TutorialLogic",
         "Menu.tutorialLogic",
         {250, 160},
         Call(manager, [](QuestManager& m) { m.OnMapButton1(CodesOfLevels::TutorialLogic); })},
        {"Logic1",
         "Map.logic1",
         {-250, -40},
         Call(manager, [](QuestManager& m) { m.OnMapButton2(kLogicPack1); })},
        {"Logic2",
         "Map.logic2",
         {250, -40},
         Call(manager, [](QuestManager& m) { m.OnMapButton2(kLogicPack2); })},
        {"Arcade",
         "Menu.arcade",
         {0, -240},
         Call(manager, [](QuestManager& m) { m.OnMapButton1(CodesOfLevels::LevelArcade); })},
    };
    // Every pin gets a "passed" mark, hidden at first. The names then decide which of the map's
    // pointers receive it, and the two logic packs get a line of progress text as well.
    for (const MapPin& pin : pins) {
        ek::Button& button = MakeButton(
            mapObject, std::string("Button") + pin.name,
            ui::Layout::Centered({440, 110}, pin.place), pin.phrase,
            pin.name == std::string("Arcade") ? palette::kGreen : palette::kBlue, pin.onClick);
        GameObject& face = button.gameObject();
        GameObject& mark =
            ui::CreatePanel(face, "Passed", ui::Layout::At(ui::kTopRight, {10, 14}, {150, 44}),
                            kMark, 22)
                .gameObject();
        ui::CreateLocalizedText(mark, "Text", ui::Layout::Fill(), "Map.passed", Style(26.0f, true));
        mark.SetActive(false);
        const std::string name = pin.name;
        if (name == "TutorialArcade") map.m_TutorialArcadePassed = &mark;
        if (name == "TutorialLogic") map.m_TutorialLogicPassed = &mark;
        // The bracketed conditionals below yield the field itself, not a copy of it, so the
        // assignment writes into the pointer of the matching pack.
        if (name == "Logic1" || name == "Logic2") {
            ek::LocalizedText& progress = ui::CreateLocalizedText(
                face, "Progress", ui::Layout::At(ui::kBottom, {0, -36}, {440, 40}), "",
                Style(28.0f, true, palette::kTitle));
            (name == "Logic1" ? map.m_Logic1Progress : map.m_Logic2Progress) = &progress;
            (name == "Logic1" ? map.m_Logic1Passed : map.m_Logic2Passed) = &mark;
        }
    }
    ek::Handle<LogicMapStart> self(&map);
    MakeButton(mapObject, "ButtonBack", ui::Layout::At(ui::kBottom, {0, 40}, {360, 90}),
               "Menu.back", palette::kGrey, [self] {
                   if (LogicMapStart* live = self.Get()) live->Hide();
               });

    // A long, thin rope whose pivot is at its lower end, so the crane's position is that of the
    // hook. At 4000 units it still reaches far up when the hook is low. It starts at kCraneAway.
    ek::Image& crane = ui::CreatePanel(
        root, "Crane", ui::Layout::Centered({24, 4000}, {0, LogicMapStart::kCraneAway}), kCrane);
    crane.GetRectTransform()->SetPivot({0.5f, 0.0f});
    crane.SetRaycastTarget(false);
    ek::Image& hook = ui::CreatePanel(crane.gameObject(), "Hook",
                                      ui::Layout::At(ui::kBottom, {0, 0}, {120, 40}), kCrane, 10);
    hook.SetRaycastTarget(false);
    map.m_Crane = crane.GetRectTransform();
    crane.gameObject().AddComponent<WindUI>().m_Grad = 0.6f;
    // Switched off once all the children are in place; the back button hides the map again through
    // LogicMapStart.
    root.SetActive(false);
    return map;
}

// ---- the book of medals ----

bookScript& BuildBook(GameObject& placement, QuestManager& manager) {
    ek::Image& card =
        ui::CreatePanel(placement, "Book", ui::Layout::Centered({1000, 720}), palette::kCard, 30);
    GameObject& book = card.gameObject();
    bookScript& script = book.AddComponent<bookScript>();
    script.qm = &manager;
    ui::CreateLocalizedText(book, "Title", ui::Layout::At(ui::kTop, {0, -30}, {900, 80}),
                            "Book.title", Style(52.0f, true));
    struct Medal {
        const char* train;
        float x;
    };
    for (const Medal& medal : {Medal{"Quest2", -240.0f}, Medal{"Quest3", 240.0f}}) {
        // A std::string of its own, which the click handler copies, so the handler does not depend
        // on the loop's temporary Medal.
        const std::string train = medal.train;
        ek::Handle<bookScript> self(&script);
        ek::Button& button =
            MakeButton(book, "Medal" + train, ui::Layout::Centered({400, 440}, {medal.x, -10}), "",
                       Color(1.0f, 1.0f, 1.0f, 0.06f), [self, train] {
                           if (bookScript* live = self.Get()) live->OnClickMedal(train);
                       });
        GameObject& face = button.gameObject();
        // Without the picture a gold frame stands in for the medal, so the button still has
        // something to show.
        ek::Image& picture =
            Picture(face, "Picture", ui::Layout::At(ui::kTop, {0, -20}, {300, 300}),
                    "Medals/" + train, kMedalGold);
        ui::CreateLocalizedText(face, "Name", ui::Layout::At(ui::kBottom, {0, 20}, {380, 80}),
                                "Book." + train, Style(32.0f, true));
        // The second train's medal is treated apart: the script gets pointers to its picture and
        // to the "under construction" cover, so it can change both. The other medal has no cover.
        if (train == QuestTrainInfo::kSecondTrain) {
            script.Medal3 = &picture;
            GameObject& cover =
                ui::CreatePanel(face, "UnderConstruct",
                                ui::Layout::At(ui::kCenter, {0, 40}, {380, 90}), kCover, 16)
                    .gameObject();
            ui::CreateLocalizedText(cover, "Text", ui::Layout::Fill(), "Book.underConstruct",
                                    Style(30.0f, true));
            script.Medal3UnderConstruct = &cover;
        }
    }
    return script;
}

BookManager& BuildBookPlacement(GameObject& canvas, QuestManager& manager) {
    ek::Image& backdrop =
        ui::CreatePanel(canvas, "BookPlacement", ui::Layout::Fill(), palette::kBackdrop);
    GameObject& placement = backdrop.gameObject();
    BookManager& books = placement.AddComponent<BookManager>();
    ek::Handle<QuestManager> owner(&manager);
    // Books are built when the book manager asks for one, not together with the scene. The caller
    // gets a reference to the script of the finished book.
    books.prefabBook = [owner](GameObject& parent) -> bookScript& {
        bookScript& book = BuildBook(parent, *owner.Get());
        // Looks up the BookManager on the parent the book is put into, which is why that parent
        // has to be the placement object. The close button is added here because BuildBook knows
        // only the quest manager.
        ek::Handle<BookManager> manager(parent.GetComponent<BookManager>());
        MakeButton(book.gameObject(), "ButtonClose",
                   ui::Layout::At(ui::kBottom, {0, 30}, {320, 90}), "Book.close", palette::kGrey,
                   [manager] {
                       if (BookManager* live = manager.Get()) live->HideBook();
                   });
        return book;
    };
    placement.SetActive(false);
    return books;
}

// Asks before logic progress is restarted: confirming goes through the manager, while cancelling
// just closes this panel. The text starts empty, and the manager holds the pointer to it.
Screen& BuildRestartLogicPanel(GameObject& canvas, QuestManager& manager) {
    Screen& panel = Screen::Create(canvas, "PanelRestartLogic", "RestartLogic.title", {900, 600});
    panel.m_Traits = {.freezesGame = false, .blocksPlayInput = true};
    manager.restartLogicText = &panel.AddPhrase("Text", "", 150.0f, 38.0f);
    panel.AddButton("ButtonConfirm", "RestartLogic.confirm", palette::kGreen,
                    Call(manager, [](QuestManager& m) { m.ToNextLevelWithRestartLogic(); }), 560);
    ek::Handle<Screen> self(&panel);
    panel.AddButton(
        "ButtonCancel", "RestartLogic.cancel", palette::kGrey,
        [self] {
            if (Screen* live = self.Get()) live->Close();
        },
        560);
    return panel;
}

// ---- templates ----

void BuildMedal(GameObject& root) {
    // A template begins from a bare object, so it needs its own rect before children can be laid
    // out inside it.
    ek::RectTransform& rect = root.AddComponent<ek::RectTransform>();
    ui::ApplyLayout(rect, ui::Layout::Centered({520, 520}));
    // A corner radius of 260 is half of the 520 side, which turns the square panel into a round
    // glow. The medal itself is inset by 40 and measures 440.
    ek::Image& glow =
        ui::CreatePanel(root, "Glow", ui::Layout::Fill(), Color(1.0f, 0.9f, 0.5f, 0.25f), 260);
    glow.SetRaycastTarget(false);
    GameObject& medal = ui::CreateRect(root, "Medal", ui::Layout::Fill(40)).gameObject();
    Picture(medal, "Picture", ui::Layout::Fill(), "Medals/Quest2", kMedalGold);
    ui::CreateLocalizedText(medal, "Label", ui::Layout::At(ui::kBottom, {0, -70}, {700, 70}), "",
                            Style(44.0f, true, palette::kAccent));
}

void BuildSlidingPerson(GameObject& root) {
    ek::RectTransform& rect = root.AddComponent<ek::RectTransform>();
    ui::ApplyLayout(
        rect, ui::Layout::At(ui::kBottomLeft,
                             {QuestLevelAfter::kOffScene, QuestLevelAfter::kHeight}, {460, 640}));
    // Comes after ApplyLayout because a layout carries a pivot of its own. From here on x means
    // the middle of the figure, which waits at kOffScene until it is moved.
    rect.SetPivot({0.5f, 0.0f});
    Picture(root, "Picture", ui::Layout::Fill(), QuestLevelAfter::kCharacterPicture,
            Color(0.35f, 0.3f, 0.26f, 1.0f));
}

}  // namespace

// Has to be called before anything instantiates a medal or a sliding character by name. The
// building's template is not registered here.
void RegisterHangarTemplates(ek::TemplateRegistry& templates) {
    templates.Register(QuestManager::kMedalTemplate, BuildMedal);
    templates.Register(QuestLevelAfter::kCharacterTemplate, BuildSlidingPerson);
}

void BuildHangarScene(ek::Scene& scene) {
    GameObject& angar = scene.CreateObject("Angar");
    HangarWindowShape& shape = BuildWorld(scene, angar);
    BuildBuilding(scene);
    // The stand starts switched off, with the camera's target already attached to it.
    angar.SetActive(false);

    GameObject& managerObject = scene.CreateObject(QuestManager::kObjectName);
    // Made before any interface, because the builders below bind their buttons to it and store
    // their results in it.
    QuestManager& manager = managerObject.AddComponent<QuestManager>();
    manager.Angar = &angar;

    // Laid out for 1920 by 1080; the builders' sizes and positions are in these units.
    ek::Canvas& canvas = ui::CreateCanvas(scene, "Canvas", 0, {1920.0f, 1080.0f}, 0.5f);
    GameObject& root = canvas.gameObject();
    manager.hangarView = &root.AddComponent<HangarView>();
    // Siblings on the canvas stack in the order they are made, so the order of these calls
    // matters: the map, book and menu come after the hangar's buttons and panel and cover them
    // when open.
    BuildHangarButtons(root, manager, shape);
    manager.detailManager = &BuildRepairPanel(root, shape);
    BuildDialogue(root, manager, shape);
    manager.logicMap = &BuildMap(root, manager);
    manager.bookManager = &BuildBookPlacement(root, manager);
    manager.restartLogicPanel = &BuildRestartLogicPanel(root, manager);
    manager.StartPanel = &BuildMainMenu(root, manager);
    PauseManager& pause = PauseManager::Create(root);
    // Taken after BuildBookPlacement has set the pointer; earlier it would hold no book manager.
    // If that manager is gone, the first callback answers that no book is open and the second does
    // nothing.
    ek::Handle<BookManager> books(manager.bookManager);
    pause.m_IsBookOpen = [books] { return books && books->isBookOpen(); };
    pause.m_CloseBook = [books] {
        if (BookManager* live = books.Get()) live->HideBook();
    };
    manager.screenFader = &ScreenFader::AddTo(scene);
    AddSceneServices(scene);
    // Has to stay last: the shape can arrange only what the builders above have registered with
    // Place, and it needs m_Panel for the framing.
    shape.Follow(ek::Engine::Get().ScreenSize());  // with the panel it frames beside
}

}  // namespace keel
