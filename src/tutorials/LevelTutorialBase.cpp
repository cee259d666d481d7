/*
 * Drives the steps that the guided levels share. Init subscribes to the game's cargo and stage
 * events and calls Start, which builds the tutorial panel and schedules the first OnStartStep; the
 * derived class picks the step's twin and EnterTwinStep plays it. Dialog steps go on through
 * ClickNext. Action steps install four hooks (select, rotate, moved, put) that change hints and
 * buttons as the piece is handled, and the put hook calls Advance once the piece lies on its
 * target cell. The on-screen helpers do nothing while there is no panel.
 */
#include "tutorials/LevelTutorialBase.h"

#include <spdlog/spdlog.h>

#include "levels/MainCameraScript.h"
#include "persistence/GameMoney.h"
#include "platform/app/Engine.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/Scheduler.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "playfield/CustomCargo.h"
#include "playfield/CustomField.h"
#include "session/GameManagerScript.h"
#include "session/PanelRotation.h"
#include "tutorials/ShadowGreenTutorial.h"
#include "tutorials/TutorialCameraRotate.h"
#include "tutorials/TutorialCameraZoom.h"
#include "tutorials/TutorialPanel.h"
#include "tutorials/tutorialPanelStepSelectCargo.h"
#include "tutorials/tutorialPanelStepSelectCargoSecond.h"

namespace keel {
namespace {

using Flags = FlagsButtons;

constexpr const char* kStepTimer = "OnStartStep";
constexpr const char* kTiltIndicators = "Canvas/ManagerShipIcon";

// Height is left out on purpose of the comparison: a piece still hanging at (1, 5, 2) counts as
// being at cell (1, 0, 2), which lets the moved hooks use this before it is laid down.
bool AtCell(const CustomCargo& cargo, const ek::IVec3& cell) {
    return cargo.m_currentPos.x == cell.x && cargo.m_currentPos.z == cell.z;
}

// 180 degrees about the vertical axis: (x, y, z) -> (-x, y, -z).
ek::Mat4 HalfTurnVertical() {
    // Starts from the identity, so only the two flipped axes need setting: (1, 0, 2) becomes (-1,
    // 0, -2).
    ek::Mat4 m(1.0f);
    m[0][0] = -1.0f;
    m[2][2] = -1.0f;
    return m;
}

// A quarter turn about z: (x, y, z) -> (-y, x, z).
ek::Mat4 QuarterTurnZ() {
    // Matrices are indexed column first, so m[1][0] is what y adds to the new x. The point (1, 0,
    // 0) becomes (0, 1, 0), and (0, 1, 0) becomes (-1, 0, 0).
    ek::Mat4 m(0.0f);
    m[1][0] = -1.0f;
    m[0][1] = 1.0f;
    m[2][2] = 1.0f;
    m[3][3] = 1.0f;
    return m;
}

// -90 degrees about z, then 180 about the vertical: (x, y, z) -> (-y, -x, -z).
ek::Mat4 StandThenHalfTurn() {
    // Built from zero, so the last diagonal entry has to be set as well. The point (1, 2, 3)
    // becomes (-2, -1, -3).
    ek::Mat4 m(0.0f);
    m[1][0] = -1.0f;
    m[0][1] = -1.0f;
    m[2][2] = -1.0f;
    m[3][3] = 1.0f;
    return m;
}

int PanelNumber(LevelTutorialBase::HintPanel panel) {
    // ShowHintPanel takes these numbers; HideHints passes 0 for neither panel.
    return panel == LevelTutorialBase::HintPanel::first ? 1 : 2;
}

// The demonstration of a state of hint panel 1 (1 to 5).
void StepOfFirst(tutorialPanelStepSelectCargo& panel, int32_t state, const std::string& phrase) {
    // EnterSecondCargo compares the panel's m_CurState with 4, so the numbers used here and there
    // have to agree. A number outside 1 to 4 plays StepFive.
    switch (state) {
        case 1:
            return panel.StepOne(phrase);
        case 2:
            return panel.StepTwo(phrase);
        case 3:
            return panel.StepThree(phrase);
        case 4:
            return panel.StepFour(phrase);
        default:
            return panel.StepFive(phrase);
    }
}

// The demonstration of a state of hint panel 2 (1 to 4).
void StepOfSecond(tutorialPanelStepSelectCargoSecond& panel, int32_t state,
                  const std::string& phrase) {
    switch (state) {
        case 1:
            return panel.StepOne(phrase);
        case 2:
            return panel.StepTwo(phrase);
        case 3:
            return panel.StepThree(phrase);
        default:
            return panel.StepFour(phrase);
    }
}

}  // namespace

LevelTutorialBase::~LevelTutorialBase() {
    // The step timer is registered on the panel but its callback captures this object, so a
    // pending one has to be cancelled before the object goes.
    if (TutorialPanel* panel = tutorialPanel.Get())
        panel->engine().scheduler().CancelInvoke(*panel);
}

std::map<std::string, int32_t> LevelTutorialBase::GetPrePoolInfo() {
    return {{"objects/obj1", 2}};
}

// The order is fixed, storage first and ship last, and callers rely on it. The storage holds one
// unturned piece and the ship none, so applying these records again describes one new piece.
std::vector<OneFieldInfo> LevelTutorialBase::FieldRecords(const ek::IVec3& shipSize) {
    OneFieldInfo storage;
    storage.m_ID = kStorageFieldId;
    storage.fieldSize = {3, 7, 3};
    storage.m_iMaxCapacity = 0;
    storage.listOfCargos.emplace_back("objects/obj1", ek::IVec3{0, 0, 1}, ek::Mat4(1.0f), "",
                                      kTemplateValue, kTemplateProtection, kTemplateValue);
    OneFieldInfo ship;
    ship.m_ID = kShipFieldId;
    ship.m_iMaxCapacity = 0;
    ship.fieldSize = shipSize;
    return {storage, ship};
}

void LevelTutorialBase::Init(GameManagerScript& gameManager) {
    m_gameManager = &gameManager;
    m_gameManager->m_bTutorialLevel = true;
    // The default for each stage start: the storage piece stays locked until an action step
    // unlocks it.
    SetStageStart([this] { LockStoragePiece(true); });
    m_Subscriptions.push_back(gameManager.m_OnStageStartEvent.Subscribe([this] {
        // A copy: the callback may set the next one, which must not free it while it runs.
        if (const std::function<void()> callback = m_StageStart) callback();
    }));
    // Takes the handler member by reference, so one subscription serves every step: SetHooks swaps
    // the member's content and the next event reaches the new hook. An empty hook is skipped,
    // which is how nullptr means "ignore this event".
    const auto forward = [](CargoHandler& handler) {
        return [&handler](CustomCargo& cargo) {
            // A copy, as for the stage start: a handler that ends its step replaces itself.
            if (const CargoHandler running = handler) running(cargo);
        };
    };
    m_Subscriptions.push_back(
        gameManager.m_OnSelectCargoExternalEvent.Subscribe(forward(m_Select)));
    m_Subscriptions.push_back(
        gameManager.m_OnCargoRotateExternalEvent.Subscribe(forward(m_Rotate)));
    m_Subscriptions.push_back(gameManager.m_OnCargoMovedExternalEvent.Subscribe(forward(m_Moved)));
    m_Subscriptions.push_back(gameManager.m_OnPutCargoExternalEvent.Subscribe(forward(m_Put)));
    // Comes last, with the subscriptions and the default callback already in place. It calls
    // virtual methods of the derived tutorial, so Init must not be called from a constructor of
    // this class.
    Start();
}

void LevelTutorialBase::ConfigStorageAccordingStage(CustomField& storage, bool) {
    const ek::IVec3 size{3, 7, 3};
    // The size repeats the one in FieldRecords and has to change with it. With a width of 3, both
    // the offset passed here and the drawn position below are -3.
    storage.Init2(size, -size.x, 0, -1, 0);
    // Drawn where its cells are: left of the quay's edge, clear of the ship.
    ek::GameObject& root = storage.gameObject();
    root.SetLocalPosition({static_cast<float>(-size.x), root.LocalPosition().y, 0.0f});
}

void LevelTutorialBase::Start() {
    ek::Scene& scene = m_gameManager->gameObject().GetScene();
    if (ek::GameObject* caption = scene.Find("Canvas/PanelLevel/TextLevel")) {
        auto* text = caption->GetComponent<ek::LocalizedText>();
        (text ? *text : caption->AddComponent<ek::LocalizedText>()).SetPhrase(kCaptionPhrase);
    }
    if (ek::GameObject* toHangar = scene.Find("Canvas/ButtonToHangar")) toHangar->SetActive(false);
    // Passed as soon as it starts: a player who leaves it is not sent into it again.
    MarkStarted();
    GameMoney::SaveFile();
    ek::GameObject* canvas = scene.Find("Canvas");
    // Without a canvas tutorialPanel stays empty, so no step is ever scheduled, although the
    // tutorial has been marked as started and saved by then.
    if (!canvas) {
        spdlog::error("The tutorial has no canvas to show its dialogs on");
        return;
    }
    tutorialPanel = &TutorialPanel::Create(*canvas);
    ScheduleStep(kFirstStepDelay);
}

// ---- steps ----

void LevelTutorialBase::ScheduleStep(float delay) {
    TutorialPanel* panel = tutorialPanel.Get();
    if (!panel) return;
    panel->engine().scheduler().Invoke(*panel, kStepTimer, delay, [this] { OnStartStep(); });
}

void LevelTutorialBase::ShowDialog() {
    // Tells ClickNext to enter the following step itself. It is set again by each dialog, since
    // ClickNext clears it.
    immideatelyRunOnStartStep = true;
    HideHints();
    HintLine("");
    if (TutorialPanel* panel = tutorialPanel.Get())
        panel->ShowDialog(PhrasePrefix() + std::string(StepName(StepNumber())),
                          [this] { ClickNext(); });
}

void LevelTutorialBase::ClickNext() {
    const uint8_t step = StepNumber();
    // After the last step the number still goes up by one. In the arcade tutorial 19 becomes 20,
    // for which OnStartStep finds no twin and does nothing.
    if (step == LastStep()) Finish();
    SetStepNumber(static_cast<uint8_t>(step + 1));
    if (!immideatelyRunOnStartStep) return;
    // Cleared before OnStartStep, not after: when the next step is a dialog too, its ShowDialog
    // sets the flag again, and clearing it afterwards would leave that dialog unable to lead on.
    immideatelyRunOnStartStep = false;
    OnStartStep();
}

void LevelTutorialBase::Advance(uint8_t next, bool atOnce) {
    // The finished step's hooks go first, so that no cargo event during the delay can run them
    // again. This is called from inside a put hook, which goes on running as a copy.
    SetHooks(nullptr, nullptr, nullptr, nullptr);
    SetStepNumber(next);
    if (atOnce)
        OnStartStep();
    else
        ScheduleStep(kFinishDelay);
}

void LevelTutorialBase::FinishIntoNextLevel(const char* phrase,
                                            const std::function<void()>& chooseNext) {
    ILevelFlow* flow = m_gameManager->m_MainCameraScript;
    if (auto* controller = dynamic_cast<MainCameraScript*>(flow)) {
        // The next-level screen opens while the tutorial is still the level in play, so the
        // saved level of the mode it leads into is kept.
        controller->ToNextLevel(false, phrase);
        chooseNext();
        return;
    }
    // Any other flow gets the choice before the request for the next level. With no flow at all
    // only the choice is made.
    chooseNext();
    if (flow) flow->ToNextLevelAfterTimeout(0.0f, false, phrase);
}

void LevelTutorialBase::EnterTwinStep(TwinStep step) {
    // Only the action steps need this, because their hooks pass it to Advance later; for dialogs
    // ClickNext works out the next number itself. Counting from the current step lets tutorials
    // with different numbering share these twins.
    const auto next = static_cast<uint8_t>(StepNumber() + 1);
    switch (step) {
        case TwinStep::dialog:
            ShowDialog();
            break;
        case TwinStep::cameraDialog:
            ShowCameraHints(true);
            ShowDialog();
            break;
        case TwinStep::pieceDialog:
            ShowCameraHints(false);
            ClearSpots();
            SpotStoragePiece();
            ShowDialog();
            break;
        case TwinStep::firstCargo:
            EnterFirstCargo(next);
            break;
        case TwinStep::tiltDialog:
            // The dialog takes the first ship's hint away.
            SpotTiltIndicators();
            ShowDialog();
            break;
        case TwinStep::newPieceDialog:
            ClearSpots();
            // Has to precede SpotStoragePiece, which circles the first piece in the storage and
            // draws nothing when the storage is empty.
            BringStoragePiece();
            SpotStoragePiece();
            ShowDialog();
            break;
        case TwinStep::secondCargo:
            EnterSecondCargo(next);
            break;
        case TwinStep::clearDialog:
            ClearSpots();
            ShowDialog();
            break;
        case TwinStep::thirdCargo:
            EnterThirdCargo(next);
            break;
        case TwinStep::lastPieceDialog:
            // The third cargo's hint panel is still up when this step begins. No piece is circled
            // here, so the new one may be brought after the dialog is shown.
            HideHints();
            ClearSpots();
            ShowDialog();
            BringStoragePiece();
            break;
        case TwinStep::fourthCargo:
            EnterFourthCargo(next, LastPieceLeadsOnAtOnce());
            break;
    }
}

// ---- action steps ----

void LevelTutorialBase::EnterFirstCargo(uint8_t next) {
    // The first piece needs no turning. Its hint goes from state 1 (pick up) to 2 (carry) on
    // selection, switches between 2 and 3 (lay down) as the piece enters and leaves the target
    // cell, and falls back to 1 when it is put elsewhere.
    BlockButtons(Flags::RotationsClock | Flags::RotationsUpsideDown, Flags::LayDown);
    SetHooks(
        [this](CustomCargo&) {
            Hint(HintPanel::first, 2, FirstHint(1));
            ShowGreenShadow(ShipLocal(m_PosFirstCargo), ek::Mat4(1.0f), 0);
        },
        nullptr,
        [this](CustomCargo& cargo) {
            const bool there = AtCell(cargo, m_PosFirstCargo);
            // Sets both button groups anew on each move: lay-down is blocked everywhere but over
            // the target cell.
            BlockButtons(Flags::RotationsClock | Flags::RotationsUpsideDown,
                         there ? 0 : Flags::LayDown);
            Hint(HintPanel::first, there ? 3 : 2, FirstHint(there ? 2 : 1));
        },
        [this, next](CustomCargo& cargo) {
            if (!AtCell(cargo, m_PosFirstCargo)) return Hint(HintPanel::first, 1, FirstHint(0));
            // Pieces are counted in the order of the ship's list. Each ship takes two, so the
            // first and third cargo steps lock index 0 and the second and fourth lock index 1.
            LockShipPiece(0);
            HideGreenShadow();
            Advance(next, true);
        });
    Hint(HintPanel::first, 1, FirstHint(0));
    LockStoragePiece(false);
}

void LevelTutorialBase::EnterSecondCargo(uint8_t next) {
    // The states do not run in number order here: 1 to pick up, 4 to turn, 5 to carry and 3 to lay
    // down, the last with the first cargo's phrase.
    Hint(HintPanel::first, 1, SecondHint(0));
    BlockButtons(Flags::RotationsUpsideDown, Flags::LayDown);
    targetMatrix = HalfTurnVertical();
    SetHooks([this](CustomCargo&) { Hint(HintPanel::first, 4, SecondHint(1)); },
             [this](CustomCargo& cargo) {
                 // A turn that ends in another pose changes nothing. At the match further turning
                 // is blocked, so the pose cannot be lost again, and only then does the shadow
                 // show where to go.
                 if (!Near(cargo, targetMatrix)) return;
                 BlockAlso(Flags::RotationsClock);
                 Hint(HintPanel::first, 5, SecondHint(2));
                 ShowGreenShadow(ShipLocal(m_PosSecondCargo), HalfTurnVertical(), 0);
             },
             [this](CustomCargo& cargo) {
                 // Not turned yet: where it hangs does not matter.
                 if (HintState(HintPanel::first) == 4) return;
                 if (AtCell(cargo, m_PosSecondCargo)) {
                     // Changes the lay-down flag alone; calling BlockButtons here would also
                     // replace the block on turning that was added at the match.
                     Unblock(Flags::LayDown);
                     Hint(HintPanel::first, 3, FirstHint(2));
                 } else {
                     BlockAlso(Flags::LayDown);
                     Hint(HintPanel::first, 5, SecondHint(2));
                 }
             },
             [this, next](CustomCargo& cargo) {
                 if (!AtCell(cargo, m_PosSecondCargo))
                     return Hint(HintPanel::first, 1, SecondHint(0));
                 LockShipPiece(1);
                 HideGreenShadow();
                 Advance(next, true);
             });
    LockStoragePiece(false);
}

void LevelTutorialBase::EnterThirdCargo(uint8_t next) {
    LockStoragePiece(false);
    // These phrases are fixed keys, so they are the same in every tutorial that plays this twin,
    // unlike FirstHint and SecondHint, which begin with PhrasePrefix().
    Hint(HintPanel::second, 1, "Tutorial1logic.11.0");
    BlockButtons(0, Flags::RotationsClock | Flags::LayDown);
    targetMatrix2 = QuarterTurnZ();
    // The piece has to be tipped upright, and selecting it changes no hint; the empty lambda has
    // the same effect as nullptr.
    SetHooks([](CustomCargo&) {},
             [this](CustomCargo& cargo) {
                 if (!Near(cargo, targetMatrix2)) return;
                 BlockAlso(Flags::RotationsUpsideDown);
                 Hint(HintPanel::second, 2, "Tutorial1logic.11.1");
                 // The rotation stays the identity because the footprint itself is switched to an
                 // upright one by the last argument.
                 ShowGreenShadow(ShipLocal(m_PosThirdCargo), ek::Mat4(1.0f), 1);
             },
             [this](CustomCargo& cargo) {
                 if (AtCell(cargo, m_PosThirdCargo))
                     Unblock(Flags::LayDown);
                 else
                     BlockAlso(Flags::LayDown);
             },
             [this, next](CustomCargo& cargo) {
                 // Put anywhere else, the piece leaves hint, buttons and shadow as they were, and
                 // the step goes on waiting.
                 if (!AtCell(cargo, m_PosThirdCargo)) return;
                 LockShipPiece(0);
                 HideGreenShadow();
                 Advance(next, true);
             });
}

void LevelTutorialBase::EnterFourthCargo(uint8_t next, bool atOnce) {
    LockStoragePiece(false);
    Hint(HintPanel::second, 3, "Tutorial1logic.11.2");
    BlockButtons(0, Flags::RotationsUpsideDown | Flags::LayDown);
    targetMatrix3 = HalfTurnVertical();
    // This pose is the first one followed by the third cargo's quarter turn: (1, 0, 0) goes to
    // (-1, 0, 0) by the half turn and then to (0, -1, 0), which is what this matrix gives
    // directly.
    targetMatrix4 = StandThenHalfTurn();
    // Says which pose the rotate hook is waiting for. It is set on every entry, before the first
    // turn can arrive.
    bWaitMatrix3 = true;
    SetHooks([this](CustomCargo&) { HintText(HintPanel::second, "Tutorial1logic.11.3"); },
             [this](CustomCargo& cargo) {
                 if (bWaitMatrix3) {
                     if (!Near(cargo, targetMatrix3)) return;
                     bWaitMatrix3 = false;
                     // Swaps the open button: turning about the vertical is now blocked and
                     // tipping released. The return that follows leaves the second pose to a later
                     // rotate event.
                     BlockButtons(0, Flags::RotationsClock | Flags::LayDown);
                     return;
                 }
                 if (!Near(cargo, targetMatrix4)) return;
                 BlockAlso(Flags::RotationsUpsideDown);
                 Hint(HintPanel::second, 4, "Tutorial1logic.Step12SecondShipSecondCargoDialog");
                 // An upright piece stands one cell nearer than the cell it is counted by.
                 ShowGreenShadow(ShipLocal(m_PosFourthCargo, -1), ek::Mat4(1.0f), 2);
             },
             [this](CustomCargo& cargo) {
                 if (AtCell(cargo, m_PosFourthCargo))
                     Unblock(Flags::LayDown);
                 else
                     BlockAlso(Flags::LayDown);
             },
             [this, next, atOnce](CustomCargo& cargo) {
                 if (!AtCell(cargo, m_PosFourthCargo)) return;
                 LockShipPiece(1);
                 HideGreenShadow();
                 // Needed when `atOnce` is false: the next step then starts only after
                 // kFinishDelay, and the hint for the laid piece would stay up until then.
                 HideHints();
                 Advance(next, atOnce);
             });
}

// ---- the screen ----

void LevelTutorialBase::ShowCameraHints(bool shown) {
    TutorialPanel* panel = tutorialPanel.Get();
    if (!panel) return;
    if (shown) {
        // Both animations run until the step that passes false, so the camera dialog and the piece
        // dialog after it belong together.
        panel->CameraZoom().StartAnimation();
        panel->CameraRotate().StartAnimation();
    } else {
        panel->CameraZoom().StopAnimation();
        panel->CameraRotate().StopAnimation();
    }
}

void LevelTutorialBase::SpotStoragePiece() {
    CustomField* storage = m_gameManager->m_Storage.Get();
    ek::Camera* camera = m_gameManager->m_MainCamera.Get();
    TutorialPanel* panel = tutorialPanel.Get();
    if (!storage || storage->m_listCargos.empty() || !camera || !panel) return;
    // Aims half a cell right and up from the piece's position: (-3, 0, 1) gives (-2.5, 0.5, 1).
    // The screen point is worked out once, at the call.
    const ek::Vec3 world =
        storage->m_listCargos.front()->gameObject().Position() + ek::Vec3(0.5f, 0.5f, 0.0f);
    const ek::Vec3 screen = camera->WorldToScreenPoint(world);
    panel->DrawCircle({screen.x, screen.y}, true);
}

void LevelTutorialBase::SpotScreenElement(const char* path, bool isBig) {
    ek::GameObject* element = m_gameManager->gameObject().GetScene().Find(path);
    auto* rect = element ? element->GetComponent<ek::RectTransform>() : nullptr;
    TutorialPanel* panel = tutorialPanel.Get();
    // An absent element and an absent panel are treated alike: a warning is logged and the step
    // goes on without the circle.
    if (!rect || !panel) {
        spdlog::warn("The tutorial has nothing to spot at \"{}\"", path);
        return;
    }
    panel->DrawCircle(rect->ScreenRect().Center(), isBig);
}

void LevelTutorialBase::SpotTiltIndicators() {
    ClearSpots();
    SpotScreenElement(kTiltIndicators, false);
}

void LevelTutorialBase::ClearSpots() {
    if (TutorialPanel* panel = tutorialPanel.Get()) panel->ClearAllCircles();
}

void LevelTutorialBase::Hint(HintPanel which, int32_t state, const std::string& phrase) {
    TutorialPanel* panel = tutorialPanel.Get();
    if (!panel) return;
    // The panel is chosen before its state is set, so a hint for one panel also takes over from
    // the other.
    panel->ShowHintPanel(PanelNumber(which));
    // A state shown already keeps its demonstration running (the panels' own guard).
    if (which == HintPanel::first)
        StepOfFirst(panel->HintPanel1(), state, phrase);
    else
        StepOfSecond(panel->HintPanel2(), state, phrase);
}

void LevelTutorialBase::HintText(HintPanel which, const std::string& phrase) {
    // Replaces only the words while state 3 goes on; the call has no effect for the first panel.
    if (TutorialPanel* panel = tutorialPanel.Get(); panel && which == HintPanel::second)
        panel->HintPanel2().StepThreeChangeText(phrase);
}

void LevelTutorialBase::HideHints() {
    // A hidden panel stops its demonstration and starts afresh when shown again.
    if (TutorialPanel* panel = tutorialPanel.Get()) panel->ShowHintPanel(0);
}

void LevelTutorialBase::HintLine(const std::string& phrase) {
    if (TutorialPanel* panel = tutorialPanel.Get()) panel->ShowHint(phrase);
}

int32_t LevelTutorialBase::HintState(HintPanel which) const {
    TutorialPanel* panel = tutorialPanel.Get();
    // 0 is no state of either panel, so comparisons with a real state fail when there is no panel.
    if (!panel) return 0;
    return which == HintPanel::first ? panel->HintPanel1().m_CurState
                                     : panel->HintPanel2().m_CurState;
}

std::string LevelTutorialBase::ShownHint() const {
    TutorialPanel* panel = tutorialPanel.Get();
    if (!panel) return "";
    // The casts give the two panel types one common pointer type for the list. A visible panel
    // wins over the hint line, whose phrase is the fallback.
    for (const TutorialHintPanel* hint :
         {static_cast<const TutorialHintPanel*>(&panel->HintPanel1()),
          static_cast<const TutorialHintPanel*>(&panel->HintPanel2())})
        if (hint->IsShown()) return hint->Phrase();
    return panel->HintPhrase();
}

void LevelTutorialBase::ShowGreenShadow(const ek::Vec3& local, const ek::Mat4& rotation,
                                        int upright) {
    TutorialPanel* panel = tutorialPanel.Get();
    CustomField* ship = m_gameManager->m_Ship.Get();
    if (!panel || !ship) return;
    ShadowGreenTutorial& shadow = panel->GreenShadow();
    // Clears the upright footprint of an earlier piece first; otherwise the third cargo's shape
    // would carry over into the fourth's. An `upright` of 0 keeps the reset shape.
    shadow.ResetCells();
    if (upright == 1) shadow.ForVertical1();
    if (upright == 2) shadow.ForVertical2();
    shadow.PlaceOn(*ship, local, rotation);
}

void LevelTutorialBase::HideGreenShadow() {
    if (TutorialPanel* panel = tutorialPanel.Get()) panel->GreenShadow().Hide();
}

ek::Vec3 LevelTutorialBase::ShipLocal(const ek::IVec3& cell, int32_t dz) const {
    const CustomField* ship = m_gameManager->m_Ship.Get();
    // Cells are counted from the ship's minimal point: cell (2, 0, 3) with a minimal point of (0,
    // 0, 1) gives (2, 0, 2), and a `dz` of -1 makes it (2, 0, 1). Without a ship the cell is taken
    // as it is.
    const ek::IVec3 minimal = ship ? ship->m_PosOfMinimalPoint : ek::IVec3(0);
    // On the deck: the footprint's markers rise their half cell themselves.
    return {static_cast<float>(cell.x - minimal.x), 0.0f,
            static_cast<float>(cell.z - minimal.z + dz)};
}

// ---- the play ----

void LevelTutorialBase::SetHooks(CargoHandler select, CargoHandler rotate, CargoHandler moved,
                                 CargoHandler put) {
    // All four are replaced together, so no hook of an earlier step outlives the change; pass
    // nullptr for an event the step ignores.
    m_Select = std::move(select);
    m_Rotate = std::move(rotate);
    m_Moved = std::move(moved);
    m_Put = std::move(put);
}

void LevelTutorialBase::SetStageStart(std::function<void()> callback) {
    m_StageStart = std::move(callback);
}

void LevelTutorialBase::BlockButtons(uint8_t hidden, uint8_t blocked) {
    if (PanelRotation* panel = m_gameManager->m_PanelRotation.Get()) {
        // Gives the panel both sets whole, as the start of an action step needs; BlockAlso and
        // Unblock then adjust single flags within a step.
        panel->SetVisibilityButton(hidden);
        panel->SetBlockedButton(blocked);
    }
}

void LevelTutorialBase::BlockAlso(uint8_t flags) {
    if (PanelRotation* panel = m_gameManager->m_PanelRotation.Get())
        panel->AppendBlockedButton(flags);
}

void LevelTutorialBase::Unblock(uint8_t flags) {
    if (PanelRotation* panel = m_gameManager->m_PanelRotation.Get())
        panel->RemoveBlockedButton(flags);
}

void LevelTutorialBase::LockStoragePiece(bool locked) {
    CustomField* storage = m_gameManager->m_Storage.Get();
    // Only the first piece is touched, which is enough because FieldRecords puts a single one in
    // the storage. An empty storage is left alone.
    if (storage && !storage->m_listCargos.empty())
        storage->m_listCargos.front()->m_bLocked = locked;
}

void LevelTutorialBase::LockShipPiece(size_t index) {
    CustomField* ship = m_gameManager->m_Ship.Get();
    // An index past the end is ignored. The lock keeps a correctly laid piece from being taken up
    // in later steps.
    if (ship && index < ship->m_listCargos.size()) ship->m_listCargos[index]->m_bLocked = true;
}

void LevelTutorialBase::BringStoragePiece() {
    // Uses the records of the current step, so the step number must already be right. The ship's
    // record lists no cargo, and the returned game-over result is not used.
    m_gameManager->AppendCargosToFieldsAndTrueIfGameover(GetConfigLevel(), false);
    if (CustomField* storage = m_gameManager->m_Storage.Get()) storage->GlobalUpdateAfterInit();
}

bool LevelTutorialBase::Near(const CustomCargo& cargo, const ek::Mat4& target) const {
    // Poses are made of floats that turning can leave slightly off, so an exact comparison could
    // miss a correct one.
    return CustomCargo::Matrix4x4NearEqual(cargo.m_CurrentState, target);
}

std::string LevelTutorialBase::FirstHint(int n) const {
    // For example "Tutorial1arcade.Step4FirstCargoActions.0". The numbers are 0 to pick up, 1 to
    // carry and 2 to lay down; the second cargo borrows number 2.
    return PhrasePrefix() + std::string("Step4FirstCargoActions.") + std::to_string(n);
}

std::string LevelTutorialBase::SecondHint(int n) const {
    // Here 0 is to pick up, 1 to turn and 2 to carry.
    return PhrasePrefix() + std::string("Step7SecondCargoActions.") + std::to_string(n);
}

}  // namespace keel
