/*
 * Builds the title scene in one pass: a camera with sky, a light, a sea with a quay and a ship
 * made of boxes, then a canvas with three localized texts. BuildTitleScene calls BuildWorld first,
 * because the ship it hands back is needed at the end by TitleAnimator, which also takes the
 * prompt's graphic. Nothing moves during the build; the endless tweens begin when the animator's
 * Start runs.
 */
#include "scenes/TitleScene.h"

#include <vector>

#include "platform/app/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkyAndSea.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/UIBuilders.h"
#include "platform/ui/UITweens.h"
#include "quest/ScreenFader.h"
#include "scenes/ModelKit.h"
#include "scenes/PortModels.h"

namespace keel {

namespace {

using ek::Color;
using ek::IVec3;
using ek::Vec3;

ek::Material Colored(Color color) {
    ek::Material material;
    material.color = color;
    return material;
}

// Rocks the ship gently and makes the start prompt breathe.
class TitleAnimator : public ek::Component {
  public:
    // Both targets are kept as handles, so Start can skip one that has gone by the time it runs.
    TitleAnimator(ek::GameObject& ship, ek::Graphic& prompt) : ship_(&ship), prompt_(&prompt) {}

    void Start() override {
        ek::TweenManager& tweens = engine().tweens();
        if (ek::GameObject* ship = ship_.Get()) {
            // The target is relative to the height the ship was built at, so it swings between y 0
            // and 0.12. One way takes 2.6 s here and 3.4 s for the roll; the full cycles of 5.2 s
            // and 6.8 s line up again only after 88.4 s, which keeps the motion from looking
            // mechanical.
            ek::DOLocalMoveY(tweens, *ship, ship->LocalPosition().y + 0.12f, 2.6f)
                .SetEase(ek::Ease::InOutSine)
                .SetLoops(-1, ek::LoopType::Yoyo);
            // The roll tween starts from the current angle, so the ship is first tilted to -1.5
            // degrees. Without this it would swing between 0 and 1.5 and lean to one side.
            ship->SetLocalEulerAngles({0.0f, 0.0f, -1.5f});
            ek::DOLocalRotate(tweens, *ship, Vec3(0.0f, 0.0f, 1.5f), 3.4f)
                .SetEase(ek::Ease::InOutSine)
                .SetLoops(-1, ek::LoopType::Yoyo);
        }
        if (ek::Graphic* prompt = prompt_.Get()) {
            // Unscaled time keeps the prompt pulsing even when game time is slowed or stopped; the
            // ship's tweens follow scaled time.
            ek::DOFade(tweens, *prompt, 0.35f, 1.2f)
                .SetEase(ek::Ease::InOutSine)
                .SetLoops(-1, ek::LoopType::Yoyo)
                .SetUnscaled();
        }
    }

  private:
    ek::Handle<ek::GameObject> ship_;
    ek::Handle<ek::Graphic> prompt_;
};

void BuildWorld(ek::Scene& scene, ek::GameObject*& shipOut) {
    ek::GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.SetLocalPosition({-3.0f, 6.0f, -15.0f});
    cameraObject.SetLocalEulerAngles({14.0f, 12.0f, 0.0f});
    ek::Camera& camera = cameraObject.AddComponent<ek::Camera>();
    camera.SetFieldOfView(50.0f);
    camera.SetClearColor({0.62f, 0.78f, 0.9f, 1.0f});
    BuildSky(cameraObject);

    ek::GameObject& sun = scene.CreateObject("Sun");
    sun.SetLocalEulerAngles({48.0f, 35.0f, 0.0f});
    sun.AddComponent<ek::Light>();

    ek::GameObject& world = scene.CreateObject("World");
    // Must stay a reference: with a copy, the two colours set below would never reach the sea
    // component.
    ek::SeaView& sea = world.CreateChild("Sea").AddComponent<ek::Sea>().look;
    sea.deep = {0.10f, 0.37f, 0.52f, 1.0f};
    sea.light = {0.17f, 0.49f, 0.63f, 1.0f};
    model::AddModel(world, "Quay", ek::MeshFactory::Box({7.0f, 1.4f, 16.0f}), {-7.0f, 0.3f, 3.0f},
                    Colored({0.62f, 0.6f, 0.56f, 1.0f}));

    // Hull, deck, bridge and cargo are all children of this object, so the animator moves the
    // whole ship by moving it alone. Their positions are relative to it.
    ek::GameObject& ship = world.CreateChild("Ship");
    ship.SetLocalPosition({2.0f, 0.0f, 2.0f});
    // The heights stack without gaps: the hull's top is 0.2 + 0.8 = 1.0, where the deck starts;
    // the deck's top is 1.05 + 0.05 = 1.1, where the bridge starts (1.9 - 0.8). Changing one
    // height means moving everything above it.
    model::AddModel(ship, "Hull", ek::MeshFactory::Box({5.0f, 1.6f, 10.0f}), {0.0f, 0.2f, 0.0f},
                    Colored({0.72f, 0.18f, 0.16f, 1.0f}));
    model::AddModel(ship, "Deck", ek::MeshFactory::Box({4.6f, 0.1f, 9.6f}), {0.0f, 1.05f, 0.0f},
                    Colored({0.55f, 0.42f, 0.3f, 1.0f}));
    model::AddModel(ship, "Bridge", ek::MeshFactory::Box({3.0f, 1.6f, 1.6f}), {0.0f, 1.9f, 4.0f},
                    Colored({0.93f, 0.93f, 0.9f, 1.0f}));

    // Cells are whole-number offsets from position, which places cell {0, 0, 0}.
    struct Piece {
        std::vector<IVec3> cells;
        Vec3 position;
        Color color;
    };
    // A y of 1.6 puts a cell's centre half a unit above the deck's top at 1.1; 2.6 is the next
    // layer. The fourth piece lies there at z -0.5, with its ends at x -1.5 and 0.5 resting on
    // cells of the first and second pieces.
    const std::vector<Piece> pieces = {
        {{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
         {-1.5f, 1.6f, -1.5f},
         {0.96f, 0.6f, 0.13f, 1}},
        {{{0, 0, 0}, {0, 0, 1}, {0, 0, 2}}, {0.5f, 1.6f, -1.5f}, {0.98f, 0.84f, 0.22f, 1}},
        {{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}}, {-1.5f, 1.6f, 1.5f}, {0.3f, 0.7f, 0.42f, 1}},
        {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {1, 1, 0}},
         {-1.5f, 2.6f, -0.5f},
         {0.55f, 0.4f, 0.8f, 1}},
        {{{0, 0, 0}, {0, 1, 0}}, {1.5f, 1.6f, 2.5f}, {0.25f, 0.55f, 0.85f, 1}},
    };
    // The colour goes into the merged mesh, so no material is passed here, unlike for the boxes.
    for (const Piece& piece : pieces)
        model::AddModel(ship, "Cargo", ek::MeshFactory::MergeCubes(piece.cells, piece.color),
                        piece.position);
    shipOut = &ship;
}

}  // namespace

void BuildTitleScene(ek::Scene& scene) {
    ek::GameObject* ship = nullptr;
    BuildWorld(scene, ship);

    ek::Canvas& canvas = ek::ui::CreateCanvas(scene, "Canvas");
    ek::GameObject& root = canvas.gameObject();
    ek::ui::TextStyle title;
    title.fontSize = 150.0f;
    title.bold = true;
    title.color = {1.0f, 1.0f, 1.0f, 1.0f};
    ek::ui::CreateLocalizedText(
        root, "Title", ek::ui::Layout::At(ek::ui::kTop, {0, -90}, {1600, 200}), "GameTitle", title);
    ek::ui::TextStyle tagline;
    tagline.fontSize = 52.0f;
    tagline.color = {0.1f, 0.2f, 0.32f, 1.0f};
    ek::ui::CreateLocalizedText(root, "Tagline",
                                ek::ui::Layout::At(ek::ui::kTop, {0, -280}, {1600, 90}),
                                "TitleTagline", tagline);
    ek::ui::TextStyle promptStyle;
    promptStyle.fontSize = 44.0f;
    ek::LocalizedText& prompt = ek::ui::CreateLocalizedText(
        root, "Prompt", ek::ui::Layout::At(ek::ui::kBottom, {0, 70}, {1400, 80}), "PressToStart",
        promptStyle);

    ek::GameObject& director = scene.CreateObject("Director");
    // Both dereferences are unchecked: BuildWorld has to set the ship on every path, and the
    // prompt's object has to carry a Graphic.
    director.AddComponent<TitleAnimator>(*ship, *prompt.gameObject().GetComponent<ek::Graphic>());
    ScreenFader::AddTo(scene);
}

}  // namespace keel
