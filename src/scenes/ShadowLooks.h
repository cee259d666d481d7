#pragma once
// The four looks of a shadow cell, chosen by material name. They differ in hue, in lightness and
// in pattern, so that players who cannot tell the hues apart still can:
//  "NoErrorMaterial"      light green, plain with a pale rim        (lightest)
//  "HangingDownMaterial"  orange and brown diagonal stripes          (light)
//  "TooHiMaterial"        red with two white chevrons pointing up    (dark)
//  "TooWeightMaterial"    purple with lavender cross-hatching        (darkest)
#include <string_view>
#include <vector>

#include "platform/render/Material.h"

namespace keel {

class LocalizedMaterials;

struct ShadowLook {
    const char* name;
    ek::Material material;
};

const std::vector<ShadowLook>& ShadowLooks();
// The look of that name; the no-error look for an unknown name.
const ek::Material& ShadowLookMaterial(std::string_view name);
// Makes the four looks the defaults of the scene's material registry.
void RegisterShadowLooks(LocalizedMaterials& registry);

}  // namespace keel
