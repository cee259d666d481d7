// The hangar's models: the parts the repair panel names and their looks.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TemplateRegistry.h"
#include "scenes/QuestModels.h"
#include "support/GameHarness.h"

namespace keel {
namespace {

using testsupport::GameHarness;

// Makes each locomotive from its template and checks the part tree that repairs work on. A part
// that is fitted on repair has a single hidden look, "Add"; other parts have a hidden "good" look
// and a visible "bad" one. The table gives the expected children, and the fixture starts the
// engine before a model can be made. Mesh bounds then show whether a part is centred on its own
// object and whether the model stands at rail height.
struct LocomotiveCase {
    const char* path;
    std::vector<std::string> parts;
    std::vector<std::string> fitted;  // the parts added on repair
};

// The parts are listed in the order of the model's children, and a name under fitted must also
// stand under parts, or it is never looked up.
const LocomotiveCase kLocomotives[] = {
    {kSteamLocomotiveTemplate,
     {"Q2_Wheels", "Q2_Frame", "Q2_Boiler", "Q2_Firebox", "Q2_Chimney", "Q2_Dome", "Q2_Cab",
      "Q2_Tender", "Q2_Rods", "Q2_Buffers", "Q2_Lamp", "Q2_Whistle"},
     {"Q2_Lamp", "Q2_Whistle"}},
    {kDieselLocomotiveTemplate,
     {"Q3_Bogies", "Q3_Frame", "Q3_Engine", "Q3_Hood", "Q3_Cab", "Q3_Radiator", "Q3_FuelTank",
      "Q3_Exhaust", "Q3_Handrails", "Q3_Couplers", "Q3_Lights", "Q3_Horn"},
     {"Q3_Lights", "Q3_Horn"}},
};

// A null look counts as showing nothing, so the result of a failed Find can be passed straight in.
bool ShowsMesh(const ek::GameObject* look) {
    const auto* renderer = look ? look->GetComponent<ek::MeshRenderer>() : nullptr;
    return renderer && renderer->mesh && !renderer->mesh->indices.empty();
}

float LowestPoint(const ek::GameObject& model) {
    float lowest = std::numeric_limits<float>::max();
    // Only heights are added here, the object's and its mesh's lowest, so a rotated or scaled part
    // would be measured wrongly. A model with no mesh gives the largest float, which fails the
    // height check.
    for (const ek::MeshRenderer* r : model.GetComponentsInChildren<ek::MeshRenderer>(true))
        if (r->mesh && !r->mesh->vertices.empty())
            lowest = std::min(lowest, r->gameObject().Position().y + r->mesh->BoundsMin().y);
    return lowest;
}

class QuestModels : public ::testing::Test {
  protected:
    void SetUp() override { m_harness.StartEngine(testsupport::EngineOptions::Game()); }

    ek::GameObject& Make(const char* path) {
        ek::Engine& engine = m_harness.engine();
        ek::GameObject* made = engine.templates().Instantiate(engine.scene(), path);
        EXPECT_TRUE(made) << path;
        return *made;
    }

    GameHarness m_harness;
};

TEST_F(QuestModels, EveryPartIsThereInOrderWithItsLooksAsBuilt) {
    for (const LocomotiveCase& c : kLocomotives) {
        SCOPED_TRACE(c.path);
        ek::GameObject& model = Make(c.path);
        std::vector<std::string> names;
        for (const ek::GameObject* part : model.Children()) names.push_back(part->Name());
        // Comparing whole lists catches a part that is absent, added, renamed or out of order.
        EXPECT_EQ(names, c.parts);
        for (const ek::GameObject* part : model.Children()) {
            SCOPED_TRACE(part->Name());
            const bool fitted =
                std::find(c.fitted.begin(), c.fitted.end(), part->Name()) != c.fitted.end();
            const ek::GameObject* add = part->Find("Add");
            const ek::GameObject* good = part->Find("good");
            const ek::GameObject* bad = part->Find("bad");
            if (fitted) {
                // This has to stop the test on failure, because the bounds step below uses the
                // look's renderer and mesh without checking them.
                ASSERT_TRUE(ShowsMesh(add));
                EXPECT_FALSE(add->ActiveSelf());
                EXPECT_FALSE(good || bad);
            } else {
                ASSERT_TRUE(ShowsMesh(good) && ShowsMesh(bad));
                EXPECT_FALSE(good->ActiveSelf());
                EXPECT_TRUE(bad->ActiveSelf());
                EXPECT_FALSE(add);
            }
            // Drawn round the part's object, so that scaling it in a repair keeps it in place.
            ek::Vec3 low(std::numeric_limits<float>::max());
            // lowest() is the most negative float; min() would be a tiny positive number and would
            // spoil the maximum for parts lying below zero.
            ek::Vec3 high(std::numeric_limits<float>::lowest());
            for (const ek::GameObject* look : {add, good, bad}) {
                if (!look) continue;
                const ek::Mesh& mesh = *look->GetComponent<ek::MeshRenderer>()->mesh;
                // The box grows over all the looks a part has, so good and bad are centred
                // together and neither needs to be centred alone.
                low = glm::min(low, mesh.BoundsMin());
                high = glm::max(high, mesh.BoundsMax());
            }
            EXPECT_LT(glm::length((low + high) * 0.5f), 0.01f);
        }
        // The engine stands on the rails: its flanges reach just below the rail tops at 0.
        EXPECT_NEAR(LowestPoint(model), -0.04f, 0.03f);
    }
}

}  // namespace
}  // namespace keel
