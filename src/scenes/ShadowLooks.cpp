/*
 * Builds the table of shadow looks and serves it by name. The table is made on first use and then
 * shared: ShadowLookMaterial searches it, and RegisterShadowLooks copies its names and materials
 * into a registry as defaults.
 */
#include "scenes/ShadowLooks.h"

#include "playfield/LocalizedMaterial.h"
#include "playfield/PlacementNames.h"
#include "scenes/PatternTextures.h"

namespace keel {

namespace {

// Shadows are drawn flat, without the sun, so their colours show as painted.
ek::Material Unlit(ek::TexturePtr texture) {
    ek::Material material;
    material.unlit = true;
    material.texture = std::move(texture);
    return material;
}

std::vector<ShadowLook> MakeLooks() {
    using ek::Color;
    namespace p = patterns;
    // The no-error look must stay first, since the lookup falls back to the front entry.
    return {
        {EnumMaterialErrors::NoError,
         Unlit(p::Framed("ShadowNoError", Color(0.42f, 0.80f, 0.40f, 1.0f),
                         Color(0.80f, 0.97f, 0.76f, 1.0f), 6))},
        {EnumMaterialErrors::HangingDown,
         Unlit(p::DiagonalStripes("ShadowHangingDown", Color(1.0f, 0.62f, 0.12f, 1.0f),
                                  Color(0.55f, 0.30f, 0.06f, 1.0f), 16))},
        {EnumMaterialErrors::TooHi,
         Unlit(p::UpChevrons("ShadowTooHi", Color(0.80f, 0.12f, 0.12f, 1.0f), Color(1.0f),
                             Color(0.45f, 0.04f, 0.04f, 1.0f)))},
        {EnumMaterialErrors::TooWeight,
         Unlit(p::CrossHatch("ShadowTooWeight", Color(0.30f, 0.13f, 0.46f, 1.0f),
                             Color(0.80f, 0.70f, 0.98f, 1.0f), Color(0.16f, 0.06f, 0.26f, 1.0f)))},
    };
}

}  // namespace

const std::vector<ShadowLook>& ShadowLooks() {
    // Made once and kept for the whole run, so references handed out to its materials stay valid.
    static const std::vector<ShadowLook> looks = MakeLooks();
    return looks;
}

const ek::Material& ShadowLookMaterial(std::string_view name) {
    for (const ShadowLook& look : ShadowLooks())
        if (name == look.name) return look.material;
    // An unknown name ends here; the table is never empty, so front() has an entry to give.
    return ShadowLooks().front().material;
}

void RegisterShadowLooks(LocalizedMaterials& registry) {
    for (const ShadowLook& look : ShadowLooks())
        registry.Assets().SetDefault(look.name, look.material);
}

}  // namespace keel
