#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "PhysicsTestSupport.h"
#include "platform/physics/PhysicsFrame.h"

namespace ek {
namespace {

// Writes every contact report its body hears into a shared log, by object names.
struct ContactLog : Component {
    std::vector<std::string>* log = nullptr;
    void OnContactEnter(Collider& mine, Collider& other) override {
        log->push_back(gameObject().Name() + ": " + mine.gameObject().Name() + " meets " +
                       other.gameObject().Name());
    }
};

// A port in its own scene and world: a ship (root, wave pivot, body with its deck box, a cargo
// plane with two-cube pieces) rocking beside a storage of pieces, and a piece on the crane.
// Built twice, with and without the body and the storage marked as frames, the two must
// answer every ray and report every contact alike, whatever moves.
struct Port {
    explicit Port(bool framed) {
        ship = &scene.CreateObject("Ship");
        pivot = &scene.CreateObject("Pivot", ship);
        body = &scene.CreateObject("Body", pivot);
        body->SetLocalPosition({0.5f, 1.0f, 0.0f});
        body->AddComponent<BoxCollider>().SetSize({4, 1, 6});
        Hear(*body);
        GameObject& plane = scene.CreateObject("Plane", body);
        plane.SetLocalPosition({-1.5f, 0.5f, -2.5f});
        for (int i = 0; i < 8; ++i) {
            const Vec3 cell(float(i % 4), 0.5f, float(i / 4) * 2.0f);
            pieces.push_back(&Piece("S" + std::to_string(i), &plane, cell));
        }
        pieces.push_back(&Piece("S8", &plane, {0, 1.5f, 0}));  // on top of S0

        storage = &scene.CreateObject("Storage");
        storage->SetLocalPosition({6.0f, 0.0f, 0.0f});
        for (int i = 0; i < 4; ++i)
            stored.push_back(&Piece("T" + std::to_string(i), storage, {float(i), 0.5f, 0}));
        crane = &Piece("Crane", nullptr, {3.0f, 5.0f, 0.0f});

        if (framed) {
            body->AddComponent<PhysicsFrame>();
            storage->AddComponent<PhysicsFrame>();
        }
    }

    GameObject& Piece(const std::string& name, GameObject* parent, const Vec3& at) {
        GameObject& piece = scene.CreateObject(name, parent);
        piece.SetLocalPosition(at);
        piece.AddComponent<PhysicsBody>();
        Hear(piece);
        for (int c = 0; c < 2; ++c) {
            GameObject& cube = scene.CreateObject(name + "c" + std::to_string(c), &piece);
            cube.SetLocalPosition({0, 0, float(c)});
            cube.AddComponent<BoxCollider>();
        }
        return piece;
    }

    void Hear(GameObject& object) { object.AddComponent<ContactLog>().log = &log; }

    // What a ray met: the object's name ("" for nothing), how far and the face's normal.
    struct Answer {
        std::string name;
        float distance = 0.0f;
        Vec3 normal{0.0f};
    };

    // What the rays down onto the port and slanting across it meet (none along an edge
    // between two boxes, where rounding alone would pick one of them).
    std::vector<Answer> RayAnswers() {
        std::vector<Answer> answers;
        for (float x = -1.987f; x <= 10.0f; x += 0.7f)
            for (float z = -2.983f; z <= 4.0f; z += 0.9f)
                for (const Vec3 direction : {Vec3(0, -1, 0), Vec3(0.4f, -1, 0.3f)}) {
                    RaycastHit hit;
                    if (world.Raycast(scene, {{x, 8.0f, z}, direction}, 50.0f, hit))
                        answers.push_back({hit.gameObject->Name(), hit.distance, hit.normal});
                    else
                        answers.emplace_back();
                }
        return answers;
    }

    Scene scene{"port"};
    PhysicsWorld world;
    std::vector<std::string> log;
    GameObject* ship = nullptr;
    GameObject* pivot = nullptr;
    GameObject* body = nullptr;
    GameObject* storage = nullptr;
    GameObject* crane = nullptr;
    std::vector<GameObject*> pieces;
    std::vector<GameObject*> stored;
};

// One frame of play: the waves rock the ship, and now and then something happens.
void PlayFrame(Port& port, int frame) {
    const float t = float(frame);
    port.pivot->SetLocalRotation(AngleAxis(3.0f * std::sin(t * 0.3f), {1, 0, 0}) *
                                 AngleAxis(2.0f * std::cos(t * 0.2f), {0, 0, 1}));
    port.pivot->SetLocalPosition({0.0f, 0.3f * std::sin(t * 0.25f), 0.0f});
    GameObject& lifted = *port.pieces[8];
    switch (frame) {
        case 4:  // lifted off the piece under it, still a child of the ship
            lifted.SetLocalPosition(lifted.LocalPosition() + Vec3(0, 2, 0));
            break;
        case 7:  // put back
            lifted.SetLocalPosition(lifted.LocalPosition() - Vec3(0, 2, 0));
            break;
        case 9:  // taken by the crane: out of the ship, where it was
            port.pieces[7]->SetParent(nullptr, true);
            break;
        case 11:  // carried over the storage and lowered onto it
            port.pieces[7]->SetPosition({6.0f, 1.5f, 0.0f});
            port.pieces[7]->SetRotation(Quat(1, 0, 0, 0));
            break;
        case 13:  // and laid into the storage
            port.pieces[7]->SetParent(port.storage, true);
            break;
        case 15:
            port.pieces[2]->SetActive(false);
            break;
        case 17:
            port.pieces[2]->SetActive(true);
            break;
        case 19:  // the whole ship out of play, and back
            port.body->SetActive(false);
            break;
        case 21:
            port.body->SetActive(true);
            break;
        case 23:  // a stretched ship cannot be carried as one frame
            port.ship->SetLocalScale({1.0f, 1.4f, 1.0f});
            break;
        case 26:
            port.ship->SetLocalScale({1.0f, 1.0f, 1.0f});
            break;
        case 28:  // the storage pushed against the rocking ship
            port.storage->SetLocalPosition({2.2f, 0.6f, 0.0f});
            break;
        case 31:  // a cube of the ship reshaped, a piece destroyed
            port.pieces[0]->GetComponentInChildren<BoxCollider>()->SetSize({1.2f, 1.2f, 1.2f});
            port.pieces[5]->Destroy();
            port.scene.FlushDestroys();
            break;
        case 33:  // the crane's piece comes down onto the rocking deck
            port.crane->SetPosition({0.0f, 1.6f, 0.5f});
            break;
        default:
            break;
    }
}

TEST(PhysicsFrameTest, AFramedLoadAnswersRaysAndReportsContactsAsAnUnframedOne) {
    Port framed(true);
    Port plain(false);
    size_t hits = 0;
    for (int frame = 0; frame < 40; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        for (Port* port : {&framed, &plain}) PlayFrame(*port, frame);
        // A ray cast before the step sees the world as it is, like the pointer's hover.
        const std::vector<Port::Answer> rays = framed.RayAnswers();
        const std::vector<Port::Answer> expected = plain.RayAnswers();
        ASSERT_EQ(rays.size(), expected.size());
        for (size_t i = 0; i < rays.size(); ++i) {
            ASSERT_EQ(rays[i].name, expected[i].name) << "ray " << i;
            EXPECT_NEAR(rays[i].distance, expected[i].distance, 1e-4f) << "ray " << i;
            EXPECT_NEAR(glm::length(rays[i].normal - expected[i].normal), 0.0f, 1e-4f);
            hits += !rays[i].name.empty();
        }
        for (Port* port : {&framed, &plain}) port->world.Step(port->scene);
        ASSERT_EQ(framed.log, plain.log);
        ASSERT_EQ(framed.world.ActiveColliderCount(), plain.world.ActiveColliderCount());
    }
    // The script did reach the cases it is about.
    EXPECT_GT(hits, 1000u);
    const auto reported = [&](const std::string& text) {
        return std::count_if(framed.log.begin(), framed.log.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        });
    };
    EXPECT_GE(reported("S8: S8c0 meets S0c0"), 2);  // put back after the lift: reported again
    EXPECT_GE(reported("S7: S7c0 meets T0c0"), 1);  // the crane's piece on the storage
    EXPECT_GE(reported("Crane: "), 1);              // the crane's piece on the deck
    EXPECT_GE(reported("Body: Body meets S0"), 2);  // the ship back in play
}

}  // namespace
}  // namespace ek
