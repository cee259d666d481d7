#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"

namespace ek {

struct Vertex {
    Vec3 position;
    Vec3 normal;
    Color color{1.0f};
    Vec2 uv{0.0f};
};

// Triangles in memory; renderers upload them once per version.
class Mesh {
  public:
    Mesh();
    // Copies would share the id under which renderers cache the upload.
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    // Above 0, uv counts unit cubes across each face, and the renderer darkens every cube's
    // border by this much (a bevel without extra triangles).
    float cubeEdgeDarkening = 0.0f;

    void MarkChanged() { ++version_; }
    std::uint64_t Version() const { return version_; }
    std::uint64_t Id() const { return id_; }
    // Axis-aligned bounds of the vertices.
    Vec3 BoundsMin() const;
    Vec3 BoundsMax() const;

  private:
    std::uint64_t version_ = 1;
    std::uint64_t id_;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace ek
