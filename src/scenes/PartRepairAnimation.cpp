/*
 * Plays a part's change from its worn look to its new one as timed changes to their local
 * transforms. Enabling only raises a flag; the next Update runs Begin, which finds the looks by
 * name and resets the state, and then Step advances m_elapsed and poses the look that is showing.
 * Swap hands over from worn to new, and Finish rests the new look, clears the sparks and disables
 * the component. An empty m_worn is what sends a part straight to the drop, without the lift.
 */
#include "scenes/PartRepairAnimation.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Engine.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/tween/Ease.h"
#include "scenes/ModelKit.h"

namespace keel {

namespace {

using ek::Vec3;

constexpr float kLiftEnd = 0.8f;  // the worn part is up and shaking; the new one takes its place
constexpr float kSettleEnd = 1.6f;
constexpr float kLift = 0.6f;
constexpr float kDropFrom = 1.2f;  // a fitted part comes down from this high
constexpr int kSparkCount = 12;
// Sparks appear at kSettleEnd at the earliest, so 1.6 + 0.6 = 2.2 just fits kDuration; with a
// longer life Finish would remove them while still visible.
constexpr float kSparkLife = 0.6f;
constexpr float kSparkSize = 0.16f;
const ek::Color kSparkColor{1.0f, 0.86f, 0.42f, 1.0f};

float Clamp01(float t) {
    return std::clamp(t, 0.0f, 1.0f);
}

// The middle of what the part shows, in the part's frame.
Vec3 MeshCentre(const ek::GameObject& look) {
    const auto* renderer = look.GetComponent<ek::MeshRenderer>();
    if (!renderer || !renderer->mesh || renderer->mesh->vertices.empty()) return Vec3(0.0f);
    return (renderer->mesh->BoundsMin() + renderer->mesh->BoundsMax()) * 0.5f;
}

Vec3 MeshSize(const ek::GameObject& look) {
    const auto* renderer = look.GetComponent<ek::MeshRenderer>();
    if (!renderer || !renderer->mesh || renderer->mesh->vertices.empty()) return Vec3(0.0f);
    return renderer->mesh->BoundsMax() - renderer->mesh->BoundsMin();
}

void Rest(ek::GameObject& look) {
    look.SetLocalPosition(Vec3(0.0f));
    look.SetLocalEulerAngles(Vec3(0.0f));
    look.SetLocalScale(Vec3(1.0f));
}

}  // namespace

void PartRepairAnimation::OnEnable() {
    // Attaching the component enables it too; the repair begins with the first frame it runs.
    m_starting = true;
}

void PartRepairAnimation::Begin() {
    m_starting = false;
    ClearSparks();
    m_elapsed = 0.0f;
    m_swapped = false;
    m_sparked = false;
    ek::GameObject& part = gameObject();
    ek::GameObject* fitted = part.Find("Add");
    m_new = fitted ? fitted : part.Find("good");
    // "Add" takes precedence: m_worn then stays empty even if there is a "bad" look.
    m_worn = fitted ? nullptr : part.Find("bad");
    if (ek::GameObject* worn = m_worn.Get()) {
        Rest(*worn);
        worn->SetActive(true);
        if (ek::GameObject* fresh = m_new.Get()) fresh->SetActive(false);
    } else if (ek::GameObject* fresh = m_new.Get()) {
        Swap();
        // Has to follow Swap, which leaves the look at kLift; the drop then starts at 1.2 instead
        // of 0.6.
        fresh->SetLocalPosition({0.0f, kDropFrom, 0.0f});
    }
}

void PartRepairAnimation::Update() {
    if (m_starting) Begin();
    Step(engine().time().DeltaTime());
}

void PartRepairAnimation::Step(float dt) {
    m_elapsed += dt;
    MoveSparks(dt);
    if (ek::GameObject* worn = m_worn.Get(); worn && !m_swapped) {
        // Up and shaking, faster as it rises.
        const float t = Clamp01(m_elapsed / kLiftEnd);
        // The swing widens with t while its rate stays the same: halfway up it reaches 0.8 about z
        // and 0.4 about x.
        const float shake = std::sin(m_elapsed * 55.0f) * 1.6f * t;
        worn->SetLocalPosition({0.0f, kLift * ek::Evaluate(ek::Ease::OutCubic, t), 0.0f});
        worn->SetLocalEulerAngles({shake * 0.5f, 0.0f, shake});
        if (m_elapsed >= kLiftEnd) Swap();
        return;
    }
    ek::GameObject* fresh = m_new.Get();
    if (!fresh) {
        Finish();
        return;
    }
    const float start = m_worn.Get() ? kLiftEnd : 0.0f;
    const float height = m_worn.Get() ? kLift : kDropFrom;
    // After a lift the fall runs from 0.8 to 1.6 s, so at 1.2 s t is 0.5; without one it runs from
    // 0, and t is already 0.75.
    const float t = Clamp01((m_elapsed - start) / (kSettleEnd - start));
    const float landed = ek::Evaluate(ek::Ease::OutBounce, t);
    fresh->SetLocalPosition({0.0f, height * (1.0f - landed), 0.0f});
    // A little swell as it settles, gone by the end.
    const float swell = 1.0f + 0.06f * std::sin(ek::kPi * t);
    fresh->SetLocalScale(Vec3(swell));
    // MoveSparks has already run in this step, so new sparks first move on the next frame. One
    // long frame can pass both limits, and then Finish clears them at once.
    if (t >= 1.0f && !m_sparked) ThrowSparks();
    if (m_elapsed >= kDuration) Finish();
}

void PartRepairAnimation::Swap() {
    m_swapped = true;
    if (ek::GameObject* worn = m_worn.Get()) {
        Rest(*worn);
        // Hidden, not destroyed: Step still asks m_worn which start and height to use, and a
        // replay begins with this look.
        worn->SetActive(false);
    }
    if (ek::GameObject* fresh = m_new.Get()) {
        Rest(*fresh);
        fresh->SetLocalPosition({0.0f, kLift, 0.0f});
        fresh->SetActive(true);
    }
}

void PartRepairAnimation::Finish() {
    if (ek::GameObject* fresh = m_new.Get()) Rest(*fresh);
    ClearSparks();
    SetEnabled(false);
}

void PartRepairAnimation::ThrowSparks() {
    m_sparked = true;
    const ek::GameObject* fresh = m_new.Get();
    if (!fresh) return;
    static const ek::MeshPtr sparkMesh = ek::MeshFactory::Cube();
    ek::Material glow;
    glow.unlit = true;
    glow.color = kSparkColor;
    const Vec3 centre = MeshCentre(*fresh);
    // Half the size puts the ring at the edge of the mesh; the minimum of 0.2 keeps it open for a
    // tiny or missing mesh.
    const Vec3 reach = glm::max(MeshSize(*fresh) * 0.5f, Vec3(0.2f));
    for (int i = 0; i < kSparkCount; ++i) {
        const float a = 2.0f * ek::kPi * static_cast<float>(i) / kSparkCount;
        const Vec3 out(std::cos(a), 0.0f, std::sin(a));
        ek::GameObject& spark =
            model::AddModel(gameObject(), "Spark", sparkMesh, centre + out * reach, glow)
                .gameObject();
        spark.SetLocalScale(Vec3(kSparkSize));
        // The upward speed cycles through 2.5, 3.3 and 4.1, four sparks each, so the ring breaks
        // up as it flies.
        m_sparks.push_back({&spark, out * 2.2f + Vec3(0.0f, 2.5f + 0.8f * (i % 3), 0.0f)});
    }
}

void PartRepairAnimation::MoveSparks(float dt) {
    for (Spark& spark : m_sparks) {
        ek::GameObject* object = spark.object.Get();
        if (!object) continue;
        spark.velocity.y -= 9.0f * dt;
        object->SetLocalPosition(object->LocalPosition() + spark.velocity * dt);
        // The scale is uniform, so x stands for all three axes; it falls from 0.16 to 0 in
        // kSparkLife and is held there, never negative.
        const float shrink = std::max(0.0f, object->LocalScale().x - kSparkSize / kSparkLife * dt);
        object->SetLocalScale(Vec3(shrink));
    }
}

void PartRepairAnimation::ClearSparks() {
    for (Spark& spark : m_sparks)
        if (ek::GameObject* object = spark.object.Get()) object->Destroy();
    m_sparks.clear();
}

}  // namespace keel
