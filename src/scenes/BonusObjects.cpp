#include "scenes/BonusObjects.h"

#include "bonuses/BonusScript.h"
#include "bonuses/BonusStands.h"
#include "bonuses/ButtonBonus.h"
#include "bonuses/CBonusClear.h"
#include "bonuses/CBonusPause.h"
#include "bonuses/SublightRotation.h"
#include "levels/LevelManagerArcade.h"
#include "levels/MainCameraScript.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SvgPicture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SvgImage.h"
#include "platform/ui/UIBuilders.h"
#include "scenes/ModelKit.h"
#include "scenes/PatternTextures.h"
#include "screens/GameOverPanel.h"
#include "session/CameraRotate.h"
#include "session/GameManagerScript.h"

namespace keel {

namespace {

using ek::Color;
using ek::Vec3;

constexpr float kIconSize = 1.1f;
const Color kStand{0.30f, 0.33f, 0.38f, 1.0f};
const Color kClearColor{0.86f, 0.30f, 0.24f, 1.0f};
const Color kPauseColor{0.16f, 0.45f, 0.75f, 1.0f};
const Color kMark{1.0f, 1.0f, 1.0f, 1.0f};
const ek::Vec2 kInfiniteMarkSize{1.4f, 0.7f};  // scene units, the picture's own 2:1
const ek::IVec2 kInfiniteMarkPixels{256, 128};
constexpr const char* kInfinityPicture = "icons/infinity";

ek::MeshPtr BoxMesh(const Vec3& size, const Color& color) {
    ek::MeshBuilder builder;
    model::Box(builder, Vec3(0.0f), size, color);
    return builder.Build();
}

// The infinity mark over a bonus: the picture on a quad seen from both sides, unlit so its
// tint shows as it is; the plain bar of old when the picture cannot be had.
ek::MeshRenderer& AddInfiniteMark(ek::GameObject& container) {
    const std::shared_ptr<const ek::SvgPicture> picture = ek::LoadPicture(kInfinityPicture);
    if (!picture)
        return model::AddModel(container, "Infinite", BoxMesh({0.9f, 0.25f, 0.25f}, kMark));
    const float w = kInfiniteMarkSize.x * 0.5f;
    const float h = kInfiniteMarkSize.y * 0.5f;
    ek::MeshBuilder builder;
    builder.AddQuad({-w, -h, 0}, {w, -h, 0}, {w, h, 0}, {-w, h, 0}, {0, 0, -1}, kMark);
    builder.AddQuad({w, -h, 0}, {-w, -h, 0}, {-w, h, 0}, {w, h, 0}, {0, 0, 1}, kMark);
    ek::Material look;
    look.unlit = true;
    look.transparent = true;
    look.texture = picture->Rasterise(kInfiniteMarkPixels);
    return model::AddModel(container, "Infinite", builder.Build(), ek::Vec3(0.0f), look);
}

// The object, its stand, its icon ("BonusView") and its label place ("TextContainer") with the
// infinity mark and the (hidden) label.
template <class Bonus>
Bonus& BuildBonus(ek::Scene& scene, const char* name, const Color& color) {
    ek::GameObject& root = scene.CreateObject(name);
    model::AddModel(root, "Stand", BoxMesh({1.6f, 0.3f, 1.6f}, kStand), {0.0f, 0.15f, 0.0f});
    ek::GameObject& view = root.CreateChild("BonusView");
    view.SetLocalPosition({0.0f, 0.95f, 0.0f});
    model::AddModel(view, "Icon", BoxMesh(Vec3(kIconSize), color));
    ek::GameObject& container = root.CreateChild("TextContainer");
    container.SetLocalPosition({0.0f, 2.0f, 0.0f});
    ek::MeshRenderer& mark = AddInfiniteMark(container);
    ek::MeshRenderer& label =
        model::AddModel(container, "Text", BoxMesh({0.5f, 0.5f, 0.1f}, kMark));
    // The whole object takes the tap.
    ek::GameObject& body = root.CreateChild("Touch");
    body.SetTag(CCommonBonus::kTag);
    body.SetLocalPosition({0.0f, 1.1f, 0.0f});
    body.AddComponent<ek::BoxCollider>().SetSize({1.6f, 2.2f, 1.6f});
    root.AddComponent<BonusScript>().m_BonusView = &view;
    Bonus& bonus = root.AddComponent<Bonus>();
    bonus.textBonus = &label.gameObject();
    bonus.m_InfiniteIcon = &mark.gameObject();
    return bonus;
}

const Color kGlow{1.0f, 0.84f, 0.35f, 0.9f};
constexpr float kGlowReach = 60.0f;  // how far the glow reaches beyond the button, canvas units
const ek::Vec2 kInfinitySize{96.0f, 48.0f};  // canvas units

void BuildSublight(ek::GameObject& root) {
    ek::ui::ApplyLayout(root.AddComponent<ek::RectTransform>(), ek::ui::Layout::Fill());
    const ek::TexturePtr rays = patterns::Rays("sublight-rays", kGlow, 8);
    ek::Image& slow = ek::ui::CreateImage(root, "SublightSlow", ek::ui::Layout::Fill(), rays);
    ek::Image& fast = ek::ui::CreateImage(root, "SublightFast", ek::ui::Layout::Fill(), rays,
                                          Color(1.0f, 1.0f, 1.0f, 0.6f));
    SublightRotation& glow = root.AddComponent<SublightRotation>();
    glow.global_rt = &root;
    glow.sublight_slow_rt = &slow.gameObject();
    glow.sublight_fast_rt = &fast.gameObject();
    glow.sublight_fast_img = &fast;
}

// Drawn afresh at the button's size on screen, so it stays sharp at every window scale.
void BuildInfinity(ek::GameObject& root) {
    ek::ui::ApplyLayout(root.AddComponent<ek::RectTransform>(), ek::ui::Layout::Fill());
    ek::Image& mark =
        ek::ui::CreateImage(root, "Mark", ek::ui::Layout::Centered(kInfinitySize), nullptr);
    mark.SetRaycastTarget(false);
    mark.SetPreserveAspect(true);
    mark.gameObject().AddComponent<ek::SvgImage>().SetPicture(kInfinityPicture);
}

// The rescue button is a bonus button: its glow grows in behind it once the rescue can be
// tapped (on real time: the game over freezes the game).
void AddRescueGlow(GameOverPanel& gameover) {
    ek::GameObject* slot = gameover.buttonSeeAds.Get();
    ek::GameObject* button = slot ? slot->Find(GameOverPanel::kRescueButtonName) : nullptr;
    if (!button) return;
    ek::GameObject& place =
        ek::ui::CreateRect(*slot, "SublightPlacement", ek::ui::Layout::Fill(-kGlowReach))
            .gameObject();
    place.SetSiblingIndex(0);  // behind the button
    ButtonBonus& bonus = button->AddComponent<ButtonBonus>();
    bonus.sublightPlacement = &place;
    bonus.m_bSublightOnRealTime = true;
    const ek::Handle<ButtonBonus> handle(&bonus);
    gameover.m_OnRescueReady = [handle] {
        if (ButtonBonus* live = handle.Get()) live->ShowSublight();
    };
}

// The stands follow the storage as it takes its size for a level, and the window's shape, and
// the play camera frames them with the fields.
void PlaceBesideStorage(BonusStands& stands, GameManagerScript& session, CustomField& storage,
                        ek::GameObject& clear, ek::GameObject& pause) {
    stands.m_Storage = &storage;
    stands.m_Camera = session.m_MainCamera.Get();
    stands.m_ClearStand = &clear;
    stands.m_PauseStand = &pause;
    stands.PlaceNow();
    // The play camera's framed view shows them whole beside the fields.
    if (CameraRotate* camera = session.m_CameraRotateObject)
        camera->m_AlsoFramed = [handle = ek::Handle<BonusStands>(&stands)] {
            const BonusStands* live = handle.Get();
            return live ? live->FramedCorners() : std::vector<ek::Vec3>{};
        };
}

}  // namespace

void RegisterBonusButtonTemplates(ek::TemplateRegistry& templates) {
    templates.Register(ButtonBonus::kSublightTemplate, BuildSublight);
    templates.Register(ButtonBonus::kInfinityTemplate, BuildInfinity);
}

void BuildBonusObjects(ek::Scene& scene, GameManagerScript& session, MainCameraScript* flow,
                       CustomField& storage, PoolCargos& pool, BonusStands& stands) {
    CBonusClear& clear = BuildBonus<CBonusClear>(scene, "BonusClear", kClearColor);
    clear.m_gameManager = &session;
    clear.m_Storage = &storage;
    clear.m_PoolCargos = &pool;
    clear.m_Key = ek::Key::Num1;
    const ek::Handle<GameManagerScript> sessionHandle(&session);
    clear.m_OnStorageEmptied = [sessionHandle] {
        GameManagerScript* live = sessionHandle.Get();
        auto* arcade =
            live ? dynamic_cast<LevelManagerArcade*>(live->m_GlobalLevelManager) : nullptr;
        if (ILevel* driver = arcade ? arcade->Level() : nullptr)
            driver->AppendCargoWhenStorageIsEmpty();
    };
    CBonusPause& pause = BuildBonus<CBonusPause>(scene, "BonusPause", kPauseColor);
    pause.m_gameManager = &session;
    pause.m_Key = ek::Key::Num2;
    pause.textContainer = pause.gameObject().Find("TextContainer");
    PlaceBesideStorage(stands, session, storage, clear.gameObject(), pause.gameObject());
    // The camera keeps both labels turned to its heading from its first framing on.
    if (CameraRotate* camera = session.m_CameraRotateObject) {
        camera->m_BonusText1 = clear.gameObject().Find("TextContainer");
        camera->m_BonusText2 = pause.textContainer;
    }

    if (!flow) return;
    const ek::Handle<CBonusClear> clearHandle(&clear);
    if (GameOverPanel* gameover = flow->gameoverPanel.Get()) {
        gameover->m_PerformClearBonus = [clearHandle] {
            if (CBonusClear* live = clearHandle.Get()) live->PerformFactBonus();
        };
        AddRescueGlow(*gameover);
    }
    const ek::Handle<CBonusPause> pauseHandle(&pause);
    flow->m_StopPauseBonus = [pauseHandle] {
        if (CBonusPause* live = pauseHandle.Get(); live && CBonusPause::bStarted) live->Stop();
    };
}

}  // namespace keel
