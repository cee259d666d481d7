/*
 * Takes one hint card through five stages of placing a piece. A step first passes its number and
 * phrase to Enter and ends there if that refuses; otherwise it chooses the pictures to show and
 * gives the finger a new movement. The steps after the first also size the card and set the places
 * or turns of pictures that other steps change. Both drags go through DragTo.
 */
#include "tutorials/tutorialPanelStepSelectCargo.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "tutorials/FingerTutorial.h"

namespace keel {

namespace {

constexpr ek::Vec2 kPieceTap{100.0f, -10.0f};
constexpr ek::Vec2 kGrab{20.0f, 20.0f};
constexpr float kDropX = 240.0f;
constexpr float kShadowStartX = 0.0f;
constexpr float kCellStep = 100.0f;
constexpr ek::Vec2 kHookedAside{100.0f, 0.0f};
constexpr ek::Vec2 kLayDownTap{100.0f, -60.0f};
constexpr ek::Vec2 kRotateTap{-20.0f, 60.0f};

// Turns the picture about z, in its own plane; a null picture is skipped.
void TurnedBy(ek::GameObject* picture, float degrees) {
    if (picture) picture->SetLocalEulerAngles({0.0f, 0.0f, degrees});
}

}  // namespace

tutorialPanelStepSelectCargo& tutorialPanelStepSelectCargo::Create(ek::GameObject& parent) {
    ek::GameObject& card = BuildCard(parent, kObjectName);
    auto& panel = card.AddComponent<tutorialPanelStepSelectCargo>();
    panel.Adopt(card);
    return panel;
}

void tutorialPanelStepSelectCargo::StepOne(const std::string& phrase) {
    // This has to come first: a repeated request must not restart the finger's movement.
    if (!Enter(1, phrase)) return;
    Show({m_imgCargoOnly.Get()});
    m_FingerTutorial->NewMoveToPosAndClick(kPointerStart, kPieceTap);
}

void tutorialPanelStepSelectCargo::StepTwo(const std::string& phrase) {
    if (!Enter(2, phrase)) return;
    // StepFive turns these same two pictures to 180 degrees, so the upright turn is set here and
    // not taken for granted.
    TurnedBy(m_imgCargoShadow.Get(), 0.0f);
    TurnedBy(m_imgCargoTarget.Get(), 0.0f);
    Show({m_imgCargoWithCrane.Get(), m_imgCargoShadow.Get(), m_imgCargoTarget.Get()});
    ResizeTo(kWideSize);
    DragTo(*m_imgCargoWithCrane);
}

void tutorialPanelStepSelectCargo::StepThree(const std::string& phrase) {
    if (!Enter(3, phrase)) return;
    // The drag of StepTwo moves this same picture, so it gets a fixed place before it is shown
    // again.
    RectOf(*m_imgCargoWithCrane).SetAnchoredPosition(kHookedAside);
    Show({m_imgCargoWithCrane.Get(), m_imgButtonLayDown.Get()});
    ResizeTo(kNarrowSize);
    m_FingerTutorial->NewMoveToPosAndClick(kPointerStart, kLayDownTap);
}

void tutorialPanelStepSelectCargo::StepFour(const std::string& phrase) {
    if (!Enter(4, phrase)) return;
    RectOf(*m_imgCargoWithCrane).SetAnchoredPosition(kHookedAside);
    Show({m_imgCargoWithCrane.Get(), m_imgButtonRotate1.Get(), m_imgButtonRotate2.Get()});
    ResizeTo(kNarrowSize);
    m_FingerTutorial->NewMoveToPosAndDoubleClick(kPointerStart, kRotateTap);
}

void tutorialPanelStepSelectCargo::StepFive(const std::string& phrase) {
    if (!Enter(5, phrase)) return;
    TurnedBy(m_imgCargoShadow.Get(), 180.0f);
    TurnedBy(m_imgCargoTarget.Get(), 180.0f);
    Show({m_imgCargoWithCraneRotated.Get(), m_imgCargoShadow.Get(), m_imgCargoTarget.Get()});
    ResizeTo(kWideSize);
    DragTo(*m_imgCargoWithCraneRotated);
}

void tutorialPanelStepSelectCargo::DragTo(ek::GameObject& dragged) {
    // The picture starts at the point the finger grabs, (20, 20), so both set out from the same
    // place.
    RectOf(dragged).SetAnchoredPosition(kGrab);
    m_FingerTutorial->NewMoveAll(kPointerStart, kGrab, kDropX, RectOf(*m_imgCargoShadow),
                                 kShadowStartX, RectOf(dragged), kGrab.x, kCellStep);
}

}  // namespace keel
