/*
 * Turns a deck's grid size into a hull of matching width and length. One pure measurement feeds
 * both the static queries and the build, so the two agree for a given size. The build places the
 * hull, the section container and the stern, then takes sections from a list that grows on demand
 * and is kept between builds.
 */
#include "session/ShipViewCreator.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace keel {

namespace {

struct HullMeasure {
    float scale;   // s: the hull's scale
    float length;  // L: the deck length the sections cover, in ship units
    int32_t sections;
    float stretch;  // k: how much each section is stretched along the ship
};

// Width is clamped to one cell, which keeps the divisor below above zero. For 8 x 12 the scale is
// 1 and the length 15; 15 / 5.78 rounds up to 3 sections, with a stretch of 15 / 17.34, about
// 0.865. Rounding up means sections are shortened, not lengthened.
HullMeasure Measure(const ek::IVec3& size) {
    HullMeasure m{};
    m.scale = static_cast<float>(std::max(size.x, 1)) * ShipViewCreator::kScalePerCell;
    m.length = 3.0f * m.scale + static_cast<float>(std::max(size.z, 0));
    const float sectionLength = m.scale * ShipViewCreator::size_of_middle_part;
    m.sections = std::max(1, static_cast<int32_t>(std::ceil(m.length / sectionLength)));
    m.stretch = m.length / (sectionLength * static_cast<float>(m.sections));
    return m;
}

}  // namespace

float ShipViewCreator::HullScale(const ek::IVec3& inGridSize) {
    return Measure(inGridSize).scale;
}

float ShipViewCreator::CoveredLength(const ek::IVec3& inGridSize) {
    return Measure(inGridSize).length;
}

int32_t ShipViewCreator::SectionCount(const ek::IVec3& inGridSize) {
    return Measure(inGridSize).sections;
}

float ShipViewCreator::SectionStretch(const ek::IVec3& inGridSize) {
    return Measure(inGridSize).stretch;
}

// Returns null without a container, or when the stored section no longer exists.
ek::GameObject* ShipViewCreator::MiddlePart(size_t index) {
    while (m_listMiddleParts.size() <= index) {
        ek::GameObject* container = m_middlesStorageTransform.Get();
        if (!container) return nullptr;
        ek::GameObject& section =
            container->CreateChild("MiddlePart" + std::to_string(m_listMiddleParts.size()));
        if (m_middlePartPrefab) m_middlePartPrefab(section);
        m_listMiddleParts.emplace_back(&section);
    }
    return m_listMiddleParts[index].Get();
}

void ShipViewCreator::Init(const ek::IVec3& inGridSize) {
    if (inGridSize.x <= 0 || inGridSize.z <= 0)
        spdlog::error("ShipViewCreator: a hull for a {} x {} deck is built one cell wide",
                      inGridSize.x, inGridSize.z);
    const HullMeasure m = Measure(inGridSize);
    ek::GameObject& hull = gameObject();
    hull.SetLocalScale(ek::Vec3(m.scale));
    // Shifted back by half of what the sections add to one section, so that they are centred.
    const float shift = (m.length - m.scale * size_of_middle_part) * 0.5f;
    // Starting from the anchor rather than the current position keeps repeated builds from adding
    // up their shifts.
    hull.SetLocalPosition(m_anchor + hull.LocalRotation() * ek::Vec3(0.0f, 0.0f, shift));

    if (ek::GameObject* container = m_middlesStorageTransform.Get()) {
        container->SetLocalScale({1.0f, 1.0f, m.stretch});
        // Keeps the first section's front face at half a section length whatever the stretch: 2.5
        // + 0.39 = 2.89 for a stretch of 0.865.
        container->SetLocalPosition({0.0f, 0.0f, (1.0f - m.stretch) * size_of_middle_part * 0.5f});
    }
    if (ek::GameObject* stern = m_backOfShip.Get())
        stern->SetLocalPosition(
            {0.0f, 0.0f, -m.stretch * size_of_middle_part * static_cast<float>(m.sections)});

    for (size_t i = 0; i < static_cast<size_t>(m.sections); ++i) {
        ek::GameObject* section = MiddlePart(i);
        if (!section) break;
        section->SetLocalPosition({0.0f, 0.0f, -size_of_middle_part * static_cast<float>(i)});
        section->SetActive(true);
    }
    // Sections left from a longer hull are hidden for later reuse.
    for (size_t i = static_cast<size_t>(m.sections); i < m_listMiddleParts.size(); ++i)
        if (ek::GameObject* section = m_listMiddleParts[i].Get()) section->SetActive(false);
}

}  // namespace keel
