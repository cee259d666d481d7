// What the crane shows while a piece is carried and turned onto its side: one hook, upright,
// its cables hanging straight up to the trolley.
#include <gtest/gtest.h>

#include <vector>

#include "platform/scene/GameObject.h"
#include "session/TouchPlayKit.h"

namespace keel {
namespace {

class CraneLook : public touchkit::TouchPlayFixture {
  protected:
    std::vector<ek::GameObject*> Shown(const char* name) {
        std::vector<ek::GameObject*> shown;
        for (const char* suffix : {"", "Turner"}) {
            const std::string path = std::string("World/") + name + suffix;
            if (ek::GameObject* object = engine().scene().Find(path);
                object && object->ActiveSelf())
                shown.push_back(object);
        }
        return shown;
    }
};

TEST_F(CraneLook, OneUprightHookWithStraightCablesThroughATurnOntoTheSide) {
    ConfigureYard();
    Carry(*a, {-3, 1});
    gm().RotateSelectedCargoUpsideDown();
    int framesWithTheHook = 0;
    for (int frame = 0; frame < 120; ++frame) {
        engine().RunFrames(1);
        const std::vector<ek::GameObject*> hooks = Shown("HookView");
        ASSERT_LE(hooks.size(), 1u) << "frame " << frame;
        if (hooks.empty()) continue;
        ++framesWithTheHook;
        EXPECT_GT(hooks[0]->Up().y, 0.999f) << "frame " << frame;
        for (ek::GameObject* cable : Shown("Cable")) {
            EXPECT_GT(cable->Up().y, 0.999f) << "frame " << frame;
            EXPECT_NEAR(cable->Position().x, hooks[0]->Position().x, 1e-4f);
            EXPECT_NEAR(cable->Position().z, hooks[0]->Position().z, 1e-4f);
        }
    }
    EXPECT_GT(framesWithTheHook, 60);
    EXPECT_FALSE(a->m_isMooving);
    // Once the turn is over the hook sits on the piece again.
    const std::vector<ek::GameObject*> hooks = Shown("HookView");
    ASSERT_EQ(hooks.size(), 1u);
    EXPECT_NEAR(hooks[0]->Position().x, a->gameObject().Position().x, 1.6f);
}

}  // namespace
}  // namespace keel
