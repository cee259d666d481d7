#include "scenes/SceneryTextures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Math.h"

namespace keel::scenery {

namespace {

using ek::Vec2;

std::uint8_t Channel(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// Paints every pixel with the grey and alpha the function gives for its centre (u, v in 0..1).
ek::TexturePtr Paint(const std::string& name, int width, int height,
                     const std::function<Vec2(float u, float v)>& greyAndAlphaAt) {
    auto texture = std::make_shared<ek::Texture>(width, height, name);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Vec2 ga = greyAndAlphaAt((static_cast<float>(x) + 0.5f) / width,
                                           (static_cast<float>(y) + 0.5f) / height);
            const std::uint8_t grey = Channel(ga.x);
            texture->SetPixel(x, y, grey, grey, grey, Channel(ga.y));
        }
    }
    texture->SetRepeats(true);
    texture->MarkChanged();
    return texture;
}

// 1 inside a line of half width `half` round `centre`, fading to 0 over `soft` beyond it.
float Band(float distance, float half, float soft) {
    return std::clamp((half + soft - std::fabs(distance)) / soft, 0.0f, 1.0f);
}

// The shortest way from a to b on a tile that wraps round.
Vec2 Wrapped(Vec2 a, Vec2 b) {
    Vec2 d = b - a;
    d -= glm::round(d);
    return d;
}

struct Puff {
    Vec2 centre;
    float radius;
};

// Each cloud is a row of puffs, the middle ones largest, with a flat underside.
std::vector<Puff> CloudPuffs() {
    struct Cloud {
        Vec2 centre;
        float size;
        int puffs;
    };
    const Cloud clouds[] = {{{0.18f, 0.22f}, 0.060f, 5}, {{0.62f, 0.12f}, 0.045f, 4},
                            {{0.80f, 0.55f}, 0.070f, 6}, {{0.30f, 0.70f}, 0.050f, 4},
                            {{0.55f, 0.86f}, 0.040f, 3}, {{0.05f, 0.50f}, 0.035f, 3}};
    std::vector<Puff> puffs;
    for (const Cloud& c : clouds) {
        for (int i = 0; i < c.puffs; ++i) {
            const float t = c.puffs == 1 ? 0.0f : static_cast<float>(i) / (c.puffs - 1) - 0.5f;
            const float grow = 1.0f - 1.2f * t * t;
            const float bump = (i % 2 == 0 ? 0.35f : 0.15f) * c.size;
            puffs.push_back(
                {c.centre + Vec2(t * c.size * 2.0f * c.puffs / 4.0f, bump * grow), c.size * grow});
        }
    }
    return puffs;
}

}  // namespace

const ek::TexturePtr& Clouds() {
    static const ek::TexturePtr texture = [] {
        const std::vector<Puff> puffs = CloudPuffs();
        return Paint("Clouds", 256, 256, [&](float u, float v) {
            float cover = 0.0f;
            for (const Puff& p : puffs) {
                const Vec2 d = Wrapped(p.centre, {u, v});
                // Flattened below the puff's centre, like a cloud's base.
                // The sky stretches a tile to about three times its height: narrow puffs here
                // come out round there.
                const Vec2 squashed(d.x * 1.8f, d.y < 0.0f ? d.y * 2.2f : d.y);
                const float r = glm::length(squashed) / p.radius;
                cover = std::max(cover, std::clamp((1.0f - r) * 2.5f, 0.0f, 1.0f));
            }
            return Vec2(1.0f, cover * 0.92f);
        });
    }();
    return texture;
}

const ek::TexturePtr& LatticeBay() {
    static const ek::TexturePtr texture = Paint("LatticeBay", 32, 64, [](float u, float v) {
        const float post = std::min(u, 1.0f - u) * 32.0f;
        // Two bays a tile: the brace turns back in the upper one, so the bays zigzag.
        const float inBay = v < 0.5f ? v * 2.0f : v * 2.0f - 1.0f;
        const float across = v < 0.5f ? u : 1.0f - u;
        const float brace = (across - inBay) * 32.0f * 0.7071f;
        return Vec2(1.0f, std::max(Band(post, 3.0f, 0.8f), Band(brace, 1.3f, 0.8f)));
    });
    return texture;
}

const ek::TexturePtr& ContainerSide() {
    static const ek::TexturePtr texture = Paint("ContainerSide", 128, 32, [](float u, float v) {
        const float end = std::min(u, 1.0f - u) * 128.0f;
        if (end < 4.0f) return Vec2(0.65f, 1.0f);
        const float rib = 0.5f + 0.5f * std::cos(u * 2.0f * ek::kPi * 24.0f);
        const float rim = std::min(v, 1.0f - v) * 32.0f < 1.5f ? 0.8f : 1.0f;
        return Vec2((0.90f + 0.10f * rib) * rim, 1.0f);
    });
    // Containers show at about the texture's own size, where the nearest texel looks as the
    // filtered ones do, and the yard covers a fifth of the screen: unfiltered it costs less.
    texture->SetSmooth(false);
    return texture;
}

}  // namespace keel::scenery
