/*
 * Builds small object trees and checks lookup, transforms, the order of component hooks, deferred
 * destruction, scene switching and templates. Most hook tests let components write into a shared
 * log and compare it with the expected sequence. A frame is played by hand: RunStartsAndUpdates,
 * then RunLateUpdates, then FlushDestroys, and a test calls just the steps it needs. Destroyed
 * objects stop being found at once but stay in memory until the flush, so handles are used to look
 * at them afterwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TemplateRegistry.h"

namespace {

using ek::GameObject;
using ek::Scene;

// Records every hook it receives into a shared log.
class Recorder : public ek::Component {
  public:
    Recorder(std::vector<std::string>& log, std::string label) : log_(log), label_(label) {}
    void Start() override { log_.push_back(label_ + ".Start"); }
    void Update() override { log_.push_back(label_ + ".Update"); }
    void LateUpdate() override { log_.push_back(label_ + ".LateUpdate"); }
    void OnEnable() override { log_.push_back(label_ + ".OnEnable"); }
    void OnDisable() override { log_.push_back(label_ + ".OnDisable"); }
    void OnDestroy() override { log_.push_back(label_ + ".OnDestroy"); }

  private:
    // Held by reference, so the log must outlive the component. The tests declare the log before
    // the scene, because locals are destroyed in reverse order and the scene with its components
    // then goes first.
    std::vector<std::string>& log_;
    std::string label_;
};

TEST(Scene, FindsObjectsByPathAndTag) {
    Scene scene("test");
    GameObject& canvas = scene.CreateObject("Canvas");
    GameObject& panel = canvas.CreateChild("PanelMoney");
    GameObject& text = panel.CreateChild("TextMoney");
    text.SetTag("Money");
    EXPECT_EQ(scene.Find("Canvas/PanelMoney/TextMoney"), &text);
    // A search from an object starts among its children and leaves out its own name, while a
    // search from the scene starts at a root.
    EXPECT_EQ(canvas.Find("PanelMoney/TextMoney"), &text);
    EXPECT_EQ(scene.Find("Canvas/Missing"), nullptr);
    EXPECT_EQ(text.Path(), "Canvas/PanelMoney/TextMoney");
    EXPECT_EQ(scene.FindWithTag("Money"), &text);
    // The tagged object itself stays switched on; an inactive parent is enough to hide it from the
    // tag search.
    panel.SetActive(false);
    EXPECT_EQ(scene.FindWithTag("Money"), nullptr) << "tag search skips inactive objects";
    EXPECT_EQ(scene.Find("Canvas/PanelMoney/TextMoney"), &text) << "paths find inactive ones";
}

TEST(Scene, ActiveInHierarchyFollowsParents) {
    Scene scene("test");
    GameObject& parent = scene.CreateObject("parent");
    GameObject& child = parent.CreateChild("child");
    parent.SetActive(false);
    // ActiveSelf reads the object's own flag, which the parent's change leaves alone. That is why
    // the child comes back by itself once the parent is active again.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    parent.SetActive(true);
    EXPECT_TRUE(child.ActiveInHierarchy());
}

TEST(Scene, WorldTransformsComposeAndReparentKeepsWorldPose) {
    Scene scene("test");
    GameObject& ship = scene.CreateObject("ship");
    ship.SetLocalPosition({10, 0, 0});
    ship.SetLocalEulerAngles({0, 90, 0});
    ship.SetLocalScale(ek::Vec3(2.0f));
    GameObject& cargo = ship.CreateChild("cargo");
    cargo.SetLocalPosition({0, 0, 1});
    // The child's offset is scaled, then turned, then moved: (0, 0, 1) becomes (0, 0, 2), then (2,
    // 0, 0), then (12, 0, 0).
    const ek::Vec3 world = cargo.Position();
    EXPECT_NEAR(world.x, 12.0f, 1e-5f);  // +Z turned a quarter about Y points along +X
    EXPECT_NEAR(world.z, 0.0f, 1e-5f);
    cargo.SetParent(nullptr, /*keepWorld=*/true);
    EXPECT_NEAR(glm::distance(cargo.Position(), world), 0.0f, 1e-5f);
    // With no parent left to supply the factor of 2, the object's own scale has to take it over to
    // keep the world size.
    EXPECT_NEAR(cargo.LocalScale().x, 2.0f, 1e-5f);
    cargo.SetPosition({1, 2, 3});
    EXPECT_NEAR(glm::distance(cargo.Position(), ek::Vec3(1, 2, 3)), 0.0f, 1e-5f);
}

TEST(Scene, HooksRunInCreationOrderAndStartComesFirst) {
    std::vector<std::string> log;
    Scene scene("test");
    scene.CreateObject("a").AddComponent<Recorder>(log, "a");
    scene.CreateObject("b").AddComponent<Recorder>(log, "b");
    // Adding a component to an active object already logs OnEnable, so the log is emptied to leave
    // just the hooks of the frame.
    log.clear();
    scene.RunStartsAndUpdates();
    scene.RunLateUpdates();
    // Each phase goes through all the components before the next phase begins: b has started
    // before a is updated.
    EXPECT_EQ(log, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update",
                                             "a.LateUpdate", "b.LateUpdate"}));
}

TEST(Scene, InactiveObjectsGetNoUpdatesAndEnableHooksFollowActivity) {
    std::vector<std::string> log;
    Scene scene("test");
    GameObject& object = scene.CreateObject("a");
    object.AddComponent<Recorder>(log, "a");
    object.SetActive(false);
    log.clear();
    scene.RunStartsAndUpdates();
    // Start is held back too, not just Update; it comes in the first run that finds the object
    // active.
    EXPECT_TRUE(log.empty());
    object.SetActive(true);
    scene.RunStartsAndUpdates();
    EXPECT_EQ(log, (std::vector<std::string>{"a.OnEnable", "a.Start", "a.Update"}));
}

TEST(Scene, DestroyTakesEffectAtFlushAndHandlesReadEmpty) {
    std::vector<std::string> log;
    Scene scene("test");
    GameObject& parent = scene.CreateObject("parent");
    GameObject& child = parent.CreateChild("child");
    Recorder& recorder = child.AddComponent<Recorder>(log, "child");
    // The references to these objects dangle after the flush, so the checks that follow it go
    // through handles, which read as empty once their target is deleted.
    ek::Handle<GameObject> parentHandle(&parent);
    ek::Handle<GameObject> childHandle(&child);
    ek::Handle<Recorder> componentHandle(&recorder);

    parent.Destroy();
    EXPECT_TRUE(childHandle) << "still there until the end of the frame";
    EXPECT_EQ(scene.Find("parent"), nullptr) << "but no longer found";
    // The count is 1 although two objects go: the child is deleted along with its parent and not
    // counted on its own.
    EXPECT_EQ(scene.FlushDestroys(), 1u);
    EXPECT_FALSE(parentHandle);
    EXPECT_FALSE(childHandle);
    EXPECT_FALSE(componentHandle);
    EXPECT_EQ(componentHandle.Get(), nullptr);
    // The hook reaches a component on a child of the destroyed object, not just those on the
    // object itself.
    EXPECT_EQ(log.back(), "child.OnDestroy");
    EXPECT_TRUE(scene.Roots().empty());
}

TEST(Scene, DestroyingAComponentKeepsItsObject) {
    std::vector<std::string> log;
    Scene scene("test");
    GameObject& object = scene.CreateObject("a");
    Recorder& recorder = object.AddComponent<Recorder>(log, "a");
    ek::Handle<Recorder> handle(&recorder);
    ek::DestroyComponent(recorder);
    // The component is hidden from lookup at once, before the flush deletes it.
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    scene.FlushDestroys();
    EXPECT_FALSE(handle);
    EXPECT_TRUE(object.AllComponents().empty());
    EXPECT_EQ(scene.Find("a"), &object);
}

TEST(Scene, ObjectsCreatedDuringDestroyHooksAreKept) {
    struct Spawner : ek::Component {
        // This adds a root object while FlushDestroys is still at work, so the flush has to cope
        // with the scene growing under it and must leave the newcomer alone.
        void OnDestroy() override { gameObject().GetScene().CreateObject("spawned"); }
    };
    Scene scene("test");
    GameObject& object = scene.CreateObject("a");
    object.AddComponent<Spawner>();
    object.Destroy();
    scene.FlushDestroys();
    EXPECT_NE(scene.Find("spawned"), nullptr);
}

// A second kind of component without behaviour, used to show that the lists of different kinds
// don't mix.
struct Marker : ek::Component {};

// Runs `action` on its update (after logging it); the test sets what it does.
class Actor : public Recorder {
  public:
    using Recorder::Recorder;
    // May stay empty; the component then logs its update and does nothing more.
    std::function<void()> action;
    void Update() override {
        // Logged before the action runs, so that whatever the action triggers stands after this
        // entry in the log.
        Recorder::Update();
        if (action) action();
    }
};

TEST(Scene, RegistriesListAKindInCreationOrderUntilItsComponentsAreDeleted) {
    std::vector<std::string> log;
    Scene scene("test");
    Recorder& first = scene.CreateObject("first").AddComponent<Recorder>(log, "first");
    scene.CreateObject("other kind").AddComponent<Marker>();
    GameObject& pooled = scene.CreateObject("pooled");
    Recorder& second = pooled.CreateChild("piece").AddComponent<Recorder>(log, "second");
    // Switching off the parent makes the second recorder inactive, and it must still be listed:
    // the registry holds inactive components as well.
    pooled.SetActive(false);
    // Asked for the first time now: the list is made from what the scene already holds.
    EXPECT_EQ(scene.Registered<Recorder>(), (std::vector<Recorder*>{&first, &second}));
    Recorder& third = scene.CreateObject("third").AddComponent<Recorder>(log, "third");
    EXPECT_EQ(scene.Registered<Recorder>(), (std::vector<Recorder*>{&first, &second, &third}));

    first.gameObject().Destroy();  // in the middle of a frame
    EXPECT_EQ(scene.Registered<Recorder>().size(), 3u) << "kept until the end of the frame";
    // The first recorder is marked for destruction and the second is inactive, so the plain search
    // falls through to the third. Passing true lets inactive ones count, which brings the second
    // back ahead of the third.
    EXPECT_EQ(scene.FindComponent<Recorder>(), &third) << "but no longer found";
    EXPECT_EQ(scene.FindComponent<Recorder>(true), &second);
    scene.FlushDestroys();
    EXPECT_EQ(scene.Registered<Recorder>(), (std::vector<Recorder*>{&second, &third}));
    EXPECT_EQ(scene.Registered<Marker>().size(), 1u) << "each kind has its own list";
}

TEST(Scene, ComponentsWokenOrPutToSleepDuringUpdatesAreUpdatedInCreationOrder) {
    std::vector<std::string> log;
    Scene scene("test");
    GameObject& early = scene.CreateObject("early");
    early.AddComponent<Recorder>(log, "early");
    Actor& actor = scene.CreateObject("actor").AddComponent<Actor>(log, "actor");
    GameObject& late = scene.CreateObject("late");
    late.AddComponent<Recorder>(log, "late");
    GameObject& sleeper = scene.CreateObject("sleeper");
    sleeper.AddComponent<Recorder>(log, "sleeper");
    // Run once beforehand so that no Start entries mix into the frame under test; early and late
    // are then put to sleep for the actor to wake.
    scene.RunStartsAndUpdates();  // everyone has started
    early.SetActive(false);
    late.SetActive(false);
    actor.action = [&] {
        early.SetActive(true);  // its turn has passed: next frame
        late.SetActive(true);   // its turn is still to come
        sleeper.SetActive(false);
        scene.CreateObject("spawned").AddComponent<Recorder>(log, "spawned");  // waits a frame
        actor.action = nullptr;
    };
    log.clear();
    scene.RunStartsAndUpdates();
    scene.RunLateUpdates();
    // Enable and disable hooks are logged right inside the actor's update. Late is updated in this
    // same pass because it comes after the actor. Early has missed its update but gets its late
    // update, since that is a separate pass. Sleeper gets neither any more, and spawned gets
    // neither because it has not started yet.
    EXPECT_EQ(
        log, (std::vector<std::string>{"actor.Update", "early.OnEnable", "late.OnEnable",
                                       "sleeper.OnDisable", "spawned.OnEnable", "late.Update",
                                       "early.LateUpdate", "actor.LateUpdate", "late.LateUpdate"}));
    log.clear();
    scene.RunStartsAndUpdates();
    // The new component starts before any update of the frame. Early is back in first place, as
    // the order follows creation and not the moment of waking.
    EXPECT_EQ(log, (std::vector<std::string>{"spawned.Start", "early.Update", "actor.Update",
                                             "late.Update", "spawned.Update"}));
}

TEST(Scene, ReparentingRefusesLoops) {
    Scene scene("test");
    GameObject& a = scene.CreateObject("a");
    GameObject& b = a.CreateChild("b");
    // This would make a its own ancestor. The call is refused and both parent links stay as they
    // were.
    a.SetParent(&b);
    EXPECT_EQ(a.Parent(), nullptr);
    EXPECT_EQ(b.Parent(), &a);
}

TEST(SceneManager, LoadsAtRequestAndReplacesTheScene) {
    ek::SceneManager scenes(nullptr);
    int built = 0;
    scenes.Register("First", [&](Scene& s) {
        ++built;
        s.CreateObject("marker");
    });
    scenes.LoadScene("Missing");
    EXPECT_FALSE(scenes.LoadPending()) << "unknown scenes are refused";
    scenes.LoadScene("First");
    EXPECT_TRUE(scenes.LoadPending());
    EXPECT_EQ(built, 0) << "nothing happens before the end of the frame";
    ek::Handle<GameObject> oldMarker;
    // The builder runs in here and not in LoadScene, so Active() shows the new scene after this
    // call.
    EXPECT_TRUE(scenes.ApplyPendingLoad());
    oldMarker = scenes.Active().Find("marker");
    EXPECT_TRUE(oldMarker);
    // Asking for the scene that is already active still rebuilds it, so the builder runs a second
    // time.
    scenes.LoadScene("First");
    scenes.ApplyPendingLoad();
    EXPECT_EQ(built, 2);
    // The new scene has an object of the same name, yet the handle reads empty: it follows one
    // object, not a name or path.
    EXPECT_FALSE(oldMarker) << "the previous scene's objects are gone";
    EXPECT_TRUE(scenes.Active().Find("marker"));
}

TEST(TemplateRegistry, InstantiatesByPathAndRefusesUnknownPaths) {
    Scene scene("test");
    ek::TemplateRegistry templates;
    templates.Register("objects/obj1", [](GameObject& root) { root.CreateChild("realObject"); });
    GameObject* piece = templates.Instantiate(scene, "objects/obj1");
    ASSERT_NE(piece, nullptr);
    // The object takes the last part of the path as its name: "objects/obj1" gives "obj1". The
    // registered function then fills in the children below that root.
    EXPECT_EQ(piece->Name(), "obj1");
    EXPECT_NE(piece->Find("realObject"), nullptr);
    EXPECT_EQ(templates.Instantiate(scene, "objects/nothing"), nullptr);
}

}  // namespace
