#pragma once
#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Scene.h"

namespace ek::testing {

// Remembers every contact report it hears.
struct ContactRecorder : Component {
    struct Report {
        Collider* mine;
        Collider* other;
    };
    std::vector<Report> reports;
    void OnContactEnter(Collider& mine, Collider& other) override {
        reports.push_back({&mine, &other});
    }
};

// A world and a scene outside any engine; the world outlives the scene's objects.
class PhysicsFixture {
  protected:
    GameObject& Box(const std::string& name, const Vec3& position, const Vec3& size = Vec3(1.0f),
                    GameObject* parent = nullptr) {
        GameObject& object = scene.CreateObject(name, parent);
        object.SetLocalPosition(position);
        object.AddComponent<BoxCollider>().SetSize(size);
        return object;
    }
    static BoxCollider& ColliderOf(GameObject& object) {
        return *object.GetComponent<BoxCollider>();
    }

    PhysicsWorld world;
    Scene scene{"test"};
};

}  // namespace ek::testing
