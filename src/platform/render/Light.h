#pragma once
#include "platform/core/Math.h"
#include "platform/render/RenderList.h"
#include "platform/scene/Component.h"

namespace ek {

class Scene;

// The sun: a directional light shining along its object's forward axis, plus the ambient
// light that fills the shadowed sides.
class Light : public Component {
  public:
    Color color{1.0f, 0.97f, 0.9f, 1.0f};
    Color ambient{0.38f, 0.42f, 0.5f, 1.0f};

    SunLight ToSunLight() const;
};

// The first active light of the scene, or `fallback` when there is none.
SunLight FindSunLight(const Scene& scene, const SunLight& fallback = {});

}  // namespace ek
