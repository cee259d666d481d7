/*
 * Waits for a storage piece to get into trouble, then takes over the play screen and walks the
 * player through the two bonuses. After Init a routine polls the storage; Begin holds time and
 * touches, and from there ClickNext moves through the steps, called first by Begin and then by
 * dismissed dialogs. The two camera moves go through FlyTo, whose closing callback leads to new
 * spots and to taps counting again. m_Shot and m_SpotTargets keep the view in world terms, so it
 * can be rebuilt for a new window size. Finish gives back what Begin took and ends by destroying
 * the component.
 */
#include "tutorials/Tutorial2Bonuses.h"

#include <spdlog/spdlog.h>

#include <array>
#include <cmath>

#include "bonuses/CBonusClear.h"
#include "bonuses/CBonusPause.h"
#include "persistence/GameMoney.h"
#include "platform/app/Engine.h"
#include "platform/core/SettingsStore.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/Scheduler.h"
#include "platform/time/Time.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/ScreenTexture.h"
#include "playfield/CustomCargo.h"
#include "playfield/CustomField.h"
#include "run/ConfigSingleton.h"
#include "screens/ScreenStack.h"
#include "session/CameraRotate.h"
#include "session/GameManagerScript.h"
#include "session/PanelRotation.h"
#include "session/UserControlObject.h"
#include "tutorials/TutorialCameraRotate.h"
#include "tutorials/TutorialCameraZoom.h"
#include "tutorials/TutorialPanel.h"

namespace keel {
namespace {

using Step = Tutorial2Bonuses::StepsOfTutorial;

// In the order of the enum, which starts at 1: StepName takes 1 off the step to get the index
// here, so a new step needs its name at the same place.
constexpr std::array<const char*, 6> kStepNames{"Step1", "Step2", "Step3",
                                                "Step4", "Step5", "StepExit"};
// The camera comes no nearer than this to what it shows (scene units along its view).
constexpr float kStorageLeastDepth = 9.0f;
constexpr float kBonusesLeastDepth = 7.5f;
// A bonus object's reach round its foot: the stand, the icon and the mark above it.
constexpr float kBonusHalfWidth = 0.9f;
// With the half width this makes a box of 1.8 by 1.8 by 2.4 units standing on the bonus's
// position; BonusesShot frames its corners.
constexpr float kBonusHeight = 2.4f;

bool ProblemLook(CustomCargo::CubeLook look) {
    return look == CustomCargo::CubeLook::yellow || look == CustomCargo::CubeLook::red;
}

}  // namespace

// A value of 0 wraps round to the largest size_t when 1 is taken off, so the one upper bound check
// catches it too and gives "".
const char* Tutorial2Bonuses::StepName(StepsOfTutorial step) {
    const auto index = static_cast<size_t>(step) - 1;
    return index < kStepNames.size() ? kStepNames[index] : "";
}

std::string Tutorial2Bonuses::DialogPhrase(StepsOfTutorial step) {
    return std::string(kPhrasePrefix) + StepName(step);
}

// The corners are fractions of the window. At 1920 by 1080 the free part runs from 576 to 1824
// across and from 432 to about 907 up. A square window counts as wide.
ScreenFrame Tutorial2Bonuses::FreeFrame(ek::IVec2 screen) {
    // A wide window: right of the engine driver and above the dialog box. A tall one: above
    // both, where the whole width is free. The top keeps clear of the money and the caption.
    if (screen.x >= screen.y) return {{0.3f, 0.4f}, {0.95f, 0.84f}};
    return {{0.06f, 0.27f}, {0.94f, 0.84f}};
}

// Looked up on this component's own object at each call and may be null, so callers test it before
// reaching for the camera or the storage.
GameManagerScript* Tutorial2Bonuses::Session() const {
    return gameObject().GetComponent<GameManagerScript>();
}

void Tutorial2Bonuses::Init(int32_t) {
    ek::Scene& scene = gameObject().GetScene();
    // Hidden before the wait starts; EnterBonusesStep is what shows them again.
    for (ek::GameObject* bonus : BonusObjects()) bonus->SetActive(false);
    if (ek::GameObject* clear = scene.Find(kClearBonusName))
        m_BonusClear = clear->GetComponent<CBonusClear>();
    if (ek::GameObject* pause = scene.Find(kPauseBonusName))
        m_BonusPause = pause->GetComponent<CBonusPause>();
    if (ek::GameObject* input = scene.Find(UserControlObject::kObjectName))
        userControlObject = input->GetComponent<UserControlObject>();
    engine().scheduler().StartRoutine(*this, WaitForProblemPiece());
}

// With no delays in between, the looks come at about 2, 7 and 12 seconds of game time, so a piece
// that turns yellow at 3 is noticed at 7. The clear bonus doubles as the test of whether play is
// open to interruption: without that component the tour does not begin.
ek::Routine Tutorial2Bonuses::WaitForProblemPiece() {
    co_await ek::WaitForSeconds(kFirstLookSeconds);
    for (;;) {
        std::optional<RealCell> cell = CanRunTutorial();
        // Not while a screen, a fade or the ships' exchange holds play: the next look then.
        if (const CBonusClear* clear = m_BonusClear.Get(); cell && clear && clear->UseAllowed()) {
            // Kept for the storage step, which spots this very cube once the camera has arrived.
            realCell = *cell;
            Begin();
            co_return;
        }
        co_await ek::WaitForSeconds(kLookPeriodSeconds);
    }
}

std::optional<Tutorial2Bonuses::RealCell> Tutorial2Bonuses::CanRunTutorial() const {
    const GameManagerScript* session = Session();
    const CustomField* storage = session ? session->m_Storage.Get() : nullptr;
    if (!storage) return std::nullopt;
    for (CustomCargo* cargo : storage->m_listCargos) {
        // The two lists may differ in length, and a cube counts when it has both a view and a
        // look: 4 views and 3 looks leave cubes 0 to 2 to check.
        const size_t rendered =
            std::min(cargo->m_listViewParts.size(), cargo->m_listCubeLooks.size());
        for (size_t cube = 0; cube < rendered; ++cube)
            if (ProblemLook(cargo->m_listCubeLooks[cube])) return RealCell{cargo, cube};
    }
    return std::nullopt;
}

// EnterBonusesStep calls this while the bonuses are still hidden, so the lookup by name has to
// reach inactive objects. A bonus missing from the scene is left out, and the list may be empty.
std::vector<ek::GameObject*> Tutorial2Bonuses::BonusObjects() const {
    std::vector<ek::GameObject*> objects;
    for (const char* name : {kClearBonusName, kPauseBonusName})
        if (ek::GameObject* bonus = gameObject().GetScene().Find(name)) objects.push_back(bonus);
    return objects;
}

// The child whose position the spots mark, as the bonus object's own position is its foot on the
// ground. Null when the bonus or the child is missing.
ek::GameObject* Tutorial2Bonuses::BonusView(const char* name) const {
    ek::GameObject* bonus = gameObject().GetScene().Find(name);
    return bonus ? bonus->Find("BonusView") : nullptr;
}

TutorialPanel* Tutorial2Bonuses::FindOrCreatePanel() {
    ek::GameObject* canvas = gameObject().GetScene().Find("Canvas");
    if (!canvas) return nullptr;
    if (ek::GameObject* existing = canvas->Find(TutorialPanel::kObjectName))
        if (auto* panel = existing->GetComponent<TutorialPanel>()) return panel;
    return &TutorialPanel::Create(*canvas);
}

// The session and the panel are checked before anything is held, so a failed start leaves time,
// touches and the rotation panel as they were.
void Tutorial2Bonuses::Begin() {
    GameManagerScript* session = Session();
    tutorialPanel = FindOrCreatePanel();
    if (!session || !tutorialPanel) {
        spdlog::error("The bonus tutorial has no play screen to show its dialogs on");
        return;
    }
    // Has to be set before the ClickNext below, which returns at once while the tour is not
    // running.
    m_bRunning = true;
    if (PanelRotation* rotation = session->m_PanelRotation.Get()) {
        // Remembers whether the panel was on show, so that Finish brings it back only if it was
        // hidden here.
        bShowPanelRotation = rotation->IsShown();
        if (bShowPanelRotation) rotation->Show(false);
    }
    // Game time stands still from here until Finish releases the hold, which is why the tour's
    // flights and reveal are set to run unscaled.
    m_Freeze = engine().time().Hold(*this);
    if (UserControlObject* touches = userControlObject.Get()) touches->SetOutsideBlock(true);
    ClickNext();
}

// Enters the step in curStep, then moves curStep on to the one after it. On the first call
// m_ShownStep becomes Step1 and curStep ends as Step2, so while a dialog is up curStep already
// names what the next tap brings.
void Tutorial2Bonuses::ClickNext() {
    if (clickPrevent || !m_bRunning) return;
    // Set before the switch because the steps show their dialogs from inside it, and a dialog
    // takes its phrase from this field.
    m_ShownStep = curStep;
    switch (curStep) {
        case Step::Step1:
            EnterStorageStep();
            break;
        case Step::Step2:
            EnterBonusesStep();
            break;
        case Step::Step3:
            // If the view is missing, the spots of the step before stay and the dialog still comes
            // up, so the tour can go on.
            if (ek::GameObject* view = BonusView(kClearBonusName)) SpotOn({view->Position()});
            ShowStepDialog();
            break;
        case Step::Step4:
            if (ek::GameObject* view = BonusView(kPauseBonusName)) SpotOn({view->Position()});
            ShowStepDialog();
            break;
        case Step::Step5:
            SpotOn({});
            ShowCameraHints(true);
            ShowStepDialog();
            break;
        case Step::StepExit:
            Finish();
            // Leaves without touching curStep: Finish has just asked for this component to be
            // destroyed, and there is no step after StepExit.
            return;
    }
    curStep = static_cast<Step>(static_cast<uint8_t>(curStep) + 1);
}

void Tutorial2Bonuses::EnterStorageStep() {
    ek::SettingsStore& settings = engine().settings();
    // Written and saved on entering the first step and not in Finish, so a game closed halfway
    // through has already recorded the tour as shown.
    settings.SetInt(GameManagerScript::kBonusTutorialShownKey, 1);
    settings.Save();
    // Set before the flight starts, as FlyTo runs its callback at once when there is no camera,
    // and that callback clears the flag.
    clickPrevent = true;
    // Nothing is shown over play during this flight: the tutorial covers it itself.
    ScreenStack::Of(gameObject().GetScene()).Open(*this, {}, [] {});
    FlyTo(StorageShot(), kFlightToStorageSeconds, [this] {
        // Pairs with the Open above, under the same owner; it has to run on arrival or the stack
        // would go on holding this entry.
        ScreenStack::Of(gameObject().GetScene()).Close(*this);
        std::vector<ek::Vec3> targets;
        // The piece was found before the flight, so its handle and the cube's index are checked
        // again. If either no longer holds, the dialog is shown without a spot.
        if (CustomCargo* cargo = realCell ? realCell->cargo.Get() : nullptr) {
            const std::vector<ek::Vec3> cubes = cargo->CubeWorldCentres();
            if (realCell->cube < cubes.size()) targets.push_back(cubes[realCell->cube]);
        }
        SpotOn(targets);
        clickPrevent = false;
        ShowStepDialog();
    });
}

void Tutorial2Bonuses::EnterBonusesStep() {
    clickPrevent = true;
    // The mask stays off through the flight and the growing, and returns together with the new
    // spots in the reveal below.
    SetMaskShown(false);
    SpotOn({});
    for (ek::GameObject* bonus : BonusObjects()) {
        // Scaled to nothing before being switched on, so that the bonuses do not appear at full
        // size ahead of their growing.
        bonus->SetLocalScale(ek::Vec3(0.0f));
        bonus->SetActive(true);
        // The marks above the bonuses face the camera's coming turn.
        if (ek::GameObject* label = bonus->Find("TextContainer"))
            label->SetEulerAngles({0.0f, kBonusesTurn.y, 0.0f});
    }
    GrantBonuses();
    // Shown before the flight, unlike in the storage step, so the player can read on the way. Taps
    // start to count after 2 s of flight, 1 s of growing and 1 s of settling, 4 s in all.
    ShowStepDialog();
    FlyTo(BonusesShot(), kFlightToBonusesSeconds, [this] {
        ek::TweenManager& tweens = engine().tweens();
        ek::Sequence& reveal = tweens.CreateSequence(*this);
        for (ek::GameObject* bonus : BonusObjects())
            reveal.Join(ek::DOScale(tweens, *bonus, 1.0f, kGrowSeconds));
        // The views are children of the growing objects, so where they stand depends on the scale;
        // their positions are read here, once the growing is over.
        reveal.AppendCallback([this] {
            std::vector<ek::Vec3> targets;
            for (const char* name : {kPauseBonusName, kClearBonusName})
                if (ek::GameObject* view = BonusView(name)) targets.push_back(view->Position());
            SpotOn(targets);
            SetMaskShown(true);
        });
        reveal.AppendInterval(kSettleSeconds);
        reveal.AppendCallback([this] { clickPrevent = false; });
        reveal.SetUnscaled();
    });
}

// Sets the stock to the configured amounts and does not add to it: a par18 of {0, 3, 20} leaves
// bonusCountCleanUp at 3 and bonusSecondsPause at 20, whatever they were. Entry 0 is not used
// here.
void Tutorial2Bonuses::GrantBonuses() {
    const std::vector<int32_t>& grant = ConfigSingleton::GetInstance().par18;
    GameMoney& money = GameMoney::GetInstance();
    if (grant.size() > 2) {
        money.bonusCountCleanUp = grant[1];
        money.bonusSecondsPause = grant[2];
        GameMoney::SaveFile();
    } else {
        spdlog::error("The bonus grant par18 has {} values; the bonuses keep their stock",
                      grant.size());
    }
    // Done after the amounts are set, and also when the grant was skipped, so the counters are
    // refreshed before the bonuses grow into view.
    if (CBonusClear* clear = m_BonusClear.Get()) clear->UpdateView();
    if (CBonusPause* pause = m_BonusPause.Get()) pause->UpdateView();
}

void Tutorial2Bonuses::Finish() {
    // Cleared first, so that LateUpdate no longer moves the camera and a further ClickNext does
    // nothing.
    m_bRunning = false;
    GameManagerScript* session = Session();
    if (PanelRotation* rotation = session ? session->m_PanelRotation.Get() : nullptr;
        rotation && bShowPanelRotation) {
        rotation->Show(true);
        session->AlignPanelRotation();
    }
    if (UserControlObject* touches = userControlObject.Get()) touches->SetOutsideBlock(false);
    ShowCameraHints(false);
    SpotOn({});
    m_Freeze.Release();
    // The camera stays where the tutorial left it; its pans are bounded from there.
    if (CameraRotate* camera = session ? session->m_CameraRotateObject : nullptr)
        camera->CalcBordersAfterRotateFinish();
    // Kept as the last step, since everything above still works through this component's members.
    ek::DestroyComponent(*this);
}

// Uses m_ShownStep and not curStep, which has moved on by the time a dialog is shown again.
// Without a panel nothing is shown.
void Tutorial2Bonuses::ShowStepDialog() {
    TutorialPanel* panel = tutorialPanel.Get();
    if (!panel) return;
    panel->ShowDialog(DialogPhrase(m_ShownStep), [this] { OnDialogDismissed(); });
}

void Tutorial2Bonuses::OnDialogDismissed() {
    // A tap while the camera flies: the dialog stays as it is.
    if (clickPrevent) return ShowStepDialog();
    ClickNext();
}

void Tutorial2Bonuses::ShowCameraHints(bool shown) {
    TutorialPanel* panel = tutorialPanel.Get();
    if (!panel) return;
    const std::array<TutorialCameraHint*, 2> hints{&panel->CameraZoom(), &panel->CameraRotate()};
    for (TutorialCameraHint* hint : hints) {
        if (shown)
            hint->StartAnimation();
        else
            hint->StopAnimation();
    }
}

// Switches the mask's whole object and leaves m_SpotTargets alone, so the spots and the mask can
// be handled apart.
void Tutorial2Bonuses::SetMaskShown(bool shown) {
    TutorialPanel* panel = tutorialPanel.Get();
    if (ek::ScreenTexture* mask = panel ? panel->tutorialMask.Get() : nullptr)
        mask->gameObject().SetActive(shown);
}

// ---- the camera ----

Tutorial2Bonuses::Shot Tutorial2Bonuses::StorageShot() const {
    // The turn and the least depth are fixed; the points, still empty, are what the camera has to
    // fit in.
    Shot shot{kStorageTurn, {}, kStorageLeastDepth};
    const GameManagerScript* session = Session();
    const CustomField* storage = session ? session->m_Storage.Get() : nullptr;
    const ek::GameObject* plane = storage ? storage->m_CargoPlane.Get() : nullptr;
    if (!plane) return shot;
    // The storage's floor and the top of its piles; cubes sit on the cells' centres.
    const float width = static_cast<float>(storage->m_GridSize.x);
    const float depth = static_cast<float>(storage->m_GridSize.z);
    // An empty storage counts as one cube high, so the box keeps some height. With cells centred
    // on whole numbers, a width of 6 runs from -0.5 to 5.5.
    const float top = static_cast<float>(std::max(storage->m_iCurrentHeight, 1));
    for (float y : {0.0f, top})
        for (float x : {-0.5f, width - 0.5f})
            for (float z : {-0.5f, depth - 0.5f})
                shot.points.push_back(plane->TransformPoint({x, y, z}));
    return shot;
}

// Gives eight corners for each bonus found, 16 for both. They come from the foot's position and
// fixed sizes, so the shot is right even while the bonuses are scaled to zero.
Tutorial2Bonuses::Shot Tutorial2Bonuses::BonusesShot() const {
    Shot shot{kBonusesTurn, {}, kBonusesLeastDepth};
    for (ek::GameObject* bonus : BonusObjects()) {
        const ek::Vec3 foot = bonus->Position();
        for (float x : {-kBonusHalfWidth, kBonusHalfWidth})
            for (float z : {-kBonusHalfWidth, kBonusHalfWidth})
                for (float y : {0.0f, kBonusHeight})
                    shot.points.push_back(foot + ek::Vec3(x, y, z));
    }
    return shot;
}

// Turns a shot into a camera position and rotation for the present window; the rotation comes
// straight from the shot, and the position is worked out from it.
CameraShot Tutorial2Bonuses::Framed(const Shot& shot) const {
    const GameManagerScript* session = Session();
    const ek::Camera* camera = session ? session->m_MainCamera.Get() : nullptr;
    if (!camera) return {};
    CameraShot framed;
    framed.rotation = ek::QuatFromEulerDegrees(shot.turn);
    // Half of what the camera sees at a distance of one unit. A 60 degree field of view gives
    // about 0.577 up, and at 16:9 about 1.026 across.
    const float halfHeight = std::tan(camera->FieldOfView() * ek::kDegToRad * 0.5f);
    const ek::Vec2 halfExtents{halfHeight * camera->Aspect(), halfHeight};
    framed.position = FramePoints(framed.rotation, shot.points, halfExtents,
                                  FreeFrame(camera->ViewportSize()), shot.leastDepth);
    return framed;
}

// The shot is stored even when there is no camera; `then` runs straight away in that case, before
// this returns, so a caller must set its state before the call.
void Tutorial2Bonuses::FlyTo(Shot shot, float seconds, std::function<void()> then) {
    GameManagerScript* session = Session();
    ek::Camera* camera = session ? session->m_MainCamera.Get() : nullptr;
    m_Shot = std::move(shot);
    if (!camera) {
        then();
        return;
    }
    m_FramedScreen = camera->ViewportSize();
    // Covers the flight alone, while clickPrevent also lasts through the reveal: a resize during
    // the growing is therefore handled by LateUpdate.
    m_bCameraFlying = true;
    const CameraShot framed = Framed(*m_Shot);
    ek::TweenManager& tweens = engine().tweens();
    ek::GameObject& object = camera->gameObject();
    // Ends tweens already at work on the camera's object, which would otherwise pull against the
    // two added below.
    tweens.Kill(object);
    ek::Sequence& flight = tweens.CreateSequence(*this);
    flight.Append(ek::DOMove(tweens, object, framed.position, seconds));
    flight.Join(ek::DORotateQuaternion(tweens, object, framed.rotation, seconds));
    flight.AppendCallback([this, then = std::move(then)] {
        m_bCameraFlying = false;
        // A window resized during the flight gets the shot framed for its new shape.
        FrameForWindow();
        then();
    });
    flight.SetUnscaled();
}

// Does nothing while the window has the size last framed, so it is cheap to call every frame. On a
// change the camera jumps to the new place without a tween, and the spots, drawn in screen
// coordinates, have to be drawn again.
void Tutorial2Bonuses::FrameForWindow() {
    GameManagerScript* session = Session();
    ek::Camera* camera = session ? session->m_MainCamera.Get() : nullptr;
    if (!camera || !m_Shot || camera->ViewportSize() == m_FramedScreen) return;
    m_FramedScreen = camera->ViewportSize();
    const CameraShot framed = Framed(*m_Shot);
    camera->gameObject().SetPosition(framed.position);
    camera->gameObject().SetRotation(framed.rotation);
    RedrawSpots();
}

void Tutorial2Bonuses::SpotOn(std::vector<ek::Vec3> targets) {
    m_SpotTargets = std::move(targets);
    RedrawSpots();
}

// Old circles go even when there is no camera to place new ones.
void Tutorial2Bonuses::RedrawSpots() {
    TutorialPanel* panel = tutorialPanel.Get();
    const GameManagerScript* session = Session();
    const ek::Camera* camera = session ? session->m_MainCamera.Get() : nullptr;
    if (!panel) return;
    panel->ClearAllCircles();
    if (!camera) return;
    for (const ek::Vec3& target : m_SpotTargets) {
        const ek::Vec3 screen = camera->WorldToScreenPoint(target);
        // A depth of zero or less means the target is not in front of the camera, where its screen
        // position would be meaningless.
        if (screen.z > 0.0f)
            panel->DrawCircle({screen.x, screen.y}, SpotlightMask::SpotKind::Single);
    }
}

void Tutorial2Bonuses::LateUpdate() {
    // The window changed shape (after the play camera framed the play for it): the shot is
    // framed for the new shape and the spots follow their targets.
    if (m_bRunning && !m_bCameraFlying) FrameForWindow();
}

}  // namespace keel
