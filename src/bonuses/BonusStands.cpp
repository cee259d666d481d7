#include "bonuses/BonusStands.h"

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "playfield/CustomField.h"

namespace keel {

namespace {

// Clear ground between the yard's painted line and what a stand shows.
constexpr float kGap = 0.4f;
// From one stand's middle to the other's.
constexpr float kSpacing = 2.2f;
// How far past its middle a stand covers the ground as the play camera sees it from 45 degrees
// up: the infinity mark's top corner, as far beyond as it is out and up.
constexpr float kCoverBeyondMiddle = kBonusMarkHalfWidth + kBonusMarkTop;
// Wider than this (width over height) the stands go along the side: a square window frames the
// play by its width and has no room beside it.
constexpr float kWideAspect = 1.2f;

}  // namespace

bool WideForBonusStands(ek::IVec2 screen) {
    return screen.y > 0 &&
           static_cast<float>(screen.x) >= kWideAspect * static_cast<float>(screen.y);
}

YardOutline YardOf(const CustomField& storage) {
    const ek::GameObject* plane = storage.m_CargoPlane.Get();
    const ek::GameObject& frame = plane ? *plane : storage.gameObject();
    const ek::Vec3 size(storage.m_GridSize);
    // Cubes stand on the cells' centres; the yard reaches a cell beyond the outer cells, its
    // painted line a little more (well inside the gap).
    const ek::Vec3 a = frame.TransformPoint({-1.5f, 0.0f, -1.5f});
    const ek::Vec3 b = frame.TransformPoint({size.x + 0.5f, 0.0f, size.z + 0.5f});
    return {{std::min(a.x, b.x), std::min(a.z, b.z)}, {std::max(a.x, b.x), std::max(a.z, b.z)}};
}

BonusStandPlaces PlaceBonusStands(const YardOutline& yard, bool wideWindow) {
    if (wideWindow) {
        // Along the land side, about the yard's middle; their tall parts lean away from the
        // yard on the screen, since the camera looks at the play from the quay's side of them.
        const float x = yard.low.x - kGap - kBonusStandHalfWidth;
        const float z = 0.5f * (yard.low.y + yard.high.y);
        return {{x, 0.0f, z + 0.5f * kSpacing}, {x, 0.0f, z - 0.5f * kSpacing}};
    }
    // In front, from the land side on: a narrow yard keeps the pair off the quay's edge, over
    // which the ship's stern shows.
    const float z = yard.low.y - kGap - kCoverBeyondMiddle;
    const float x =
        std::min(yard.low.x + kBonusStandHalfWidth, yard.high.x - kBonusStandHalfWidth - kSpacing);
    return {{x, 0.0f, z}, {x + kSpacing, 0.0f, z}};
}

std::vector<ek::Vec3> BonusStandCorners(const ek::Vec3& foot) {
    std::vector<ek::Vec3> corners;
    const auto box = [&](float half, float low, float high) {
        for (float x : {-half, half})
            for (float z : {-half, half})
                for (float y : {low, high}) corners.push_back(foot + ek::Vec3(x, y, z));
    };
    box(kBonusStandHalfWidth, 0.0f, kBonusIconTop);
    box(kBonusMarkHalfWidth, kBonusIconTop, kBonusMarkTop);
    return corners;
}

BonusStands::PlacedFor BonusStands::Now() const {
    PlacedFor now;
    if (const CustomField* storage = m_Storage.Get()) {
        now.size = storage->m_GridSize;
        now.minimalPoint = storage->m_PosOfMinimalPoint;
        now.rootPosition = storage->gameObject().Position();
    }
    if (const ek::Camera* camera = m_Camera.Get())
        now.wide = WideForBonusStands(camera->ViewportSize());
    return now;
}

void BonusStands::FollowStorage() {
    if (!m_placed || Now() != m_placedFor) PlaceNow();
}

BonusStandPlaces BonusStands::PlacesNow() const {
    const CustomField* storage = m_Storage.Get();
    return storage ? PlaceBonusStands(YardOf(*storage), Now().wide) : BonusStandPlaces{};
}

void BonusStands::PlaceNow() {
    if (!m_Storage.Get()) return;
    m_placedFor = Now();
    m_placed = true;
    const BonusStandPlaces places = PlacesNow();
    if (ek::GameObject* clear = m_ClearStand.Get()) clear->SetPosition(places.clear);
    if (ek::GameObject* pause = m_PauseStand.Get()) pause->SetPosition(places.pause);
}

std::vector<ek::Vec3> BonusStands::FramedCorners() const {
    std::vector<ek::Vec3> corners;
    if (!m_Storage.Get()) return corners;
    const BonusStandPlaces places = PlacesNow();
    const auto add = [&](const ek::Handle<ek::GameObject>& stand, const ek::Vec3& foot) {
        if (const ek::GameObject* object = stand.Get(); object && object->ActiveInHierarchy())
            for (const ek::Vec3& corner : BonusStandCorners(foot)) corners.push_back(corner);
    };
    add(m_ClearStand, places.clear);
    add(m_PauseStand, places.pause);
    return corners;
}

}  // namespace keel
