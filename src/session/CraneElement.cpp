/*
 * Builds the motions of one crane part as sequences that the caller plays or chains: the part
 * itself moves in its parent's frame, while its hook and rope move inside the part. The
 * upside-down turn depends on order, as the start stage brings hook and rope to the side and the
 * rope stage then moves the part's own pose onto the hook. Both removal animations end in
 * ResetCrane, which clears what the earlier stages left behind. The turn counter, stepped by
 * NotifyChangeRotation, picks the angle that later stages give to hook and rope. The wind swing at
 * the end is a separate endless tween and shares no state with the crane part.
 */
#include "session/CraneElement.h"

#include "platform/app/Engine.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"

namespace keel {

namespace {

constexpr float kStepSeconds = 0.25f;
constexpr float kRopeTurnSeconds = 0.5f;
const ek::Quat kUnrotated(1.0f, 0.0f, 0.0f, 0.0f);

ek::Quat QuarterAbout(float degrees, const ek::Vec3& axis) {
    return ek::AngleAxis(degrees, axis);
}

}  // namespace

// A handle that is already set is kept, so this can be called again at no harm. A child that is
// not found leaves its handle empty, and the animations then skip it or wait in its place.
void CraneElement::FindParts() {
    if (!m_CraneElement) m_CraneElement = gameObject().Find("CraneElement");
    if (!m_Rope) m_Rope = gameObject().Find("Ropes");
}

// Looking the parts up here lets an animation be built even before Awake has run.
ek::Sequence& CraneElement::NewAnimation() {
    FindParts();
    return engine().tweens().CreateSequence(*this);
}

void CraneElement::PlaceAt(ek::GameObject& frame, const ek::Vec3& localPosition) {
    // The parent is set first, so that the local pose below is measured in the new frame.
    gameObject().SetParent(&frame);
    gameObject().SetLocalPosition(localPosition);
    gameObject().SetLocalRotation(kUnrotated);
    gameObject().SetActive(true);
}

ek::Quat CraneElement::CounterRotation() const {
    switch (m_curRotationState) {
        case 1:
            return QuarterAbout(90.0f, {1, 0, 0});
        case 3:
            return QuarterAbout(-90.0f, {1, 0, 0});
        case 2:
            return QuarterAbout(90.0f, {0, 0, 1});
        default:
            return QuarterAbout(-90.0f, {0, 0, 1});
    }
}

ek::Tween& CraneElement::AnimationUpAndAlign(float posYInside, float secs) {
    ek::TweenManager& tweens = engine().tweens();
    ek::Sequence& s = NewAnimation();
    // Both tweens start at 0, so the part straightens while it moves and the whole takes secs.
    s.Insert(0.0f, ek::DOLocalRotate(tweens, gameObject(), kUnrotated, secs));
    s.Insert(0.0f, ek::DOLocalMove(tweens, gameObject(), {0.0f, posYInside + 0.5f, 0.0f}, secs));
    return s;
}

ek::Tween& CraneElement::AnimationSimpleRemoveCraneElement(float curHeight) {
    ek::Sequence& s = NewAnimation();
    s.Append(
        ek::DOLocalMoveY(engine().tweens(), gameObject(), curHeight + kClearance, kRemoveSeconds)
            .SetEase(ek::Ease::InSine));
    // The reset waits for the end of the rise; earlier it would snap hook and rope back during the
    // motion.
    s.AppendCallback([this] { ResetCrane(); });
    return s;
}

ek::Tween& CraneElement::AnimationUpsideDownRotationStart(float heightOfLoad) {
    ek::TweenManager& tweens = engine().tweens();
    ek::Sequence& s = NewAnimation();
    s.Append(ek::DOLocalMoveY(tweens, gameObject(), heightOfLoad + 0.5f, kStepSeconds));
    const ek::Vec3 grip(-0.5f, -0.5f, 0.0f);
    // The grip starts when the descent ends, at 0.25 s, and hook and rope move together, so the
    // sequence lasts 0.5 s.
    const float gripStart = kStepSeconds;
    if (ek::GameObject* hook = m_CraneElement.Get()) {
        s.Insert(gripStart,
                 ek::DOLocalMove(tweens, *hook, grip, kStepSeconds).SetEase(ek::Ease::Linear));
        s.Insert(gripStart,
                 ek::DOLocalRotate(tweens, *hook, QuarterAbout(-90.0f, {0, 0, 1}), kStepSeconds)
                     .SetEase(ek::Ease::Linear));
    }
    if (ek::GameObject* rope = m_Rope.Get())
        s.Insert(gripStart,
                 ek::DOLocalMove(tweens, *rope, grip, kStepSeconds).SetEase(ek::Ease::Linear));
    // With neither child there is nothing to insert, and this wait keeps the length at 0.5 s for
    // whatever is chained after it.
    if (!m_CraneElement && !m_Rope) s.AppendInterval(kStepSeconds);
    return s;
}

void CraneElement::TakeHookPose() {
    ek::GameObject* hook = m_CraneElement.Get();
    if (!hook) return;
    ek::GameObject* rope = m_Rope.Get();
    // All four world values are read before the part moves, because hook and rope are its children
    // and are carried along with it. Writing them back afterwards cancels that shift.
    const ek::Vec3 hookPosition = hook->Position();
    const ek::Quat hookRotation = hook->Rotation();
    const ek::Vec3 ropePosition = rope ? rope->Position() : ek::Vec3(0.0f);
    const ek::Quat ropeRotation = rope ? rope->Rotation() : kUnrotated;
    gameObject().SetPosition(hookPosition);
    gameObject().SetRotation(hookRotation);
    hook->SetPosition(hookPosition);
    hook->SetRotation(hookRotation);
    if (rope) {
        rope->SetPosition(ropePosition);
        rope->SetRotation(ropeRotation);
    }
}

ek::Tween& CraneElement::AnimationRopeRotationUpsideDownSecond() {
    ek::Sequence& s = NewAnimation();
    // Without a rope the stage still takes its 0.5 s, so the steps chained to it keep their
    // timing.
    if (ek::GameObject* rope = m_Rope.Get())
        s.Append(ek::DOLocalRotate(engine().tweens(), *rope, QuarterAbout(-90.0f, {0, 0, 1}),
                                   kRopeTurnSeconds));
    else
        s.AppendInterval(kRopeTurnSeconds);
    // The pose is taken only after the rope's turn, so that the next stage moves the part from
    // where the hook is.
    s.AppendCallback([this] { TakeHookPose(); });
    return s;
}

ek::Tween& CraneElement::AnimationRopeElementUpsideDownSecond() {
    ek::Sequence& s = NewAnimation();
    if (ek::GameObject* rope = m_Rope.Get())
        s.Append(ek::DOLocalRotate(engine().tweens(), *rope, CounterRotation(), kRopeTurnSeconds));
    else
        s.AppendInterval(kRopeTurnSeconds);
    return s;
}

ek::Tween& CraneElement::AnimationCraneElementUpsideDownRemove(float time) {
    ek::Sequence& s = NewAnimation();
    if (ek::GameObject* hook = m_CraneElement.Get())
        s.Append(ek::DOLocalRotate(engine().tweens(), *hook, CounterRotation(), time));
    else
        s.AppendInterval(time);
    return s;
}

ek::Tween& CraneElement::AnimationRemoveCraneElement(float curHeight) {
    ek::TweenManager& tweens = engine().tweens();
    ek::Sequence& s = NewAnimation();
    // The nested hook turn lasts 0.25 s even without a hook, since it then waits instead. The rise
    // appended below therefore starts at 0.25 s in either case, and the whole takes 0.5 s.
    s.Insert(0.0f, AnimationCraneElementUpsideDownRemove(kStepSeconds));
    for (ek::GameObject* part : {m_CraneElement.Get(), m_Rope.Get()})
        if (part) s.Insert(0.0f, ek::DOLocalMoveY(tweens, *part, 0.5f, kStepSeconds));
    s.Append(ek::DOLocalMoveY(tweens, gameObject(), curHeight + kClearance, kStepSeconds));
    s.AppendCallback([this] { ResetCrane(); });
    return s;
}

// The part's own position is left alone; PlaceAt sets it at the next use.
void CraneElement::ResetCrane() {
    FindParts();
    gameObject().SetLocalRotation(kUnrotated);
    for (ek::GameObject* part : {m_CraneElement.Get(), m_Rope.Get()}) {
        if (!part) continue;
        part->SetLocalRotation(kUnrotated);
        part->SetLocalPosition(ek::Vec3(0.0f));
    }
    m_curRotationState = 0;
}

void CraneElement::NotifyChangeRotation(bool bClockWise) {
    // Adding 3 modulo 4 steps back by one without going negative: from 0, a clockwise turn gives 1
    // and the other way gives 3, while a clockwise turn from 3 gives 0.
    m_curRotationState = (m_curRotationState + (bClockWise ? 1 : 3)) % 4;
}

void CraneWindSwing::Start() {
    // The tween runs from the current rotation, so the part is first put at one extreme; from rest
    // it would swing to one side only. A full swing there and back takes 10 s.
    gameObject().SetLocalRotation(ek::AngleAxis(-kAmplitudeDegrees, {0, 0, 1}));
    ek::DOLocalRotate(engine().tweens(), gameObject(), ek::AngleAxis(kAmplitudeDegrees, {0, 0, 1}),
                      kSecondsEachWay)
        .SetEase(ek::Ease::InOutSine)
        .SetLoops(-1, ek::LoopType::Yoyo);
}

}  // namespace keel
