/*
 * Reduces the scene's light components to the one sun a frame is lit with: the first registered
 * light that is usable and enabled wins, otherwise the caller's fallback is returned.
 */
#include "platform/render/Light.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace ek {

SunLight Light::ToSunLight() const {
    SunLight sun;
    sun.direction = gameObject().Forward();
    sun.color = color;
    sun.ambient = ambient;
    return sun;
}

SunLight FindSunLight(const Scene& scene, const SunLight& fallback) {
    for (const Light* light : scene.Registered<Light>())
        if (Scene::Usable(*light, false) && light->Enabled()) return light->ToSunLight();
    return fallback;
}

}  // namespace ek
