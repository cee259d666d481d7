#pragma once
// The frame probe's scene: N instanced lit cubes over the sea, with 200 UI quads and a few
// texts, drawn straight through a window backend (no engine, no game). Shared by frame_probe
// and scene_timing, which sets it beside the game's scenes at their cube counts.
#include <chrono>
#include <cmath>
#include <vector>

#include "platform/backend/sdl_gl/SdlGlBackend.h"
#include "platform/input/Input.h"
#include "platform/render/MeshFactory.h"

namespace probe {

using namespace ek;

inline constexpr int kUiQuads = 200;

// A camera at `position` looking at `target`, as the game's camera builds its view: the
// engine's +Z forward is mirrored onto OpenGL's -Z.
inline CameraView MakeCamera(Vec3 position, Vec3 target, float aspect) {
    const Vec3 forward = glm::normalize(target - position);
    const Vec3 right = glm::normalize(glm::cross(Vec3(0, 1, 0), forward));
    Mat4 world(1.0f);
    world[0] = Vec4(right, 0);
    world[1] = Vec4(glm::cross(forward, right), 0);
    world[2] = Vec4(forward, 0);
    world[3] = Vec4(position, 1);
    CameraView camera;
    camera.view = glm::scale(Mat4(1.0f), Vec3(1, 1, -1)) * glm::inverse(world);
    camera.projection = glm::perspective(glm::radians(50.0f), aspect, 0.3f, 500.0f);
    camera.position = position;
    return camera;
}

inline MeshDraw Draw(const Mesh& mesh, const Mat4& model, const Color& color) {
    MeshDraw draw;
    draw.mesh = &mesh;
    draw.model = model;
    draw.color = color;
    return draw;
}

inline void AddUi(RenderList& list, IVec2 screen) {
    for (int i = 0; i < kUiQuads; ++i) {
        UIItem item;
        const int column = i % 20, row = i / 20;
        item.quad.rect = {20.0f + column * 62.0f, screen.y - 60.0f - row * 22.0f, 56.0f, 18.0f};
        item.quad.color = Color(0.1f + 0.04f * (i % 10), 0.3f, 0.5f, 0.8f);
        item.quad.cornerRadius = (i % 3) * 4.0f;
        item.quad.radialFill = i % 7 == 0 ? 0.6f : 1.0f;
        list.ui.push_back(item);
    }
    for (int i = 0; i < 4; ++i) {
        UIItem item;
        item.kind = UIItem::Kind::Text;
        item.text.rect = {20.0f + i * 300.0f, 20.0f, 280.0f, 40.0f};
        item.text.text = i % 2 ? "Погрузка судов" : "Even Keel";
        list.ui.push_back(item);
    }
}

// Draws `warmUp` frames, then times `frames` more; one time per timed frame, in ms.
inline std::vector<double> TimeFrames(SdlGlBackend& backend, int cubes, int warmUp, int frames) {
    const IVec2 screen = backend.ScreenSize();
    auto sea = MeshFactory::Plane(800.0f, 800.0f, 1);
    auto cube = MeshFactory::Cube();
    RenderList list;
    list.hasCamera = true;
    list.screenSize = screen;
    list.camera = MakeCamera({0, 16, -22}, {0, 0, 4}, float(screen.x) / float(screen.y));
    AddUi(list, screen);

    Input input;
    AppEvents events;
    std::vector<double> frameMs;
    auto last = std::chrono::steady_clock::now();
    const int side = std::max(1, static_cast<int>(std::ceil(std::sqrt(double(cubes)))));
    for (int frame = 0; frame < warmUp + frames; ++frame) {
        input.BeginFrame();
        backend.PollEvents(input, events);
        list.meshes.clear();
        list.meshes.push_back(Draw(*sea, Mat4(1.0f), Color(0.16f, 0.42f, 0.62f, 1.0f)));
        const float spin = frame * 0.02f;
        for (int i = 0; i < cubes; ++i) {
            const Vec3 p((i % side - side * 0.5f) * 1.1f, 0.5f,
                         (i / side - side * 0.5f) * 1.1f + 4);
            Mat4 model = glm::rotate(glm::translate(Mat4(1.0f), p), spin + i, Vec3(0, 1, 0));
            list.meshes.push_back(
                Draw(*cube, model, Color(0.3f + 0.7f * (i % 5) / 4.0f, 0.6f, 0.4f, 1.0f)));
        }
        backend.Render(list);
        const auto now = std::chrono::steady_clock::now();
        if (frame >= warmUp)
            frameMs.push_back(std::chrono::duration<double, std::milli>(now - last).count());
        last = now;
    }
    return frameMs;
}

}  // namespace probe
