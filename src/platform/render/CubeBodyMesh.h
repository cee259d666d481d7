#pragma once
#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Mesh.h"

namespace ek {

// Which faces of a body of unit cubes (centred on integer cells) one mesh draws.
struct CubeBodyFaces {
    std::vector<IVec3> cells;  // the whole body: a face against any of these is never drawn
    std::vector<bool> drawn;   // per cell, whether its faces belong to this mesh; empty: all
    // A unit axis: the faces pointing this way on the cubes lowest along it are left out (the
    // body rests on a floor there). None: every outer face is drawn.
    std::optional<IVec3> floor;
    float edgeDarkening = 0.0f;  // how much each cube's border is darkened (0..1), in the shader
};

// One mesh of the body's outer faces: neighbouring faces in one plane are merged into
// rectangles, two triangles each; uv counts cubes across each face (0..1 over a single cube
// face, in the same orientation as MeshFactory::Cube), so the shader can darken every cube's
// border and repeat a texture per cube. Vertex colours are white: the material colours it.
MeshPtr BuildCubeBodyMesh(const CubeBodyFaces& faces);

}  // namespace ek
