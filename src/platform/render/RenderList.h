#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace ek {

class Mesh;

// What one frame draws, gathered from the scene by the engine and handed to the renderer.
// 3D items are drawn with the camera and the sun; items with the same mesh and material
// settings are drawn as one instanced batch. UI items follow in order, over everything.

struct CameraView {
    Mat4 view{1.0f};
    Mat4 projection{1.0f};
    Vec3 position{0.0f};
    Color clearColor{0.53f, 0.72f, 0.86f, 1.0f};
};

struct SunLight {
    Vec3 direction{-0.4f, -1.0f, -0.3f};  // the way the light travels
    Color color{1.0f, 0.97f, 0.9f, 1.0f};
    Color ambient{0.38f, 0.42f, 0.5f, 1.0f};
};

// The sky behind everything: a gradient from the horizon (the camera's clear colour, which the
// distance fog also fades into) up to `zenith`, with a tiled layer of clouds drifting over it.
struct SkyView {
    Color zenith{0.30f, 0.55f, 0.85f, 1.0f};
    Color cloudColor{1.0f, 1.0f, 1.0f, 1.0f};
    TexturePtr clouds;              // alpha is the cover; none: a clear sky
    float cloudTiles = 4.0f;        // texture repeats round the horizon
    Vec2 cloudDrift{0.003f, 0.0f};  // texture units per second
};

// An endless sea at height `level`: a square of half size `reach` round `centre` (x, z), its
// colour between `deep` and `light` in broad slow patches, with gentle travelling waves that
// catch the sun and mirror the sky towards the horizon.
struct SeaView {
    float level = 0.0f;
    Vec2 centre{0.0f};
    float reach = 400.0f;
    Color deep{0.08f, 0.31f, 0.44f, 1.0f};
    Color light{0.15f, 0.44f, 0.55f, 1.0f};
    float waveLength = 6.0f;  // world units between crests
    float waveSlope = 0.14f;  // how steeply the waves lean: their light and highlights
    float shine = 0.6f;       // strength of the sun's glints
    // Land the sea is not drawn under (a quay), in world x and z: min x, min z, max x, max z;
    // none when empty.
    Vec4 land{0.0f};
};

struct MeshDraw {
    const Mesh* mesh = nullptr;
    Mat4 model{1.0f};
    Color color{1.0f};         // multiplies the mesh's vertex colours
    bool unlit = false;        // no shading (sea foam, grid lines, shadow cells)
    bool transparent = false;  // blended, drawn after opaque items, back to front
    bool seenThrough = false;  // blended over everything, last, whatever stands in front
    TexturePtr texture;        // optional
    // Blended draws of one group (the cubes of a ghost) are drawn together, in the place of
    // the group's nearest one in the back-to-front order, so that alike ones make one batch.
    const void* drawGroup = nullptr;
};

enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// A screen rectangle in pixels (origin bottom-left), optionally textured, optionally filled
// only part of the way round (radial fill from the top, clockwise), or only its outline.
struct UIQuad {
    Rect rect;
    Color color{1.0f};
    TexturePtr texture;               // none: a plain colour
    Vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};  // u0, v0, u1, v1
    float radialFill = 1.0f;          // 1: whole quad
    float cornerRadius = 0.0f;        // pixels; rounded panels and buttons
    float outline = 0.0f;             // pixels; > 0 draws only a band this wide inside the edge
    float turn = 0.0f;                // radians, anticlockwise about the rectangle's centre
    Rect clip{0, 0, -1, -1};          // width < 0: no clipping
};

struct UIText {
    Rect rect;
    std::string text;        // UTF-8
    float fontSize = 24.0f;  // pixels
    Color color{1.0f};
    TextAlign align = TextAlign::MiddleCenter;
    bool wrap = true;
    bool bold = false;
    Rect clip{0, 0, -1, -1};
    float minFontSize = 0.0f;  // pixels: a text shrunk to fit its box stops here
};

struct UIItem {
    enum class Kind { Quad, Text } kind = Kind::Quad;
    UIQuad quad;
    UIText text;
};

struct RenderList {
    CameraView camera;
    SunLight sun;
    bool hasCamera = false;
    std::optional<SkyView> sky;
    std::optional<SeaView> sea;
    double time = 0.0;  // seconds, for what moves on its own (waves, clouds)
    std::vector<MeshDraw> meshes;
    std::vector<UIItem> ui;
    IVec2 screenSize{1280, 720};

    void Clear() {
        meshes.clear();
        ui.clear();
        hasCamera = false;
        sky.reset();
        sea.reset();
    }
};

}  // namespace ek
