/*
 * Plays looping demonstrations in which a drawn hand or mouse pointer moves, taps and drags over
 * tutorial pictures. Each New... method calls Begin, which stops the previous step and places the
 * pointer, then builds one sequence from small parts (move, press, release, show, hide) and hands
 * it to Play, which repeats it and keeps its handle in seq_step for StopStep. Moves act on the
 * whole pointer, while presses act only on the finger picture and the ring inside it, so the two
 * do not disturb each other. Dragged shadows jump in steps, worked out by the two ShadowJump
 * functions.
 */
#include "tutorials/FingerTutorial.h"

#include "platform/app/Engine.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SvgImage.h"
#include "platform/ui/UIBuilders.h"
#include "platform/ui/UITweens.h"

namespace keel {

namespace ui = ek::ui;

namespace {

// How near the next cell the drive must come before the shadow jumps onto it.
constexpr float kJumpLead = 40.0f;
constexpr float kPressRise = 30.0f;
constexpr float kLiftDrop = 10.0f;
constexpr float kPressSeconds = 0.5f;
// The squeeze starts at 0.2 s and lasts 0.3 s, so it ends together with the 0.5 s rise or drop.
constexpr float kSqueezeAt = 0.2f;
constexpr float kSqueezeSeconds = 0.3f;
// The fingertip sits at the top of the hand picture, a little left of its middle; the mouse
// pointer's tip is its top-left corner.
constexpr ek::Vec2 kHandTip{0.42f, 1.0f};
constexpr ek::Vec2 kMouseTip{0.12f, 1.0f};
const ek::Color kCircleColor{1.0f, 1.0f, 1.0f, 0.55f};

}  // namespace

// Holds the shadow until the drive is within kJumpLead of the next cell, then moves it one whole
// step. With the shadow at 0 and a step of 100, a drive of 61 gives 100. The shadow is then ahead
// of the drive, so a drive of 62 must not pull it back; only a drive that also falls below its
// previous value, as when the loop restarts, does. From endX on the shadow takes the drive's own
// place. This suits drags towards larger x.
float ShadowJumpX(float shadowX, float previousDrive, float drive, float step, float endX) {
    if (drive > shadowX + step - kJumpLead) return drive >= endX ? drive : shadowX + step;
    const bool wentBack = drive < previousDrive && drive < shadowX;
    return drive >= endX || wentBack ? drive : shadowX;
}

// Here a jump lands on the drive itself, not a whole step further: with the shadow at x 0 and a
// step of 100, a drive at 61 puts it at 61, and the next jump comes past 121. A forward jump
// therefore never passes the drive, and a drive left of the shadow means the loop has started
// again, so no previous value is needed. Only x decides when to jump; y comes along.
ek::Vec2 ShadowJump2D(ek::Vec2 shadow, ek::Vec2 drive, float step, ek::Vec2 end) {
    const bool ahead = drive.x > shadow.x + step - kJumpLead;
    const bool atEnd = drive == end;
    return ahead || atEnd || drive.x < shadow.x ? drive : shadow;
}

FingerTutorial& FingerTutorial::Create(ek::GameObject& parent, const std::string& name) {
    ek::RectTransform& pointer = ui::CreateRect(parent, name, ui::Layout::Centered({1, 1}));
    FingerTutorial& self = pointer.gameObject().AddComponent<FingerTutorial>();
    self.thisRectTransform = &pointer;
    ek::Image& ring =
        ui::CreatePanel(pointer.gameObject(), "Circle", ui::Layout::Centered(ek::Vec2(kCircleSize)),
                        kCircleColor, kCircleSize / 2.0f);
    // Neither picture takes raycasts, so the pointer does not catch touches meant for the controls
    // beneath it.
    ring.SetRaycastTarget(false);
    ring.SetFillMethod(ek::Image::FillMethod::Radial);
    self.circle = &ring;
    ek::Image& hand =
        ui::CreateImage(pointer.gameObject(), "Finger", ui::Layout::Centered(kRestSize), nullptr);
    hand.SetRaycastTarget(false);
    self.m_Picture = &hand.gameObject().AddComponent<ek::SvgImage>();
    self.finger = hand.GetRectTransform();
    self.m_Picture->SetPicture(kHandPicture);
    // The pivot is the fingertip, so the picture's position and its squeeze are both measured from
    // the tip.
    self.finger->SetPivot(kHandTip);
    self.ReturnToInitState();
    return self;
}

// Raises the finger from where it is, squeezes it and fills the ring. With bNeedLoop the sequence
// runs forward and then backward, which makes a whole tap of 2 * (0.5 + sleep) seconds, the
// pressed pose held for twice the sleep. Without it sleep is ignored and the finger stays pressed
// until UnPressFinger.
ek::Tween& FingerTutorial::PressFinger(float sleep, bool bNeedLoop) {
    ek::TweenManager& tweens = engine().tweens();
    ek::Sequence& press = tweens.CreateSequence(*this);
    press.Append(ek::DOAnchorPosY(tweens, *finger, kPressRise, kPressSeconds).SetRelative());
    press.Insert(kSqueezeAt, ek::DOSizeDelta(tweens, *finger, kPressedSize, kSqueezeSeconds));
    press.Insert(
        kSqueezeAt,
        ek::DOFillAmount(tweens, *circle, 1.0f, kSqueezeSeconds).SetEase(ek::Ease::Linear));
    if (bNeedLoop) press.AppendInterval(sleep).SetLoops(2, ek::LoopType::Yoyo);
    return press;
}

// Counterpart of a PressFinger without loop: restores the rest size and empties the ring. The drop
// is relative to the height the press left.
ek::Tween& FingerTutorial::UnPressFinger() {
    ek::TweenManager& tweens = engine().tweens();
    ek::Sequence& lift = tweens.CreateSequence(*this);
    lift.Append(ek::DOAnchorPosY(tweens, *finger, -kLiftDrop, kPressSeconds).SetRelative());
    lift.Insert(kSqueezeAt, ek::DOSizeDelta(tweens, *finger, kRestSize, kSqueezeSeconds));
    lift.Insert(kSqueezeAt,
                ek::DOFillAmount(tweens, *circle, 0.0f, kSqueezeSeconds).SetEase(ek::Ease::Linear));
    return lift;
}

ek::Tween& FingerTutorial::MoveTo(ek::Vec2 position, float seconds) {
    return ek::DOAnchorPos(engine().tweens(), *thisRectTransform, position, seconds)
        .SetEase(ek::Ease::InOutSine);
}

// Tweens the unseen value m_Drive smoothly and lets the shadow follow it in jumps. The shadow's
// own anchored position is the memory between frames. The ease is that of the finger's move, so
// with equal seconds both stay in time. Step and end are copied because the caller's Drag may be a
// local that is gone when the tween runs. There is one m_Drive, so only one shadow can be driven
// at a time.
ek::Tween& FingerTutorial::DriveShadow(const Drag& drag, float seconds, bool horizontal) {
    ek::Handle<ek::RectTransform> shadow(drag.shadow);
    const float step = drag.step;
    const ek::Vec2 end = drag.shadowEnd;
    m_Drive = drag.shadowStart;
    return engine()
        .tweens()
        .To<ek::Vec2>(
            *this, [this] { return m_Drive; },
            [this, shadow, step, end, horizontal](const ek::Vec2& drive) {
                // Taken before m_Drive is overwritten; ShadowJumpX needs it to tell a restart from
                // a forward drag.
                const ek::Vec2 previous = m_Drive;
                m_Drive = drive;
                ek::RectTransform* rect = shadow.Get();
                if (!rect) return;
                const ek::Vec2 at = rect->AnchoredPosition();
                if (horizontal)
                    rect->SetAnchoredPositionX(ShadowJumpX(at.x, previous.x, drive.x, step, end.x));
                else
                    rect->SetAnchoredPosition(ShadowJump2D(at, drive, step, end));
            },
            end, seconds)
        .SetEase(ek::Ease::InOutSine);
}

void FingerTutorial::ReturnToInitState() {
    if (ek::RectTransform* picture = finger.Get()) {
        picture->SetAnchoredPosition(kRestPosition);
        picture->SetSizeDelta(kRestSize);
    }
    if (ek::Image* ring = circle.Get()) ring->SetFillAmount(0.0f);
    SetShown(false);
}

// The reset comes after the kill, so the running step cannot write over it. Pictures that a step
// switched on or off stay as they are.
void FingerTutorial::StopStep() {
    if (ek::Tween* running = seq_step.Get()) running->Kill(true);
    seq_step.Reset();
    ReturnToInitState();
}

void FingerTutorial::SetShown(bool shown) {
    if (ek::RectTransform* picture = finger.Get()) picture->gameObject().SetActive(shown);
    if (ek::Image* ring = circle.Get()) ring->gameObject().SetActive(shown);
}

// SetShown switches only the two pictures, so a hidden parent has to be checked for separately.
bool FingerTutorial::IsShown() const {
    const ek::RectTransform* picture = finger.Get();
    return picture && picture->gameObject().ActiveSelf() && gameObject().ActiveInHierarchy();
}

// Begin calls this, so a change of input device takes effect with the next step. When the picture
// or the finger is missing, m_bMouse stays unchanged and a later call tries again.
void FingerTutorial::ChoosePicture() {
    const bool mouse = engine().input().LastDevice() == ek::InputDevice::KeyboardMouse;
    if (mouse == m_bMouse || !m_Picture || !finger) return;
    m_bMouse = mouse;
    m_Picture->SetPicture(mouse ? kMousePicture : kHandPicture);
    finger->SetPivot(mouse ? kMouseTip : kHandTip);
    // The pointer keeps its own shape when it presses; the hand squeezes.
    if (ek::Image* picture = finger->gameObject().GetComponent<ek::Image>())
        picture->SetPreserveAspect(mouse);
}

ek::Sequence& FingerTutorial::NewLoop() {
    return engine().tweens().CreateSequence(*this);
}

// The old step has to stop first, or it would go on moving the pointer; stopping also hides the
// pictures, so SetShown comes last.
void FingerTutorial::Begin(ek::Vec2 p1, bool shown) {
    StopStep();
    ChoosePicture();
    thisRectTransform->SetAnchoredPosition(p1);
    SetShown(shown);
}

void FingerTutorial::AppendShow(ek::Sequence& loop, bool shown) {
    // The callback holds a handle, not a bare pointer, so it does nothing once the component is
    // gone.
    loop.AppendCallback([self = ek::Handle<FingerTutorial>(this), shown] {
        if (FingerTutorial* live = self.Get()) live->SetShown(shown);
    });
}

void FingerTutorial::AppendTap(ek::Sequence& loop) {
    loop.Append(PressFinger(0.0f, true));
}

// Called last, when the sequence is complete. Unscaled time keeps the demonstration running while
// the game's time scale is 0. Without the handle in seq_step the next Begin could not stop this
// loop.
void FingerTutorial::Play(ek::Sequence& loop) {
    loop.SetLoops(-1, ek::LoopType::Restart).SetUnscaled();
    seq_step = loop;
}

// One lap takes 4.5 s: 0.5 s wait, 1 s move, 1 s tap and 1 s rest, then 1 s hidden.
void FingerTutorial::NewMoveToPosAndClick(ek::Vec2 p1, ek::Vec2 p2) {
    Begin(p1, false);
    ek::Sequence& loop = NewLoop();
    AppendShow(loop, true);
    loop.AppendInterval(0.5f).Append(MoveTo(p2, 1.0f));
    AppendTap(loop);
    loop.AppendInterval(1.0f);
    AppendShow(loop, false);
    loop.AppendInterval(1.0f);
    Play(loop);
}

void FingerTutorial::NewMoveToPosAndDoubleClick(ek::Vec2 p1, ek::Vec2 p2) {
    Begin(p1, false);
    ek::Sequence& loop = NewLoop();
    AppendShow(loop, true);
    loop.AppendInterval(0.5f).Append(MoveTo(p2, 1.0f));
    AppendTap(loop);
    // Two taps of 1 s each with a short gap between them; the lap grows to 5.6 s.
    loop.AppendInterval(0.1f);
    AppendTap(loop);
    loop.AppendInterval(1.0f);
    AppendShow(loop, false);
    loop.AppendInterval(1.0f);
    Play(loop);
}

void FingerTutorial::NewMoveAll(ek::Vec2 p1, ek::Vec2 p2, float pos3X, ek::RectTransform& shadowObj,
                                float shadowObjInitXPos, ek::RectTransform& Obj, float ObjInitXPos,
                                float step) {
    // Begin also stops the old loop, which may still be moving these same pictures, so they are
    // placed only after it.
    Begin(p1, false);
    shadowObj.SetAnchoredPositionX(shadowObjInitXPos);
    Obj.SetAnchoredPositionX(ObjInitXPos);
    Drag drag;
    drag.shadow = &shadowObj;
    drag.shadowStart = {shadowObjInitXPos, shadowObj.AnchoredPosition().y};
    drag.shadowEnd = {pos3X, drag.shadowStart.y};
    drag.step = step;
    ek::TweenManager& tweens = engine().tweens();
    ek::Sequence& loop = NewLoop();
    AppendShow(loop, true);
    loop.AppendInterval(0.5f).Append(MoveTo(p2, 1.0f)).Append(PressFinger(0.0f, false));
    loop.AppendInterval(0.5f);
    loop.Append(
        ek::DOAnchorPosX(tweens, *thisRectTransform, pos3X, 1.0f).SetEase(ek::Ease::InOutSine));
    // Join starts the picture and the shadow together with the pointer's move, 2.5 s into the lap.
    // All three share the same time and ease and end at pos3X, so the grip looks firm.
    loop.Join(ek::DOAnchorPosX(tweens, Obj, pos3X, 1.0f).SetEase(ek::Ease::InOutSine));
    loop.Join(DriveShadow(drag, 1.0f, true));
    loop.AppendInterval(0.5f).Append(UnPressFinger()).AppendInterval(0.5f);
    AppendShow(loop, false);
    loop.AppendInterval(0.5f);
    Play(loop);
}

// The finger presses once and stays down through both moves. The pointer is shown from the start
// and no step hides it; a lap takes 4.6 s.
void FingerTutorial::NewLeftRight(ek::Vec2 p1, ek::Vec2 p2, ek::Vec2 p3) {
    Begin(p1, true);
    ek::Sequence& loop = NewLoop();
    loop.Append(PressFinger(0.0f, false)).AppendInterval(0.5f).Append(MoveTo(p2, 1.0f));
    loop.AppendInterval(0.1f).Append(MoveTo(p3, 1.5f)).AppendInterval(1.0f);
    Play(loop);
}

void FingerTutorial::NewSecondStep1(ek::Vec2 p1, ek::Vec2 p2, ek::GameObject& cargoOnly,
                                    ek::GameObject& cargoWithCrane, ek::Vec2 p3) {
    Begin(p1, false);
    ek::Handle<ek::GameObject> loose(&cargoOnly);
    ek::Handle<ek::GameObject> hooked(&cargoWithCrane);
    // Exactly one of the two pictures is on at a time. The handles are captured by value because
    // the callbacks run long after this method has returned.
    const auto showPictures = [loose, hooked](bool onCrane) {
        if (ek::GameObject* o = loose.Get()) o->SetActive(!onCrane);
        if (ek::GameObject* o = hooked.Get()) o->SetActive(onCrane);
    };
    ek::Sequence& loop = NewLoop();
    // Each lap begins with the loose picture again, since the lap before ended with the hooked
    // one.
    loop.AppendCallback([showPictures] { showPictures(false); });
    AppendShow(loop, true);
    loop.AppendInterval(0.5f).Append(MoveTo(p2, 1.0f));
    AppendTap(loop);
    loop.AppendInterval(0.5f);
    AppendShow(loop, false);
    loop.AppendInterval(0.5f);
    // The jump back to p1 happens while the pointer is hidden, so it is not seen, and the second
    // half starts with the cargo on the crane.
    loop.AppendCallback([self = ek::Handle<FingerTutorial>(this), showPictures, p1] {
        showPictures(true);
        if (FingerTutorial* live = self.Get()) live->thisRectTransform->SetAnchoredPosition(p1);
    });
    AppendShow(loop, true);
    loop.AppendInterval(0.5f).Append(MoveTo(p3, 1.0f));
    AppendTap(loop);
    loop.AppendInterval(0.5f);
    AppendShow(loop, false);
    loop.AppendInterval(0.5f);
    Play(loop);
}

// Uses drag.shadow and drag.dragged without a check, so both must be set. The button is hidden at
// the start of each lap and appears 5 s in, after the release, just before the pointer goes to tap
// it.
void FingerTutorial::NewSecondStep2(const Drag& drag, ek::GameObject& layDownButton,
                                    ek::Vec2 posButtonDown) {
    Begin(drag.start, false);
    drag.shadow->SetAnchoredPosition(drag.shadowStart);
    drag.dragged->SetAnchoredPosition(drag.draggedStart);
    ek::Handle<ek::GameObject> button(&layDownButton);
    const auto showButton = [button](bool shown) {
        if (ek::GameObject* o = button.Get()) o->SetActive(shown);
    };
    ek::TweenManager& tweens = engine().tweens();
    ek::Sequence& loop = NewLoop();
    loop.AppendCallback([showButton] { showButton(false); });
    AppendShow(loop, true);
    loop.AppendInterval(0.5f).Append(MoveTo(drag.grab, 1.0f)).Append(PressFinger(0.0f, false));
    loop.AppendInterval(0.5f).Append(MoveTo(drag.fingerEnd, 1.0f));
    loop.Join(
        ek::DOAnchorPos(tweens, *drag.dragged, drag.draggedEnd, 1.0f).SetEase(ek::Ease::InOutSine));
    loop.Join(DriveShadow(drag, 1.0f, false));
    loop.AppendInterval(0.5f).Append(UnPressFinger()).AppendInterval(0.5f);
    loop.AppendCallback([showButton] { showButton(true); });
    loop.AppendInterval(0.5f).Append(MoveTo(posButtonDown, 0.5f));
    loop.Append(PressFinger(0.0f, false)).Append(UnPressFinger()).AppendInterval(0.2f);
    AppendShow(loop, false);
    loop.AppendInterval(1.0f);
    Play(loop);
}

// Shows four stages in one lap of 8.5 s: a tap at p2 hooks the cargo, two taps at p4 turn it, and
// one tap at p3 sets it upright. Note that p4 is visited before p3.
void FingerTutorial::NewSecondStep3(ek::Vec2 p1, ek::Vec2 p2, ek::GameObject& cargoOnly,
                                    ek::GameObject& allCargos, ek::GameObject& cargoWithCrane,
                                    ek::GameObject& cargoWithCraneRotated,
                                    ek::GameObject& cargoWithCraneVerticalRotated, ek::Vec2 p3,
                                    ek::Vec2 p4) {
    Begin(p1, false);
    struct Pictures {
        ek::Handle<ek::GameObject> loose, all, hooked, turned, upright;
        // Only the one picture of the cargo's stage (0 loose, 1 hooked, 2 turned, 3 upright).
        void Show(int stage) const {
            if (ek::GameObject* o = loose.Get()) o->SetActive(stage == 0);
            // On in every stage but the loose one, alongside the picture of that stage.
            if (ek::GameObject* o = all.Get()) o->SetActive(stage > 0);
            if (ek::GameObject* o = hooked.Get()) o->SetActive(stage == 1);
            if (ek::GameObject* o = turned.Get()) o->SetActive(stage == 2);
            if (ek::GameObject* o = upright.Get()) o->SetActive(stage == 3);
        }
    };
    const Pictures pictures{&cargoOnly, &allCargos, &cargoWithCrane, &cargoWithCraneRotated,
                            &cargoWithCraneVerticalRotated};
    // Makes a callback bound to one stage. Each callback carries its own copy of the handles, so
    // it does not depend on the locals here.
    const auto show = [pictures](int stage) { return [pictures, stage] { pictures.Show(stage); }; };
    ek::Sequence& loop = NewLoop();
    loop.AppendCallback(show(0));
    AppendShow(loop, true);
    loop.Append(MoveTo(p2, 1.0f));
    AppendTap(loop);
    AppendShow(loop, false);
    loop.AppendCallback(show(1));
    loop.AppendCallback([self = ek::Handle<FingerTutorial>(this), p1] {
        if (FingerTutorial* live = self.Get()) live->thisRectTransform->SetAnchoredPosition(p1);
    });
    AppendShow(loop, true);
    loop.Append(MoveTo(p4, 1.0f));
    AppendTap(loop);
    AppendTap(loop);
    loop.AppendCallback(show(2));
    loop.Append(MoveTo(p3, 1.0f));
    AppendTap(loop);
    loop.AppendCallback(show(3));
    // The upright picture and the pointer stay visible for this time; the next lap goes back to
    // stage 0 with its first callback.
    loop.AppendInterval(1.5f);
    Play(loop);
}

}  // namespace keel
