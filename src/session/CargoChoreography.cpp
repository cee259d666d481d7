/*
 * Plays the crane's handling of a piece as tween sequences: lift, turn, drop and landing. Control
 * passes through completion callbacks: Lift leads to AttachToCrane and then FinishLift, both kinds
 * of turn lead to FinishTurn, and Drop and Land finish by calling the cargo. The stages share the
 * session's crane parts and depend on their parenting: the hook starts in the crane's frame, is a
 * child of the piece while carrying it, and goes back to the frame on release. Where a crane part
 * is absent, intervals can take the place of its animation so that the later steps keep their
 * timing.
 */
#include "session/CargoChoreography.h"

#include "platform/app/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "playfield/CustomCargo.h"
#include "playfield/CustomField.h"
#include "session/CraneElement.h"
#include "session/GameManagerScript.h"
#include "session/PanelRotation.h"

namespace keel {

namespace {

const ek::Quat kUnrotated(1.0f, 0.0f, 0.0f, 0.0f);

// How many layers a field's surface stands above the storage floor, in the crane frame.
int32_t FloorLayer(const CustomField& field) {
    return field.m_isShip ? CustomField::DeckRaise(field.m_GridSize.x) : 0;
}

}  // namespace

// The callbacks added to these sequences hold the cargo by reference, so the piece has to outlive
// the sequence it is animated by.
ek::Sequence& CargoChoreography::NewStep(CustomCargo& cargo) const {
    return m_session.engine().tweens().CreateSequence(cargo);
}

// Falls back to the world height when the session has no crane frame.
float CargoChoreography::HeightInCraneFrame(const CustomCargo& cargo) const {
    const ek::GameObject* frame = m_session.m_CraneGlobal.Get();
    const ek::Vec3 world = cargo.gameObject().Position();
    return frame ? frame->InverseTransformPoint(world).y : world.y;
}

// ---- lifting ----

void CargoChoreography::Lift(CustomCargo& cargo, int32_t columnHeight) {
    // The piece must already have a parent field here; it is dereferenced without a fallback,
    // unlike the hook and the frame.
    const CustomField& field = *cargo.m_ParentField;
    ek::Sequence& down = NewStep(cargo);
    CraneElement* hook = m_session.m_CraneElement.Get();
    ek::GameObject* frame = m_session.m_CraneGlobal.Get();
    if (hook && frame) {
        const ek::IVec3& pos = cargo.m_currentPos;
        // The hook starts half a unit short of the piece's x and z and 4 above its carrying
        // height: a piece at x 3, z 2 with a load height of 6 puts it at (2.5, 10, 1.5).
        hook->PlaceAt(*frame, ek::Vec3(static_cast<float>(pos.x) - 0.5f,
                                       static_cast<float>(cargo.m_heightOfLoad) + 4.0f,
                                       static_cast<float>(pos.z) - 0.5f));
        // The column is counted from its own field's surface, while the hook moves in the crane
        // frame, so a ship's raise is added. A column of 3 ends at 2.5 in the storage, and at 3.5
        // on a deck raised by 1.
        const float hookEnd = static_cast<float>(columnHeight + FloorLayer(field)) - 0.5f;
        down.Append(ek::DOLocalMoveY(m_session.engine().tweens(), hook->gameObject(), hookEnd,
                                     kHookDownSeconds)
                        .SetEase(ek::Ease::InSine));
    } else {
        down.AppendInterval(kHookDownSeconds);
    }
    down.OnComplete([this, &cargo, columnHeight] { AttachToCrane(cargo, columnHeight); });
}

void CargoChoreography::AttachToCrane(CustomCargo& cargo, int32_t columnHeight) {
    ek::GameObject* frame = m_session.m_CraneGlobal.Get();
    CraneElement* hook = m_session.m_CraneElement.Get();
    // Reparenting comes before the rise is built because the local targets below are meant as
    // crane frame coordinates. The hook then becomes the piece's child, so it travels with it from
    // here on.
    if (frame) cargo.gameObject().SetParent(frame, true);
    if (hook) hook->gameObject().SetParent(&cargo.gameObject(), true);
    cargo.OnLiftedByCrane();

    // The piece rises to its carrying layer, its frame turning back to unrotated.
    ek::TweenManager& tweens = m_session.engine().tweens();
    const ek::IVec3& pos = cargo.m_currentPos;
    ek::Sequence& rise = NewStep(cargo);
    // The move, the rotation and the hook's animation are all inserted at 0, so they run side by
    // side and FinishLift waits for the longest.
    rise.Insert(0.0f, ek::DOLocalMove(tweens, cargo.gameObject(),
                                      ek::Vec3(static_cast<float>(pos.x),
                                               static_cast<float>(cargo.m_heightOfLoad),
                                               static_cast<float>(pos.z)),
                                      kRiseSeconds));
    rise.Insert(0.0f, ek::DOLocalRotate(tweens, cargo.gameObject(), kUnrotated, kRiseSeconds));
    // For a column of 4 and a piece at layer 1 this passes 2; for a piece at layer 3 it passes 0.
    if (hook)
        rise.Insert(0.0f, hook->AnimationUpAndAlign(static_cast<float>(columnHeight - pos.y - 1),
                                                    kRiseSeconds));
    rise.OnComplete([this, &cargo] { FinishLift(cargo); });
}

void CargoChoreography::FinishLift(CustomCargo& cargo) {
    cargo.OnLiftFinished();
    // The buttons are set before the panel shows. In a tutorial level their visibility is left as
    // it was.
    if (PanelRotation* panel = m_session.m_PanelRotation.Get()) {
        if (!m_session.m_bTutorialLevel) panel->SetVisibilityButton(cargo.m_ProtectDirection);
        panel->Show(true);
    }
    m_session.AlignPanelRotation();
    m_session.OnSelectCargoExternalEvent();
    CustomField* field = cargo.m_ParentField.Get();
    // Only a piece lifted from a ship that is already aligned sends this; a storage piece never
    // does.
    if (field && field->m_isShip && field->m_bIsAligned) m_session.NotifyShipAligned(*field);
}

// ---- turns ----

void CargoChoreography::Turn(CustomCargo& cargo, bool upsideDown, float turningCraneReach) {
    if (upsideDown)
        StartUpsideDownTurn(cargo, turningCraneReach);
    else
        StartHorizontalTurn(cargo);
}

void CargoChoreography::StartHorizontalTurn(CustomCargo& cargo) {
    if (PanelRotation* panel = m_session.m_PanelRotation.Get())
        panel->ActualLayDownButton(cargo.m_LayDownAvailable, false);
    ek::Sequence& step = NewStep(cargo);
    // Only the body turns. The hook is parented to the cargo's own object, whose rotation is not
    // animated here.
    if (ek::GameObject* body = cargo.m_realObject.Get())
        step.Append(ek::DOLocalRotate(m_session.engine().tweens(), *body,
                                      VisibleRotation(cargo.m_CurrentState),
                                      kHorizontalTurnSeconds));
    else
        step.AppendInterval(kHorizontalTurnSeconds);
    step.OnComplete([this, &cargo] { FinishTurn(cargo, false); });
}

void CargoChoreography::StartUpsideDownTurn(CustomCargo& cargo, float turningCraneReach) {
    ek::TweenManager& tweens = m_session.engine().tweens();
    CraneElement* turning = m_session.m_CraneRotation.Get();
    CraneElement* lifting = m_session.m_CraneElement.Get();
    ek::GameObject* frame = m_session.m_CraneGlobal.Get();
    const float height = static_cast<float>(cargo.m_heightOfLoad);
    ek::Sequence& turn = NewStep(cargo);

    // 0 - 0.5 s: the turning crane comes down beside the piece and grips it.
    if (turning && frame) {
        // The turning part starts clear of the piece: x 3 with a reach of 2 puts it at x 6, and 4
        // above the carrying height.
        turning->PlaceAt(
            *frame, ek::Vec3(static_cast<float>(cargo.m_currentPos.x) + turningCraneReach + 1.0f,
                             height + 4.0f, static_cast<float>(cargo.m_currentPos.z)));
        // This has to last one stage. The judging callback is appended after it, while the later
        // stages are inserted at fixed times, so another length would pull them apart.
        turn.Append(turning->AnimationUpsideDownRotationStart(height));
    } else {
        turn.AppendInterval(kUpsideDownStageSeconds);
    }
    // 0.5 s: the new cells are judged.
    turn.AppendCallback([this, &cargo] {
        // Judging comes first so that the panel gets m_LayDownAvailable as it stands for the new
        // cells.
        cargo.JudgeTurnedCells();
        if (PanelRotation* panel = m_session.m_PanelRotation.Get())
            panel->ActualLayDownButton(cargo.m_LayDownAvailable, false);
    });
    // 0.5 - 1 s: the body turns with the ropes of both crane parts.
    const float turnStart = kUpsideDownStageSeconds;
    if (ek::GameObject* body = cargo.m_realObject.Get())
        turn.Insert(turnStart,
                    ek::DOLocalRotate(tweens, *body, VisibleRotation(cargo.m_CurrentState),
                                      kUpsideDownStageSeconds));
    if (turning) turn.Insert(turnStart, turning->AnimationRopeRotationUpsideDownSecond());
    if (lifting) turn.Insert(turnStart, lifting->AnimationRopeElementUpsideDownSecond());
    // 1 - 1.5 s: the lifting hook lets go and rises away; the turning part now holds the piece.
    const float releaseStart = 2.0f * kUpsideDownStageSeconds;
    if (lifting && frame) {
        // The hook leaves the piece as its removal starts, so from then on it moves relative to
        // the frame. Both pointers are taken when the sequence is built and must still be valid a
        // second later.
        turn.InsertCallback(releaseStart,
                            [lifting, frame] { lifting->gameObject().SetParent(frame, true); });
        turn.Insert(releaseStart, lifting->AnimationRemoveCraneElement(height));
    } else {
        // An empty nested sequence fills the third stage, so FinishTurn still comes at 1.5 s.
        turn.Insert(releaseStart, NewStep(cargo).AppendInterval(kUpsideDownStageSeconds));
    }
    turn.OnComplete([this, &cargo] { FinishTurn(cargo, true); });
}

void CargoChoreography::FinishTurn(CustomCargo& cargo, bool cranesChangeRoles) {
    if (PanelRotation* panel = m_session.m_PanelRotation.Get()) panel->SetWaitingState(false);
    if (cranesChangeRoles) {
        // The part that turned the piece holds it from now on and travels with it.
        if (CraneElement* holder = m_session.m_CraneRotation.Get())
            holder->gameObject().SetParent(&cargo.gameObject(), true);
        // The swap follows the reparenting, because m_CraneRotation must still name the part that
        // did the turning when it is attached. Land later looks for the holding part in
        // m_CraneElement.
        m_session.SwapCraneParts();
    }
    cargo.OnTurnFinished();
    m_session.OnCargoRotateExternalEvent();
}

// ---- the drop and the landing ----

void CargoChoreography::Drop(CustomCargo& cargo, const ek::Vec3& target) {
    if (PanelRotation* panel = m_session.m_PanelRotation.Get()) panel->Show(false);
    ek::Sequence& drop = NewStep(cargo);
    drop.Append(ek::DOMove(m_session.engine().tweens(), cargo.gameObject(), target, kDropSeconds)
                    .SetEase(ek::Ease::InQuad));
    // Nothing touched (a field without a collision box): the piece lands where it is.
    drop.OnComplete([&cargo] { cargo.OnDropEndedWithoutContact(); });
    // Keeps the running fall reachable from the cargo. If it is left to complete, that counts as
    // having touched nothing.
    cargo.m_movingYTween = drop;
}

void CargoChoreography::Land(CustomCargo& cargo) {
    CustomField& field = *cargo.m_ParentField;
    CraneElement* hook = m_session.m_CraneElement.Get();
    ek::GameObject* frame = m_session.m_CraneGlobal.Get();
    // Measured before the settling moves the piece, since the released hook no longer follows it.
    const float hookHeight = HeightInCraneFrame(cargo);
    // The hook lets go of the piece and stays in the crane's frame.
    if (hook && frame && hook->gameObject().IsChildOf(cargo.gameObject()))
        hook->gameObject().SetParent(frame, true);
    // The plane becomes the parent before the tween is built, because the resting position is a
    // local one and would mean another place under the crane's frame.
    if (ek::GameObject* plane = field.m_CargoPlane.Get()) cargo.gameObject().SetParent(plane, true);

    ek::TweenManager& tweens = m_session.engine().tweens();
    ek::Sequence& settle = NewStep(cargo);
    settle.Append(
        ek::DOLocalMove(tweens, cargo.gameObject(), cargo.RestingLocalPosition(), kSettleSeconds));
    // Join runs this together with the move, while the hook's removal is appended and so waits
    // until the piece has settled. FinishLanding comes after both.
    settle.Join(ek::DOLocalRotate(tweens, cargo.gameObject(), kUnrotated, kSettleSeconds));
    if (hook)
        settle.Append(hook->AnimationSimpleRemoveCraneElement(hookHeight));
    else
        settle.AppendInterval(CraneElement::kRemoveSeconds);
    settle.OnComplete([&cargo] { cargo.FinishLanding(); });
}

}  // namespace keel
