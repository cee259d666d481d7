/*
 * Adds upright pictures and a stand-up button to the common hint card and takes it through four
 * steps. Create makes the extra pictures, lets the base adopt the card and then keeps handles to
 * the additions. The first three steps leave their whole movement to the finger. The fourth builds
 * an endless sequence that moves finger, pieces and shadow together and is held in seq_step, so
 * StopStep has to end it before the base does its own stopping.
 */
#include "tutorials/tutorialPanelStepSelectCargoSecond.h"

#include "platform/app/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UITweens.h"
#include "tutorials/FingerTutorial.h"

namespace keel {

namespace {

constexpr ek::Vec2 kPieceTap{100.0f, -10.0f};
constexpr ek::Vec2 kUprightStart{0.0f, -32.0f};
constexpr ek::Vec2 kUprightGrab{8.0f, -63.0f};
constexpr ek::Vec2 kUprightEnd{240.0f, -32.0f};
constexpr ek::Vec2 kUprightFingerEnd{240.0f, -90.0f};
// The shadow starts and ends at the same x as the upright piece, 48 units below it: y -80 against
// -32.
constexpr ek::Vec2 kUprightShadowStart{0.0f, -80.0f};
constexpr ek::Vec2 kUprightShadowEnd{240.0f, -80.0f};
constexpr ek::Vec2 kLayDownTap{240.0f, -96.0f};
constexpr ek::Vec2 kRotateTap{-20.0f, 60.0f};
// Beside the hooked piece rather than on it.
constexpr ek::Vec2 kUprightTap{220.0f, 60.0f};
constexpr float kCellStep = 100.0f;
// The last drag of the panel's own loop.
constexpr ek::Vec2 kLastGrab{0.0f, 20.0f};
constexpr ek::Vec2 kLastFingerEnd{240.0f, -12.0f};
constexpr ek::Vec2 kLastPicturesEnd{240.0f, -32.0f};
constexpr ek::Vec2 kLastShadowStart{0.0f, -83.0f};
constexpr ek::Vec2 kLastShadowEnd{240.0f, -110.0f};
constexpr ek::Vec2 kLastLayDownTap{110.0f, -80.0f};
constexpr float kSettledY = -100.0f;

}  // namespace

tutorialPanelStepSelectCargoSecond& tutorialPanelStepSelectCargoSecond::Create(
    ek::GameObject& parent) {
    ek::GameObject& card = BuildCard(parent, kObjectName);
    // BuildCard must already have made this child, since the upright pictures are hung under it.
    ek::GameObject& cranes = *card.Find("AllCargosWithCranes");
    Picture(cranes, "CargoWithCraneVertical", "Tutorial/cargo-upright-on-crane", kUprightStart,
            {110, 238});
    Picture(cranes, "CargoWithCraneVerticalRotated", "Tutorial/cargo-upright-on-crane-turned",
            kUprightStart, {110, 238});
    ButtonPicture(card, "ButtonRotateUpsideDown", "icons/onto-side", kUprightTap);
    // The pieces already on the deck in the last drag, and the last one, upright and laid.
    Picture(card, "CargoDownBeforeLast", "Tutorial/cargo", {-150, -100}, {200, 116});
    Picture(card, "CargoLastDown", "Tutorial/cargo-upright-turned", kLastPicturesEnd, {70, 160});
    Picture(card, "CargoLastUp", "Tutorial/cargo-upright-on-crane-turned", {0, -32}, {110, 238});
    // The finger stays drawn over every picture.
    card.Find("Finger")->SetAsLastSibling();
    auto& panel = card.AddComponent<tutorialPanelStepSelectCargoSecond>();
    panel.Adopt(card);
    // The lookups repeat the names given to the pictures above, so a renamed picture has to be
    // changed in both places.
    panel.m_imgCargoWithCraneVertical = cranes.Find("CargoWithCraneVertical");
    panel.m_imgCargoWithCraneVerticalRotated = cranes.Find("CargoWithCraneVerticalRotated");
    panel.m_imgButtonRotateUpsideDown = card.Find("ButtonRotateUpsideDown");
    panel.m_cargoDownBeforeLast = card.Find("CargoDownBeforeLast");
    panel.m_cargoLastDown = card.Find("CargoLastDown");
    panel.m_cargoLastUp = card.Find("CargoLastUp");
    return panel;
}

void tutorialPanelStepSelectCargoSecond::StepOne(const std::string& phrase) {
    if (!Enter(1, phrase)) return;
    // The hooked piece waits at the point the finger taps, (100, -10), so it appears under the
    // finger when it replaces the loose one.
    RectOf(*m_imgCargoWithCrane).SetAnchoredPosition(kPieceTap);
    Show({m_imgCargoOnly.Get(), m_imgButtonRotateUpsideDown.Get()});
    // The hand swaps the loose piece for the one on the hook half-way.
    m_ObjAllCargosWithCranes->SetActive(true);
    m_FingerTutorial->NewSecondStep1(kPointerStart, kPieceTap, *m_imgCargoOnly,
                                     *m_imgCargoWithCrane, kUprightTap);
}

void tutorialPanelStepSelectCargoSecond::StepTwo(const std::string& phrase) {
    if (!Enter(2, phrase)) return;
    ShowUprightFootprint(true);
    // The target lies where the shadow's run ends, (240, -80), so the shadow arrives exactly on
    // it.
    RectOf(*m_imgCargoTarget).SetAnchoredPosition(kUprightShadowEnd);
    Show({m_imgCargoWithCraneVertical.Get(), m_imgCargoShadow.Get(), m_imgCargoTarget.Get()});
    ResizeTo(kWideSize);
    FingerTutorial::Drag drag;
    drag.start = kPointerStart;
    // The finger and the piece have separate paths. The finger goes from (8, -63) to (240, -90)
    // while the piece goes from (0, -32) to (240, -32), so the finger ends 58 units below the
    // piece's point after starting 31 below it.
    drag.grab = kUprightGrab;
    drag.dragged = &RectOf(*m_imgCargoWithCraneVertical);
    drag.draggedStart = kUprightStart;
    drag.draggedEnd = kUprightEnd;
    drag.fingerEnd = kUprightFingerEnd;
    drag.shadow = &RectOf(*m_imgCargoShadow);
    drag.shadowStart = kUprightShadowStart;
    drag.shadowEnd = kUprightShadowEnd;
    drag.step = kCellStep;
    m_FingerTutorial->NewSecondStep2(drag, *m_imgButtonLayDown, kLayDownTap);
}

void tutorialPanelStepSelectCargoSecond::StepThree(const std::string& phrase) {
    if (!Enter(3, phrase)) return;
    // All three hooked pictures share the tap point, so when the finger's movement changes one for
    // another the piece stays in its place.
    RectOf(*m_imgCargoWithCrane).SetAnchoredPosition(kPieceTap);
    RectOf(*m_imgCargoWithCraneRotated).SetAnchoredPosition(kPieceTap);
    RectOf(*m_imgCargoWithCraneVerticalRotated).SetAnchoredPosition(kPieceTap);
    Show({m_imgButtonRotate1.Get(), m_imgButtonRotate2.Get(), m_imgButtonRotateUpsideDown.Get()});
    ResizeTo(kNarrowSize);
    m_FingerTutorial->NewSecondStep3(
        kPointerStart, kPieceTap, *m_imgCargoOnly, *m_ObjAllCargosWithCranes, *m_imgCargoWithCrane,
        *m_imgCargoWithCraneRotated, *m_imgCargoWithCraneVerticalRotated, kUprightTap, kRotateTap);
}

void tutorialPanelStepSelectCargoSecond::StepThreeChangeText(const std::string& phrase) {
    // Only the words change: this does not go through Enter, so the step and its running movement
    // stay as they are.
    if (ek::LocalizedText* text = m_Text.Get()) text->SetPhrase(phrase);
}

void tutorialPanelStepSelectCargoSecond::StepFour(const std::string& phrase) {
    if (!Enter(4, phrase)) return;
    ShowUprightFootprint(true);
    ResizeTo(kWideSize);
    BuildStepFourLoop();
}

void tutorialPanelStepSelectCargoSecond::StopStep() {
    // The loop has no end of its own and would go on moving the finger and the pictures under a
    // later step. Clearing the handle afterwards means a second call finds nothing to end.
    if (ek::Tween* running = seq_step.Get()) running->Kill(true);
    seq_step.Reset();
    TutorialHintPanel::StopStep();
}

// Builds the endless last drag: carry the piece over, press lay-down, let the pieces settle. One
// pass takes 7.2 seconds of moves and pauses, plus whatever the two presses and releases take.
void tutorialPanelStepSelectCargoSecond::BuildStepFourLoop() {
    FingerTutorial& finger = *m_FingerTutorial;
    ek::RectTransform& shadow = RectOf(*m_imgCargoShadow);
    ek::RectTransform& carried = RectOf(*m_cargoLastUp);
    ek::RectTransform& laid = RectOf(*m_cargoLastDown);
    ek::RectTransform& before = RectOf(*m_cargoDownBeforeLast);
    FingerTutorial::Drag drag;
    drag.shadow = &shadow;
    drag.shadowStart = kLastShadowStart;
    drag.shadowEnd = kLastShadowEnd;
    drag.step = kCellStep;

    // The callbacks run long after this method has returned, so they reach the panel through a
    // handle and do nothing once it is gone.
    const ek::Handle<tutorialPanelStepSelectCargoSecond> self(this);
    // Every pass starts from the piece hanging at the left, its shadow under it.
    const auto setUp = [self, drag] {
        tutorialPanelStepSelectCargoSecond* panel = self.Get();
        if (!panel) return;
        FingerTutorial& f = *panel->m_FingerTutorial;
        // The reset comes before the placing, so that the start position set next is the one that
        // holds.
        f.ReturnToInitState();
        f.thisRectTransform->SetAnchoredPosition(kPointerStart);
        RectOf(*panel->m_cargoLastUp).SetAnchoredPosition({0.0f, -32.0f});
        // The last pass lowered this piece from y -100 to -120; without this it would start the
        // next pass too low.
        RectOf(*panel->m_cargoDownBeforeLast).SetAnchoredPositionY(kSettledY);
        RectOf(*panel->m_cargoLastDown).SetAnchoredPosition(kLastPicturesEnd);
        RectOf(*panel->m_imgCargoShadow).SetAnchoredPosition(kLastShadowStart);
        panel->m_imgButtonLayDown->SetActive(false);
        // On a repeat the laid piece is still on show from the end of the last pass.
        panel->m_cargoLastDown->SetActive(false);
        panel->Show({panel->m_cargoLastUp.Get(), panel->m_imgCargoShadow.Get(),
                     panel->m_cargoDownBeforeLast.Get()});
    };
    const auto laidDown = [self] {
        tutorialPanelStepSelectCargoSecond* panel = self.Get();
        if (!panel) return;
        // The laid piece stands at (240, -32), just where the drag left the carried one, so the
        // exchange happens on the spot.
        panel->m_cargoLastUp->SetActive(false);
        panel->m_imgCargoShadow->SetActive(false);
        panel->Show({panel->m_cargoLastDown.Get(), panel->m_imgButtonLayDown.Get()});
    };
    const auto fingerShown = [self](bool shown) {
        // The inner callback keeps its own copy of the flag, so one helper serves both the showing
        // at the start and the hiding near the end.
        return [self, shown] {
            if (tutorialPanelStepSelectCargoSecond* panel = self.Get())
                panel->m_FingerTutorial->SetShown(shown);
        };
    };
    const auto buttonHidden = [self] {
        if (tutorialPanelStepSelectCargoSecond* panel = self.Get())
            panel->m_imgButtonLayDown->SetActive(false);
    };

    finger.ChoosePicture();
    // Runs once right away as well as at the head of each pass, so the pictures are in place
    // before the sequence first advances.
    setUp();
    // Nothing in the loop moves the button, so it is placed once here and left out of setUp.
    RectOf(*m_imgButtonLayDown).SetAnchoredPosition(kLastLayDownTap);
    ek::TweenManager& tweens = engine().tweens();
    ek::Sequence& loop = tweens.CreateSequence(*this);
    loop.AppendCallback(setUp).AppendCallback(fingerShown(true));
    loop.AppendInterval(0.5f).Append(finger.MoveTo(kLastGrab, 1.0f));
    loop.Append(finger.PressFinger(0.0f, false)).AppendInterval(0.5f);
    loop.Append(finger.MoveTo(kLastFingerEnd, 1.0f));
    // Join runs a tween alongside the one last appended. Finger, piece and shadow all get 1
    // second, so they leave and arrive together.
    loop.Join(ek::DOAnchorPos(tweens, carried, kLastPicturesEnd, 1.0f));
    loop.Join(finger.DriveShadow(drag, 1.0f, false));
    loop.AppendInterval(0.5f).Append(finger.UnPressFinger()).AppendInterval(0.5f);
    loop.AppendCallback(laidDown).AppendInterval(0.5f);
    loop.Append(finger.MoveTo(kLastLayDownTap, 0.5f));
    loop.Append(finger.PressFinger(0.0f, false)).Append(finger.UnPressFinger());
    // The finger and the button go first, which leaves only the pieces on view while they settle.
    loop.AppendInterval(0.2f).AppendCallback(fingerShown(false)).AppendCallback(buttonHidden);
    // The laid piece drops 68 units, from -32 to -100, while the earlier one sinks 20, from -100
    // to -120; being joined, both stop at the same moment.
    loop.Append(ek::DOAnchorPosY(tweens, laid, kSettledY, 1.0f));
    loop.Join(ek::DOAnchorPosY(tweens, before, kSettledY - 20.0f, 1.0f));
    loop.AppendInterval(1.0f);
    // Restart sends each pass back to setUp, which undoes what the last one moved. Unscaled time
    // keeps the hint moving while game time is stopped.
    loop.SetLoops(-1, ek::LoopType::Restart).SetUnscaled();
    seq_step = loop;
}

}  // namespace keel
