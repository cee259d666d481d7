/*
 * Moves a ship's wave pivot up and down and pitches it by stepping through two tables of poses.
 * MakeWaveMoving stops whatever runs, brings the pivot to the pose of state plus force, at once or
 * through a short settle sequence, and StartLoop then repeats the four poses of that state without
 * end. Heights are offsets from the height that Awake stores, so Awake must run before a pose is
 * shown. One handle keeps the settle and another the loop, and StopWaveMoving kills both.
 */
#include "session/WaveMovingScript.h"

#include "platform/app/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"

namespace keel {

namespace {

using E = ek::Ease;

ek::Quat Pitch(float degrees) {
    return ek::AngleAxis(degrees, {1.0f, 0.0f, 0.0f});
}

}  // namespace

// Each ease belongs to the step that arrives at its pose. OutSine slows into a crest or trough and
// InSine gathers speed away from it, so 0, 0.3, 0, -0.3 joins into one smooth wave.
const std::array<WaveMovingScript::Record, WaveMovingScript::kRecordCount>
    WaveMovingScript::movingRecords{{{0.0f, E::InSine},
                                     {0.3f, E::OutSine},
                                     {0.0f, E::InSine},
                                     {-0.3f, E::OutSine},
                                     {0.1f, E::InSine},
                                     {0.4f, E::OutSine},
                                     {0.1f, E::InSine},
                                     {-0.1f, E::OutSine},
                                     {0.1f, E::InSine},
                                     {0.4f, E::OutSine},
                                     {0.1f, E::InSine},
                                     {-0.1f, E::OutSine}}};

// The extremes lie one step away from those of the heights: in the middle state the pitch is 3 or
// -3 degrees where the height offset is 0. The back state swings about -1 degree (1 to -3), the
// front state about 1 degree (3 to -1).
const std::array<WaveMovingScript::Record, WaveMovingScript::kRecordCount>
    WaveMovingScript::rotatingRecords{{{3.0f, E::OutSine},
                                       {0.0f, E::InSine},
                                       {-3.0f, E::OutSine},
                                       {0.0f, E::InSine},
                                       {1.0f, E::OutSine},
                                       {-0.5f, E::InSine},
                                       {-3.0f, E::OutSine},
                                       {-0.5f, E::InSine},
                                       {3.0f, E::OutSine},
                                       {0.5f, E::InSine},
                                       {-1.0f, E::OutSine},
                                       {0.5f, E::InSine}}};

void WaveMovingScript::Awake() {
    m_baseHeight = gameObject().LocalPosition().y;
}

int32_t WaveMovingScript::IndexOf(EnumOnShipPosition state, int32_t force) {
    return static_cast<int32_t>(state) + force;
}

void WaveMovingScript::ShowPose(int32_t index) {
    ek::Vec3 p = gameObject().LocalPosition();
    // Added to the stored base and not to the current height, so repeated calls do not pile up.
    p.y = m_baseHeight + movingRecords[index].value;
    gameObject().SetLocalPosition(p);
    gameObject().SetLocalRotation(Pitch(rotatingRecords[index].value));
}

void WaveMovingScript::MakeWaveMoving(EnumOnShipPosition newShipOrientation,
                                      EnumForcePosition cargoForcePosition, bool immidiate) {
    const int32_t force = static_cast<int32_t>(cargoForcePosition);
    const int32_t k = IndexOf(newShipOrientation, force);
    StopWaveMoving();
    if (immidiate) {
        ShowPose(k);
        StartLoop(newShipOrientation, force);
        return;
    }
    ek::TweenManager& tweens = engine().tweens();
    ek::Sequence& settle = tweens.CreateSequence(*this);
    settle.Insert(0.0f, ek::DOLocalMoveY(tweens, gameObject(),
                                         m_baseHeight + movingRecords[k].value, kSettleSeconds));
    settle.Insert(0.0f, ek::DOLocalRotate(tweens, gameObject(), Pitch(rotatingRecords[k].value),
                                          kSettleSeconds));
    settle.OnComplete([this, newShipOrientation, force] { StartLoop(newShipOrientation, force); });
    m_settle = settle;
}

void WaveMovingScript::StartLoop(EnumOnShipPosition state, int32_t force) {
    // Two chains of four 4 s steps, run together; the cycle starts with the pose after force.
    ek::TweenManager& tweens = engine().tweens();
    ek::Sequence& loop = tweens.CreateSequence(*this);
    for (int32_t i = 0; i < 4; ++i) {
        // With state 4 and force 1 the steps go to poses 6, 7, 4 and 5. The last is the pose the
        // loop began in, so the restart shows no jump.
        const int32_t index = IndexOf(state, (force + i + 1) % 4);
        const float at = kStepSeconds * static_cast<float>(i);
        loop.Insert(at, ek::DOLocalMoveY(tweens, gameObject(),
                                         m_baseHeight + movingRecords[index].value, kStepSeconds)
                            .SetEase(movingRecords[index].ease));
        loop.Insert(at, ek::DOLocalRotate(tweens, gameObject(), Pitch(rotatingRecords[index].value),
                                          kStepSeconds)
                            .SetEase(rotatingRecords[index].ease));
    }
    loop.SetLoops(-1, ek::LoopType::Restart);
    mySequenceRotateCosine = loop;
}

// Either phase may be running, so both handles are killed. Nothing here takes the pivot back to
// m_baseHeight.
void WaveMovingScript::StopWaveMoving() {
    m_settle.Kill();
    mySequenceRotateCosine.Kill();
}

}  // namespace keel
