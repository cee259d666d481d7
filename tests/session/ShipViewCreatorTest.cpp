// The hull builder: scale, number and stretch of the middle sections, and where they end.
#include <gtest/gtest.h>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "playfield/PlayfieldTestKit.h"
#include "session/ShipViewCreator.h"

namespace keel {
namespace {

// Builds hulls from bare objects and measures them in the ship's frame, without any meshes. Init
// takes a grid size, scales the hull by its width, and lines up enough middle sections to cover
// the deck length, with the stern behind the last. Sections are kept between calls, so the tests
// tell those built from those shown. Lengths are measured from a section's middle, hence the half
// length here.
constexpr float kHalfSection = ShipViewCreator::size_of_middle_part * 0.5f;

class HullBuilder : public ::testing::Test {
  protected:
    HullBuilder() {
        // As in the ship template: the hull turned so that its -z (the stern) is the ship's +z.
        hullObject.SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
        creator.m_middlesStorageTransform = &hullObject.CreateChild("Middles");
        creator.m_backOfShip = &hullObject.CreateChild("Stern");
        // Counts the sections really created; a reused one does not raise the count.
        creator.m_middlePartPrefab = [this](ek::GameObject&) { ++built; };
        creator.m_anchor = {2.0f, 0.5f, 3.0f};
    }

    // The z of a point of a section (or the stern) in the ship's frame.
    float ShipZ(const ek::GameObject& part, float localZ) const {
        // Goes through world space, so the hull's half turn, its scale and the stretch of the
        // sections' parent are all included.
        return ship.InverseTransformPoint(part.TransformPoint({0.0f, 0.0f, localZ})).z;
    }
    size_t ShownSections() const {
        size_t shown = 0;
        for (const auto& section : creator.m_listMiddleParts)
            if (section->ActiveSelf()) ++shown;
        return shown;
    }

    // Order matters: each member below is created from the one before it, and members are
    // initialised in the order they are declared.
    ek::Scene scene{"test"};
    ek::GameObject& ship = scene.CreateObject("ship");
    ek::GameObject& hullObject = ship.CreateChild("Hull");
    ShipViewCreator& creator = hullObject.AddComponent<ShipViewCreator>();
    int built = 0;
};

struct HullCase {
    ek::IVec3 size;
    float scale;
    int sections;
    float stretch;
};

class HullMeasures : public HullBuilder, public ::testing::WithParamInterface<HullCase> {};

TEST_P(HullMeasures, SectionsCoverTheDeckPlusThreeScalesCentredOnTheAnchor) {
    const HullCase& c = GetParam();
    creator.Init(c.size);
    EXPECT_FLOAT_EQ(hullObject.LocalScale().x, c.scale);
    EXPECT_EQ(ShipViewCreator::SectionCount(c.size), c.sections);
    EXPECT_NEAR(ShipViewCreator::SectionStretch(c.size), c.stretch, 1e-4f);
    // Must stop the test on a mismatch, since the section list is indexed by this count below.
    ASSERT_EQ(ShownSections(), static_cast<size_t>(c.sections));
    EXPECT_NEAR(creator.m_middlesStorageTransform->LocalScale().z, c.stretch, 1e-4f);

    // For the 8 x 10 deck this is 3 + 10 = 13, so around the anchor's z of 3 the sections run from
    // -3.5 to 9.5.
    const float covered = 3.0f * c.scale + static_cast<float>(c.size.z);
    const ek::GameObject& first = *creator.m_listMiddleParts.front();
    const ek::GameObject& last = *creator.m_listMiddleParts[c.sections - 1];
    // The hull is turned round, so a section's +z end is the one at the ship's lower z.
    EXPECT_NEAR(ShipZ(first, kHalfSection), creator.m_anchor.z - covered * 0.5f, 1e-3f);
    EXPECT_NEAR(ShipZ(last, -kHalfSection), creator.m_anchor.z + covered * 0.5f, 1e-3f);
    // The stern joins the last section.
    EXPECT_NEAR(ShipZ(*creator.m_backOfShip, kHalfSection), ShipZ(last, -kHalfSection), 1e-3f);
    EXPECT_FLOAT_EQ(hullObject.LocalPosition().y, creator.m_anchor.y);
}

INSTANTIATE_TEST_SUITE_P(
    Widths, HullMeasures,
    ::testing::Values(HullCase{{8, 7, 10}, 1.0f, 3, 13.0f / (3 * 5.78f)},
                      HullCase{{4, 7, 4}, 0.5f, 2, 5.5f / 5.78f},
                      HullCase{{5, 7, 7}, 0.625f, 3, 8.875f / 10.8375f},
                      HullCase{{9, 7, 12}, 1.125f, 3, 15.375f / (3 * 1.125f * 5.78f)}));

TEST_F(HullBuilder, SectionsAreReusedAndTheSpareOnesHidden) {
    creator.Init({8, 7, 12});
    const int longShip = ShipViewCreator::SectionCount({8, 7, 12});
    EXPECT_EQ(built, longShip);
    creator.Init({8, 7, 3});
    EXPECT_EQ(ShownSections(), static_cast<size_t>(ShipViewCreator::SectionCount({8, 7, 3})));
    // The shorter hull hides its spare sections but keeps them in the list, ready for the longer
    // one.
    EXPECT_EQ(creator.m_listMiddleParts.size(), static_cast<size_t>(longShip));
    creator.Init({8, 7, 12});
    EXPECT_EQ(built, longShip) << "no new sections for a length built before";
    EXPECT_EQ(ShownSections(), static_cast<size_t>(longShip));
}

// A zero width would give a zero scale and sections of no length to divide by, so the scale must
// stay positive.
TEST_F(HullBuilder, AnEmptyGridIsLoggedAndStillGetsAHull) {
    testkit::LogCapture log;
    creator.Init({0, 7, 0});
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(ShownSections(), 1u);
    EXPECT_GT(hullObject.LocalScale().x, 0.0f);
}

}  // namespace
}  // namespace keel
