#include "scenes/PortModels.h"

#include <cmath>
#include <vector>

#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkyAndSea.h"
#include "platform/scene/GameObject.h"
#include "playfield/CustomField.h"
#include "scenes/ModelKit.h"
#include "scenes/SceneryTextures.h"

namespace keel {

namespace {

using ek::Color;
using ek::Vec3;

const Color kConcrete{0.63f, 0.62f, 0.59f, 1.0f};
const Color kCoping{0.50f, 0.50f, 0.49f, 1.0f};
const Color kQuayWall{0.46f, 0.45f, 0.43f, 1.0f};
const Color kRubber{0.12f, 0.12f, 0.13f, 1.0f};
const Color kBollard{0.20f, 0.22f, 0.25f, 1.0f};
const Color kYard{0.76f, 0.75f, 0.71f, 1.0f};
const Color kFencePost{0.56f, 0.58f, 0.60f, 1.0f};
const Color kFenceRail{0.96f, 0.74f, 0.16f, 1.0f};

constexpr float kQuayTop = -0.02f;  // just under the yard's floor square
constexpr float kQuayBack = -80.0f, kQuayNear = -50.0f, kQuayFar = 90.0f;

// The quay's large faces are cut into tiles this long: short enough for the renderer to take
// their fog from the corners, so its pixels only write a colour.
constexpr float kQuayTile = 12.0f;

ek::MeshPtr QuayMesh() {
    ek::MeshBuilder b;
    constexpr float kBack = kQuayBack, kNear = kQuayNear, kFar = kQuayFar, kFoot = -4.0f;
    const float length = kFar - kNear, middleZ = (kFar + kNear) * 0.5f;
    // No bottoms: they lie under the sea and face away from every camera.
    constexpr unsigned kShown = model::kBoxAll & ~model::kBoxBottom;
    model::TiledBox(b, {(kBack + kQuayEdge - 0.45f) * 0.5f, (kFoot + kQuayTop) * 0.5f, middleZ},
                    {kQuayEdge - 0.45f - kBack, kQuayTop - kFoot, length}, kConcrete, kQuayTile,
                    kShown);
    model::TiledBox(b, {kQuayEdge - 0.225f, (kFoot - 0.01f) * 0.5f, middleZ},
                    {0.45f, -0.01f - kFoot, length}, kCoping, kQuayTile, kShown);
    model::TiledBox(b, {kQuayEdge - 0.02f, (kFoot + kSeaLevel + 0.6f) * 0.5f, middleZ},
                    {0.06f, kSeaLevel + 0.6f - kFoot, length}, kQuayWall, kQuayTile, kShown);
    for (float z = kNear + 2.0f; z < kFar; z += 3.5f)
        model::Box(b, {kQuayEdge + 0.15f, -0.9f, z}, {0.3f, 1.0f, 1.1f}, kRubber);
    for (float z = kNear + 4.0f; z < kFar; z += 7.0f) {
        model::Post(b, {kQuayEdge - 0.2f, 0.0f, z}, 0.14f, 0.35f, kBollard);
        model::Post(b, {kQuayEdge - 0.2f, 0.35f, z}, 0.2f, 0.08f, kBollard);
    }
    return b.Build();
}

// Joints between the slabs: only their tops show, a hair above the concrete. Long and a few
// pixels wide, they keep a mesh of their own, fogged per pixel, so the quay's tiles need not
// be cut along them.
ek::MeshPtr QuayJointsMesh() {
    ek::MeshBuilder b;
    constexpr float kBack = kQuayBack, kNear = kQuayNear, kFar = kQuayFar;
    const ek::Vec3 up(0.0f, 1.0f, 0.0f);
    const float jointY = kQuayTop + 0.008f, slabEnd = kQuayEdge - 0.45f;
    for (float x = -5.5f; x > kBack; x -= 6.0f)
        b.AddQuad({x - 0.025f, jointY, kNear}, {x + 0.025f, jointY, kNear},
                  {x + 0.025f, jointY, kFar}, {x - 0.025f, jointY, kFar}, up, kCoping);
    for (float z = kNear + 1.0f; z < kFar; z += 6.0f)
        b.AddQuad({kBack, jointY, z - 0.025f}, {slabEnd, jointY, z - 0.025f},
                  {slabEnd, jointY, z + 0.025f}, {kBack, jointY, z + 0.025f}, up, kCoping);
    return b.Build();
}

// A shipping container lying along x: one box whose texture draws its ribs and darker end
// frames (the ends themselves take the frame's shade); no bottom.
void Container(ek::MeshBuilder& b, const Vec3& base, const Color& color) {
    const Vec3 half(3.0f, 1.25f, 1.2f);
    const Vec3 c = base + Vec3(0.0f, half.y, 0.0f);
    const auto at = [&](float x, float y, float z) { return c + half * Vec3(x, y, z); };
    const ek::Vec4 whole{0.0f, 0.0f, 1.0f, 1.0f};
    const ek::Vec4 frame{0.0f, 0.0f, 0.01f, 1.0f};
    b.AddQuad(at(-1, -1, -1), at(1, -1, -1), at(1, 1, -1), at(-1, 1, -1), {0, 0, -1}, color, whole);
    b.AddQuad(at(1, -1, 1), at(-1, -1, 1), at(-1, 1, 1), at(1, 1, 1), {0, 0, 1}, color, whole);
    b.AddQuad(at(1, -1, -1), at(1, -1, 1), at(1, 1, 1), at(1, 1, -1), {1, 0, 0}, color, frame);
    b.AddQuad(at(-1, -1, 1), at(-1, -1, -1), at(-1, 1, -1), at(-1, 1, 1), {-1, 0, 0}, color, frame);
    b.AddQuad(at(-1, 1, -1), at(1, 1, -1), at(1, 1, 1), at(-1, 1, 1), {0, 1, 0}, color, whole);
}

// Stacks of containers behind the yard and along the quay, in quiet colours that do not
// compete with the cargo.
ek::MeshPtr ContainerYardMesh() {
    const Color colors[] = {{0.55f, 0.27f, 0.22f, 1.0f},
                            {0.32f, 0.42f, 0.52f, 1.0f},
                            {0.36f, 0.46f, 0.36f, 1.0f},
                            {0.62f, 0.56f, 0.44f, 1.0f},
                            {0.45f, 0.45f, 0.48f, 1.0f}};
    struct Stack {
        float x, z;
        int height;
    };
    const Stack stacks[] = {{-4.0f, 16.0f, 2},  {-10.5f, 16.0f, 3}, {-17.0f, 16.0f, 1},
                            {-4.0f, 18.6f, 3},  {-10.5f, 18.6f, 2}, {-23.5f, 18.6f, 2},
                            {-17.0f, 21.2f, 3}, {-4.0f, 21.2f, 1},  {-17.0f, 3.0f, 2},
                            {-17.0f, 5.6f, 1},  {-23.5f, 5.6f, 3},  {-23.5f, 8.2f, 2},
                            {-17.0f, 10.8f, 3}, {-23.5f, 13.4f, 1}};
    ek::MeshBuilder b;
    int pick = 0;
    for (const Stack& s : stacks)
        for (int level = 0; level < s.height; ++level)
            Container(b, {s.x, 2.55f * static_cast<float>(level), s.z},
                      colors[(pick++ * 3 + level) % 5]);
    return b.Build();
}

ek::MeshPtr FenceMesh(int32_t width) {
    ek::MeshBuilder b;
    const float left = -1.5f, right = static_cast<float>(width) + 0.5f;
    for (float x = left; x <= right + 1e-3f; x += 1.0f)
        model::Box(b, {x, 0.45f, 0.0f}, {0.08f, 0.9f, 0.08f}, kFencePost);
    for (const float y : {0.45f, 0.85f})
        model::Box(b, {(left + right) * 0.5f, y, 0.0f}, {right - left, 0.07f, 0.05f}, kFenceRail);
    return b.Build();
}

}  // namespace

void BuildSea(ek::GameObject& world) {
    ek::GameObject& sea = world.CreateChild("Sea");
    sea.SetLocalPosition({20.0f, kSeaLevel, 10.0f});
    ek::SeaView& look = sea.AddComponent<ek::Sea>().look;
    look.reach = 320.0f;
    look.deep = {0.08f, 0.31f, 0.44f, 1.0f};
    look.light = {0.15f, 0.44f, 0.55f, 1.0f};
    // Under the quay, a little inside its wall: no sea is shaded where it could never show.
    look.land = {kQuayBack, kQuayNear, kQuayEdge - 0.05f, kQuayFar};
}

void BuildSky(ek::GameObject& camera) {
    ek::SkyView& look = camera.AddComponent<ek::Sky>().look;
    look.zenith = {0.32f, 0.56f, 0.84f, 1.0f};
    look.clouds = scenery::Clouds();
}

void BuildQuay(ek::GameObject& world) {
    model::AddModel(world, "Quay", QuayMesh());
    model::AddModel(world, "QuayJoints", QuayJointsMesh());
    ek::Material ribbed = model::Painted();
    ribbed.texture = scenery::ContainerSide();
    model::AddModel(world, "Containers", ContainerYardMesh(), {}, ribbed);
}

ek::GameObject& BuildStorageSquare(ek::GameObject& storage) {
    static const ek::MeshPtr unitSquare = ek::MeshFactory::Plane(1.0f, 1.0f);
    ek::Material floor;
    floor.color = kYard;
    ek::GameObject& square =
        model::AddModel(storage, "StorageSquare", unitSquare, {}, floor).gameObject();
    // A painted line round the yard; it grows with the square.
    ek::Material paint;
    paint.color = kFenceRail;
    ek::GameObject& line =
        model::AddModel(square, "Border", unitSquare, {0.0f, -0.0006f, 0.0f}, paint).gameObject();
    line.SetLocalScale({1.025f, 1.0f, 1.025f});
    return square;
}

void StorageFence::LateUpdate() {
    const CustomField* field = m_Field.Get();
    if (!field || field->m_GridSize.x == m_builtForWidth) return;
    m_builtForWidth = field->m_GridSize.x;
    if (auto* renderer = gameObject().GetComponent<ek::MeshRenderer>())
        renderer->mesh = FenceMesh(m_builtForWidth);
    // The fence starts at the field's first column; only its depth is the field's to set.
    ek::Vec3 p = gameObject().LocalPosition();
    p.x = 0.0f;
    gameObject().SetLocalPosition(p);
}

ek::GameObject& BuildStorageFence(ek::GameObject& storage, CustomField& field) {
    ek::GameObject& fence = model::AddModel(storage, "FenceAfter", nullptr).gameObject();
    fence.AddComponent<StorageFence>().m_Field = &field;
    return fence;
}

}  // namespace keel
