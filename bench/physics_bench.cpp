// Ray casts and contact steps against a loaded playfield: 500 unit boxes in 125 four-cube
// pieces (body object, "realObject", one child per cube), stacked on a floor slab.
#include <benchmark/benchmark.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsFrame.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"

namespace {

using namespace ek;

constexpr int kPieces = 125;
constexpr int kCubesPerPiece = 4;
constexpr int kGridSide = 10;  // 10 x 10 columns of straight pieces lying along x

struct Playfield {
    Scene scene{"bench"};
    PhysicsWorld world;
    GameObject* field = nullptr;
    Camera* camera = nullptr;
    std::vector<GameObject*> pieces;

    Playfield() {
        field = &scene.CreateObject("Field");
        GameObject& floor = field->CreateChild("Floor");
        floor.SetLocalPosition({20.0f, -1.0f, 5.0f});
        floor.AddComponent<BoxCollider>().SetSize({60.0f, 1.0f, 30.0f});
        for (int p = 0; p < kPieces; ++p) {
            GameObject& piece = field->CreateChild("Piece" + std::to_string(p));
            piece.SetTag("Cargo");
            piece.AddComponent<PhysicsBody>();
            const int column = p % (kGridSide * kGridSide / kCubesPerPiece);
            const int layer = p / (kGridSide * kGridSide / kCubesPerPiece);
            piece.SetLocalPosition({float(column % 5) * kCubesPerPiece, float(layer) - 0.5f + 1.0f,
                                    float(column / 5)});
            GameObject& real = piece.CreateChild("realObject");
            for (int c = 0; c < kCubesPerPiece; ++c) {
                GameObject& cube = real.CreateChild("Cube");
                cube.SetLocalPosition({float(c), 0.0f, 0.0f});
                cube.AddComponent<BoxCollider>();
            }
            pieces.push_back(&piece);
        }
        GameObject& cameraObject = scene.CreateObject("Camera");
        cameraObject.SetPosition({10.0f, 18.0f, -12.0f});
        cameraObject.SetEulerAngles({45.0f, 0.0f, 0.0f});
        camera = &cameraObject.AddComponent<Camera>();
        camera->SetViewportSize({1280, 720});
        world.Step(scene);
    }

    // Rays through a spread of screen points, as touches would cast them.
    std::vector<Ray> TouchRays() const {
        std::vector<Ray> rays;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                rays.push_back(camera->ScreenPointToRay({80.0f + x * 160.0f, 45.0f + y * 90.0f}));
        return rays;
    }
};

constexpr float kFar = std::numeric_limits<float>::infinity();

void BM_RaycastNearest500(benchmark::State& state) {
    Playfield playfield;
    const std::vector<Ray> rays = playfield.TouchRays();
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        RaycastHit hit;
        hits += playfield.world.Raycast(playfield.scene, rays[i++ % rays.size()], kFar, hit);
    }
    state.counters["hit_ratio"] = double(hits) / double(i);
}
BENCHMARK(BM_RaycastNearest500);

void BM_RaycastFiltered500(benchmark::State& state) {
    Playfield playfield;
    const std::vector<Ray> rays = playfield.TouchRays();
    RaycastFilter filter;
    filter.includeTags = {"Cargo"};
    size_t i = 0;
    for (auto _ : state) {
        RaycastHit hit;
        benchmark::DoNotOptimize(
            playfield.world.Raycast(playfield.scene, rays[i++ % rays.size()], kFar, hit, filter));
    }
}
BENCHMARK(BM_RaycastFiltered500);

void BM_RaycastAll500(benchmark::State& state) {
    Playfield playfield;
    const std::vector<Ray> rays = playfield.TouchRays();
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            playfield.world.RaycastAll(playfield.scene, rays[i++ % rays.size()], kFar));
}
BENCHMARK(BM_RaycastAll500);

// A ray cast right after a piece moved: the pose sync has Bullet work to do.
void BM_RaycastAfterAMove500(benchmark::State& state) {
    Playfield playfield;
    const std::vector<Ray> rays = playfield.TouchRays();
    size_t i = 0;
    for (auto _ : state) {
        GameObject& piece = *playfield.pieces[i % playfield.pieces.size()];
        piece.SetLocalPosition(piece.LocalPosition() + Vec3(0.0f, (i & 1) ? -0.01f : 0.01f, 0.0f));
        RaycastHit hit;
        benchmark::DoNotOptimize(
            playfield.world.Raycast(playfield.scene, rays[i++ % rays.size()], kFar, hit));
    }
}
BENCHMARK(BM_RaycastAfterAMove500);

// A frame's physics stage with nothing moved: every box rests on or beside another.
void BM_StepResting500(benchmark::State& state) {
    Playfield playfield;
    for (auto _ : state) playfield.world.Step(playfield.scene);
}
BENCHMARK(BM_StepResting500);

// A frame in which the whole field moved (the ship rolling on the waves).
void BM_StepFieldMoved500(benchmark::State& state) {
    Playfield playfield;
    int frame = 0;
    for (auto _ : state) {
        playfield.field->SetLocalEulerAngles({0.0f, 0.0f, (frame++ % 2) ? 1.0f : -1.0f});
        playfield.world.Step(playfield.scene);
    }
}
BENCHMARK(BM_StepFieldMoved500);

// A frame of a rocking ship under a still pointer: the field rolls, the hover casts its ray,
// the physics steps. Argument 1: the field kept as one frame (PhysicsFrame), as the game's
// ships and storage are; 0: every box followed on its own.
void BM_FieldRockingUnderThePointer500(benchmark::State& state) {
    Playfield playfield;
    if (state.range(0) == 1) playfield.field->AddComponent<PhysicsFrame>();
    playfield.world.Step(playfield.scene);
    const Ray hover = playfield.camera->ScreenPointToRay({640.0f, 360.0f});
    int frame = 0;
    size_t hits = 0;
    for (auto _ : state) {
        const float roll = 1.5f * std::sin(float(frame++) * 0.1f);
        playfield.field->SetLocalEulerAngles({0.0f, 0.0f, roll});
        RaycastHit hit;
        hits += playfield.world.Raycast(playfield.scene, hover, kFar, hit);
        playfield.world.Step(playfield.scene);
    }
    state.counters["hit_ratio"] = double(hits) / double(frame);
}
BENCHMARK(BM_FieldRockingUnderThePointer500)->Arg(0)->Arg(1);

}  // namespace
