/*
 * Draws each pattern by asking a colour rule for every pixel of a square texture. The public
 * functions wrap their rule in a lambda, and Paint calls it at each pixel centre and stores the
 * result as bytes. The rules are built from a few shape tests in uv space, with v growing along y,
 * and where a pattern has a rim it is tested first so that it covers the rest. Paint finishes with
 * the lambda before it returns, so capturing arguments by reference is enough. Nothing is cached
 * here: each call makes a new texture.
 */
#include "scenes/PatternTextures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace keel::patterns {

namespace {

std::uint8_t Channel(float value) {
    // Clamping comes before the conversion, so 1.2 becomes 255 instead of wrapping round; 0.5
    // gives 127.5, which rounds to 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// Paints every pixel with the colour the function gives for its centre (u, v in 0..1).
ek::TexturePtr Paint(const std::string& name,
                     const std::function<ek::Color(float u, float v)>& colourAt) {
    auto texture = std::make_shared<ek::Texture>(kSize, kSize, name);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Sampling at centres keeps u between 0.5 / 64 and 63.5 / 64, so it never reaches 0 or
            // 1.
            const float u = (static_cast<float>(x) + 0.5f) / kSize;
            const float v = (static_cast<float>(y) + 0.5f) / kSize;
            const ek::Color c = colourAt(u, v);
            texture->SetPixel(x, y, Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a));
        }
    }
    texture->MarkChanged();
    return texture;
}

// Distance from the nearest edge of the square, in pixels.
float EdgeDistance(float u, float v) {
    // Pixel centres lie 0.5, 1.5, 2.5 and 3.5 from the edge, so a test for less than 4 gives a rim
    // of exactly four pixels.
    return std::min({u, v, 1.0f - u, 1.0f - v}) * kSize;
}

// True within `halfWidth` (in uv) of the line through a and b.
bool NearSegment(float u, float v, ek::Vec2 a, ek::Vec2 b, float halfWidth) {
    const ek::Vec2 p(u, v);
    const ek::Vec2 ab = b - a;
    // Clamping t to the segment gives the stroke round ends instead of letting it run on. The
    // points a and b must differ, or this divides zero by zero.
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + t * ab)) <= halfWidth;
}

// Two strokes that meet at the tip, their feet 0.22 lower in v.
bool OnChevron(float u, float v, float tipV) {
    constexpr float kHalfWidth = 0.07f;
    const ek::Vec2 tip(0.5f, tipV);
    return NearSegment(u, v, {0.2f, tipV - 0.22f}, tip, kHalfWidth) ||
           NearSegment(u, v, tip, {0.8f, tipV - 0.22f}, kHalfWidth);
}

bool OnMark(int mark, float u, float v) {
    constexpr float kLine = 0.07f;
    const ek::Vec2 p(u, v);
    const ek::Vec2 c(0.5f);
    const float r = glm::length(p - c);
    switch (mark) {
        case 0:
            return r < 0.2f;
        case 1:
            return r > 0.18f && r < 0.3f;
        case 2:
            return NearSegment(u, v, {0.2f, 0.5f}, {0.8f, 0.5f}, kLine) ||
                   NearSegment(u, v, {0.5f, 0.2f}, {0.5f, 0.8f}, kLine);
        case 3:
            return NearSegment(u, v, {0.25f, 0.25f}, {0.75f, 0.75f}, kLine) ||
                   NearSegment(u, v, {0.25f, 0.75f}, {0.75f, 0.25f}, kLine);
        case 4:
            // Four bars, one every 16 pixels and each 5 pixels thick, cut off at the sides by the
            // limits on u.
            return std::fmod(v * 4.0f, 1.0f) < 0.34f && u > 0.16f && u < 0.84f;
        case 5:
            return std::fmod(u * 4.0f, 1.0f) < 0.34f && v > 0.16f && v < 0.84f;
        case 6:
            return std::abs(u - 0.5f) + std::abs(v - 0.5f) < 0.3f;
        case 7:
            // The half-width shrinks from about 0.29 at the base to nothing at v = 0.72, so the
            // triangle points up.
            return v > 0.25f && v < 0.72f && std::abs(u - 0.5f) < (0.72f - v) * 0.62f;
        case 8: {
            // The larger of the two offsets is constant along a square, so a band of it is a
            // square outline.
            const float d = std::max(std::abs(u - 0.5f), std::abs(v - 0.5f));
            return d > 0.2f && d < 0.3f;
        }
        case 9:
            return glm::length(p - ek::Vec2(0.32f, 0.5f)) < 0.13f ||
                   glm::length(p - ek::Vec2(0.68f, 0.5f)) < 0.13f;
        case 10:
            return OnChevron(u, v, 0.66f);
        default: {
            const float angle = std::atan2(v - 0.5f, u - 0.5f);
            // The absolute cosine repeats every 72 degrees, which makes five points, with the
            // radius going between 0.16 and 0.3. Any mark outside 0 to 10 ends up here too.
            return r < 0.16f + 0.14f * std::abs(std::cos(2.5f * angle));
        }
    }
}

}  // namespace

ek::TexturePtr FaceMark(const std::string& name, int mark, const ek::Color& ink) {
    const ek::Color white(1.0f);
    return Paint(name, [&](float u, float v) { return OnMark(mark, u, v) ? ink : white; });
}

ek::TexturePtr DiagonalStripes(const std::string& name, const ek::Color& a, const ek::Color& b,
                               int period) {
    // At least 2, so that fmod never divides by zero. The period is measured along a row or
    // column: 16 gives 8 pixels of a, then 8 of b. The stripes meet across tiles when it divides
    // kSize.
    const float p = static_cast<float>(std::max(2, period));
    return Paint(name, [&](float u, float v) {
        const float phase = std::fmod((u + v) * kSize, p);
        return phase < p * 0.5f ? a : b;
    });
}

ek::TexturePtr Framed(const std::string& name, const ek::Color& fill, const ek::Color& rim,
                      int rimPixels) {
    return Paint(name, [&](float u, float v) {
        return EdgeDistance(u, v) < static_cast<float>(rimPixels) ? rim : fill;
    });
}

ek::TexturePtr UpChevrons(const std::string& name, const ek::Color& fill, const ek::Color& chevron,
                          const ek::Color& rim) {
    return Paint(name, [&](float u, float v) {
        if (EdgeDistance(u, v) < 4.0f) return rim;
        return OnChevron(u, v, 0.52f) || OnChevron(u, v, 0.82f) ? chevron : fill;
    });
}

ek::TexturePtr CrossHatch(const std::string& name, const ek::Color& fill, const ek::Color& lines,
                          const ek::Color& rim) {
    return Paint(name, [&](float u, float v) {
        if (EdgeDistance(u, v) < 4.0f) return rim;
        constexpr float kPeriod = 0.25f;
        constexpr float kLine = 0.05f;
        const float d1 = std::fmod(u + v, kPeriod);
        // Adding 1 keeps the value positive, since fmod of a negative number is negative and would
        // pass as a line. It is four whole periods, so no line moves: u - v = -0.1 gives 0.9 and
        // then 0.15, which is fill.
        const float d2 = std::fmod(u - v + 1.0f, kPeriod);
        return d1 < kLine || d2 < kLine ? lines : fill;
    });
}

ek::TexturePtr ThisSideUp(const std::string& name, const ek::Color& mark) {
    const ek::Color white(1.0f);
    return Paint(name, [&](float u, float v) {
        constexpr float kStem = 0.045f;
        for (const float x : {0.36f, 0.64f}) {
            const bool stem = NearSegment(u, v, {x, 0.3f}, {x, 0.68f}, kStem);
            const bool head = NearSegment(u, v, {x - 0.11f, 0.58f}, {x, 0.74f}, kStem) ||
                              NearSegment(u, v, {x, 0.74f}, {x + 0.11f, 0.58f}, kStem);
            if (stem || head) return mark;
        }
        if (NearSegment(u, v, {0.24f, 0.22f}, {0.76f, 0.22f}, kStem)) return mark;
        return white;
    });
}

ek::TexturePtr Rays(const std::string& name, const ek::Color& colour, int rays) {
    return Paint(name, [colour, rays](float u, float v) {
        const ek::Vec2 p(u - 0.5f, v - 0.5f);
        // Doubled so that 1 falls at the middle of each side; the corners lie beyond it and fade
        // to nothing.
        const float radius = glm::length(p) * 2.0f;
        const float angle = std::atan2(p.y, p.x);
        const float ray =
            std::pow(std::max(0.0f, std::cos(angle * static_cast<float>(rays))), 3.0f);
        const float fade = std::clamp(1.0f - radius, 0.0f, 1.0f);
        // Only alpha varies; the colour stays the same in clear pixels, so blending neighbouring
        // pixels brings in no dark fringe.
        return ek::Color(colour.r, colour.g, colour.b, colour.a * ray * fade);
    });
}

}  // namespace keel::patterns
