#include "platform/physics/PhysicsWorld.h"

#include <LinearMath/btAabbUtil2.h>
#include <btBulletCollisionCommon.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsFrame.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Scene.h"

namespace ek {

namespace {

btVector3 ToBt(const Vec3& v) {
    return {v.x, v.y, v.z};
}
Vec3 ToVec3(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

bool IsFinite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool HasTag(const std::vector<std::string>& tags, const std::string& tag) {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

struct WorldBox {
    Vec3 center{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 halfExtents{0.0f};
};

// One walk up the hierarchy gives both the activity and the pose (the same products as
// GameObject::LocalToWorld, Rotation and LossyScale, without building matrices), from the
// collider's object up to (not including) `frame`, in the frame's space scaled by
// `frameScale`; without a frame, in the world. False when the collider takes no part.
bool ComputeBox(const Collider& collider, const GameObject* frame, float frameScale,
                WorldBox& box) {
    if (!collider.Enabled() || collider.IsDestroyRequested()) return false;
    Vec3 point = collider.Center();
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 scale{1.0f};
    for (const GameObject* o = &collider.gameObject(); o != frame; o = o->Parent()) {
        if (!o->ActiveSelf() || o->IsDestroyRequested()) return false;
        point = o->LocalPosition() + o->LocalRotation() * (o->LocalScale() * point);
        rotation = o->LocalRotation() * rotation;
        scale *= o->LocalScale();
    }
    box.center = point * frameScale;
    box.rotation = rotation;
    box.halfExtents = glm::abs(collider.LocalSize() * scale) * (0.5f * frameScale);
    return true;
}

// Whether anything from `own` up to (not including) `frame` changed since `clock`.
bool ChangedBelowFrame(const GameObject& own, const GameObject& frame, std::uint64_t clock) {
    if (&own == &frame) return own.PoseStamp() > clock;
    for (const GameObject* o = &own; o != &frame; o = o->Parent())
        if (!o || o->PoseStamp() > clock) return true;
    return false;
}

// How far two boxes may move against each other before their touch is measured again: a
// tenth of the contact tolerance, so a ship rocking its whole load keeps its pairs known.
constexpr float kPoseReuseTolerance = 1e-5f;

// The last measurement of two boxes; the first has the lower collider serial.
struct PairMemory {
    std::uint64_t firstSerial = 0;  // 0: a free slot
    std::uint64_t secondSerial = 0;
    btTransform relative = btTransform::getIdentity();  // the second box in the first's frame
    Vec3 firstHalfExtents{0.0f};
    Vec3 secondHalfExtents{0.0f};
    bool touching = false;
    std::uint64_t lastStep = 0;
    // The two boxes' pose versions when the answer was last confirmed: while neither changes,
    // it stands without a look at the poses.
    std::uint64_t firstPoseVersion = 0;
    std::uint64_t secondPoseVersion = 0;
};

// Bounds how far any corner of a box with these half extents moved between two poses.
bool MovedLessThan(const btTransform& before, const btTransform& now, const Vec3& half,
                   float tolerance) {
    btScalar basisChange = 0;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            basisChange = std::max(
                basisChange, std::fabs(now.getBasis()[row][col] - before.getBasis()[row][col]));
    const btScalar cornerReach = half.x + half.y + half.z;
    return (now.getOrigin() - before.getOrigin()).length() +
               btScalar(1.7321) * basisChange * cornerReach <=
           tolerance;
}

bool HasTouchingPoint(const btPersistentManifold& manifold) {
    for (int i = 0; i < manifold.getNumContacts(); ++i)
        if (manifold.getContactPoint(i).getDistance() <= 0) return true;
    return false;
}

using BodyKey = std::pair<const GameObject*, const GameObject*>;

BodyKey MakeBodyKey(const GameObject* a, const GameObject* b) {
    return std::less<const GameObject*>{}(a, b) ? BodyKey{a, b} : BodyKey{b, a};
}

template <class T>
struct PairHash {
    std::size_t operator()(const std::pair<T, T>& p) const {
        const std::size_t first = std::hash<T>{}(p.first);
        return first ^
               (std::hash<T>{}(p.second) + 0x9e3779b97f4a7c15ull + (first << 6) + (first >> 2));
    }
};

// Two bodies that touched at the last Step of their scene.
struct TouchRecord {
    Handle<GameObject> first;
    Handle<GameObject> second;
    bool Alive() const { return first.IsAlive() && second.IsAlive(); }
};

// A new touch of two bodies, told to both: "mine" has the lower serial of the two colliders.
struct ContactEvent {
    Handle<Collider> mine;
    Handle<Collider> other;
    Handle<GameObject> mineBody;
    Handle<GameObject> otherBody;
};

void DeliverToObject(GameObject& object, Collider& mine, Collider& other) {
    std::vector<Handle<Component>> receivers;
    receivers.reserve(object.AllComponents().size());
    for (const auto& c : object.AllComponents()) receivers.emplace_back(c.get());
    for (const auto& receiver : receivers) {
        Component* c = receiver.Get();
        if (c && c->IsActiveAndEnabled()) c->OnContactEnter(mine, other);
    }
}

void DeliverToSide(const Handle<GameObject>& body, const Handle<Collider>& mine,
                   const Handle<Collider>& other) {
    if (!body || !mine || !other) return;
    DeliverToObject(*body, *mine, *other);
    if (mine && other && &mine->gameObject() != body.Get())
        DeliverToObject(mine->gameObject(), *mine, *other);
}

}  // namespace

struct FrameGroup;

// A collider's record in a world: its Bullet object and what the world last gave Bullet.
struct ColliderEntry {
    PhysicsWorld::Impl* world = nullptr;
    Collider* collider = nullptr;
    const Scene* scene = nullptr;
    btCollisionObject object;
    std::unique_ptr<btBoxShape> shape;
    btTransform pose = btTransform::getIdentity();
    Vec3 halfExtents{-1.0f};        // exact box, world units; negative until first built
    std::uint64_t poseVersion = 0;  // grows whenever the pose or the box changes
    // The objects' pose clock when the box was last worked out: while nothing from the
    // collider's object up has a later stamp, the box stands as it was.
    std::uint64_t poseClock = 0;
    // When the box last moved only because an object above its own did (a rocking ship under
    // its load): that object, the sync it happened in and the pose version before it.
    const GameObject* carrier = nullptr;
    std::uint64_t carrySync = 0;
    std::uint64_t poseVersionBeforeCarry = 0;
    bool inBulletWorld = false;
    bool badPoseLogged = false;
    std::size_t index = 0;  // place in the world's entry list
    // Looked up only for colliders that a query or a touch needs, and again only once the
    // scene has changed (an object moved in the hierarchy, re-tagged, a component added or
    // removed) or the ignored tags have.
    std::uint64_t cacheSceneChange = 0;
    std::uint64_t cacheTagsVersion = 0;
    GameObject* body = nullptr;
    bool contactsIgnored = false;
    // The frame the box is kept in (see PhysicsFrame), looked up again once the scene has
    // changed; the group is where the box stands now (none: in the world, in world space).
    std::uint64_t frameSceneChange = 0;
    GameObject* frameObject = nullptr;
    FrameGroup* group = nullptr;
    std::uint64_t groupScaleSerial = 0;  // the group's scale the box was worked out with
    std::size_t listIndex = 0;           // place in its group's members (or the ungrouped)
};

// The colliders kept in the frame of one object marked with PhysicsFrame: their own Bullet
// world holds their boxes in that frame, and the main world holds one box around them all,
// posed with the frame.
struct FrameGroup {
    FrameGroup(PhysicsWorld::Impl& impl, GameObject& frameObject, btCollisionDispatcher& dispatcher,
               btCollisionConfiguration& configuration)
        : owner(&impl),
          frame(&frameObject),
          key(&frameObject),
          scene(&frameObject.GetScene()),
          world(&dispatcher, &broadphase, &configuration) {
        proxy.setUserPointer(this);
        proxy.setUserIndex(kProxyIndex);
    }

    // Marks the main world's object of a group (colliders' objects keep Bullet's -1).
    static constexpr int kProxyIndex = 1;

    PhysicsWorld::Impl* owner = nullptr;
    Handle<GameObject> frame;
    const GameObject* key = nullptr;  // the frame object this group was made for
    const Scene* scene = nullptr;
    btDbvtBroadphase broadphase;
    btCollisionWorld world;
    btCollisionObject proxy;  // in the main world: the bounds of the group's boxes
    std::unique_ptr<btBoxShape> proxyShape;
    btVector3 proxyLow{0, 0, 0};  // the bounds proxyShape was made for, in the frame
    btVector3 proxyHigh{0, 0, 0};
    bool proxyInWorld = false;
    btTransform pose = btTransform::getIdentity();  // the frame's rigid pose in the world
    float scale = 1.0f;                             // its (uniform) lossy scale
    bool active = false;                            // the frame and every object above it take part
    bool rigid = false;  // uniformly scaled and finite: its colliders are kept in it
    bool moved = true;   // pose or activity changed since the proxy was placed
    std::uint64_t poseClock = 0;
    std::uint64_t scaleSerial = 1;  // grows when the frame's scale changes
    std::vector<ColliderEntry*> members;
    // The clock, scale and rigidity when the members were last looked at: while nothing
    // below the frame has a later stamp, none of them needs a look.
    std::uint64_t membersClock = 0;
    std::uint64_t membersScaleSerial = 0;
    bool membersRigid = false;
    // The touches inside the group at its last measurement: they stand while no box in it
    // changed, the scene did not change and the ignored tags did not.
    bool touchesStale = true;
    std::uint64_t touchSceneChange = 0;
    std::uint64_t touchTagsVersion = 0;
    std::vector<std::pair<ColliderEntry*, ColliderEntry*>> touches;
    std::size_t pairCount = 0;  // Bullet's near pairs at that measurement
};

namespace {

const btCollisionObject* ObjectOf(const btBroadphaseProxy* proxy) {
    return static_cast<const btCollisionObject*>(proxy->m_clientObject);
}

FrameGroup* GroupOf(const btCollisionObject* object) {
    return object->getUserIndex() == FrameGroup::kProxyIndex
               ? static_cast<FrameGroup*>(object->getUserPointer())
               : nullptr;
}

ColliderEntry& EntryOf(const btCollisionObject* object) {
    return *static_cast<ColliderEntry*>(object->getUserPointer());
}

ColliderEntry& EntryOf(const btBroadphaseProxy* proxy) {
    return EntryOf(ObjectOf(proxy));
}

// Collects the colliders whose bounds the ray crosses; the exact test follows.
struct RayCandidates : btBroadphaseRayCallback {
    RayCandidates(const btVector3& from, const btVector3& to) {
        const btVector3 direction = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] =
                direction[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : 1 / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0 ? 1 : 0;
        }
        m_lambda_max = direction.dot(to - from);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        if (FrameGroup* group = GroupOf(ObjectOf(proxy)))
            groups.push_back(group);
        else
            entries.push_back(&EntryOf(proxy));
        return true;
    }
    std::vector<ColliderEntry*> entries;
    std::vector<FrameGroup*> groups;
};

// Collects the colliders of a group whose bounds overlap a box in the group's frame.
struct BoundsCandidates : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        entries.push_back(&EntryOf(proxy));
        return true;
    }
    std::vector<ColliderEntry*> entries;
};

// Hears Bullet's box-box test: the boxes touch when it finds a point at or inside both.
struct TouchResult : btManifoldResult {
    TouchResult(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b)
        : btManifoldResult(a, b) {}
    void addContactPoint(const btVector3&, const btVector3&, btScalar depth) override {
        touching |= depth <= 0;
    }
    bool touching = false;
};

// Exact hit of the segment from..to with the entry's box, both in the space the box is kept
// in: fraction of the segment and the normal of the face entered, turned by `toWorld` (the
// rotation of that space). A segment starting inside the box does not hit it.
bool IntersectSegmentBox(const ColliderEntry& entry, const btVector3& from, const btVector3& to,
                         const btMatrix3x3& toWorld, btScalar& fraction, Vec3& normal) {
    const btTransform toLocal = entry.pose.inverse();
    const btVector3 localFrom = toLocal * from;
    const btVector3 localTo = toLocal * to;
    const btVector3 half = ToBt(entry.halfExtents);
    btScalar param = 1;
    btVector3 localNormal(0, 0, 0);
    if (!btRayAabb(localFrom, localTo, -half, half, param, localNormal)) return false;
    if (localNormal.isZero()) return false;
    if (localNormal.dot(localTo - localFrom) > 0) localNormal = -localNormal;
    fraction = param;
    normal = glm::normalize(ToVec3(toWorld * (entry.pose.getBasis() * localNormal)));
    return true;
}

}  // namespace

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};

    std::vector<std::unique_ptr<ColliderEntry>> entries;
    std::vector<std::string> contactIgnoreTags;
    std::uint64_t tagsVersion = 1;
    std::uint64_t poseVersions = 0;
    std::uint64_t syncCount = 0;
    using TouchMap = std::unordered_map<BodyKey, TouchRecord, PairHash<const GameObject*>>;
    // Per scene: the body pairs that touched at its last Step.
    std::unordered_map<const Scene*, TouchMap> touching;

    // While a Step detects touches: its scene, its number and the collider pairs found.
    const Scene* steppingScene = nullptr;
    std::uint64_t stepCount = 0;
    std::vector<std::pair<ColliderEntry*, ColliderEntry*>> touchingColliders;
    std::unordered_map<BodyKey, std::pair<ColliderEntry*, ColliderEntry*>,
                       PairHash<const GameObject*>>
        reportingPairs;
    // Pair memories, found from Bullet's pair through its user slot; slot 0 stays unused.
    std::vector<PairMemory> pairSlots{1};
    std::vector<std::size_t> freePairSlots;
    std::size_t pairsVisited = 0;
    btManifoldArray manifolds;
    // The frame groups, by their frame object; and the frame objects of the scene last synced.
    std::unordered_map<const GameObject*, std::unique_ptr<FrameGroup>> groups;
    std::vector<GameObject*> frameObjects;
    std::vector<ColliderEntry*> ungrouped;  // the entries kept in the world's own space
    // Per scene, what it was when every one of its colliders was last looked at: while its
    // hierarchy and components stay as they were, only what changed needs a look.
    struct FullLook {
        std::uint64_t sceneChange = 0;
        std::size_t colliders = 0;
    };
    std::unordered_map<const Scene*, FullLook> fullLooks;

    Impl() { dispatcher.setNearCallback(&Impl::NearCallback); }

    ~Impl() {
        for (auto& entry : entries) {
            SetInBulletWorld(*entry, false);
            entry->collider->entry_ = nullptr;
        }
        for (auto& [key, group] : groups) SetProxyInWorld(*group, false);
    }

    // ---- colliders ----

    ColliderEntry& Adopt(Collider& collider) {
        auto entry = std::make_unique<ColliderEntry>();
        entry->world = this;
        entry->collider = &collider;
        entry->scene = &collider.gameObject().GetScene();
        entry->object.setUserPointer(entry.get());
        entry->index = entries.size();
        collider.entry_ = entry.get();
        List(*entry);
        entries.push_back(std::move(entry));
        return *entries.back();
    }

    void Remove(ColliderEntry& entry) {
        SetInBulletWorld(entry, false);
        Unlist(entry);
        entry.collider->entry_ = nullptr;
        const std::size_t index = entry.index;
        std::swap(entries[index], entries.back());
        entries[index]->index = index;
        entries.pop_back();  // deletes the entry
    }

    // The Bullet world that holds the entry's box while it takes part.
    btCollisionWorld& BulletWorldOf(const ColliderEntry& entry) {
        return entry.group ? entry.group->world : world;
    }

    void SetInBulletWorld(ColliderEntry& entry, bool in) {
        if (entry.inBulletWorld == in) return;
        if (in)
            BulletWorldOf(entry).addCollisionObject(&entry.object);
        else
            BulletWorldOf(entry).removeCollisionObject(&entry.object);
        entry.inBulletWorld = in;
        if (entry.group) entry.group->touchesStale = true;
    }

    std::vector<ColliderEntry*>& ListOf(const ColliderEntry& entry) {
        return entry.group ? entry.group->members : ungrouped;
    }

    void List(ColliderEntry& entry) {
        std::vector<ColliderEntry*>& list = ListOf(entry);
        entry.listIndex = list.size();
        list.push_back(&entry);
    }

    void Unlist(ColliderEntry& entry) {
        std::vector<ColliderEntry*>& list = ListOf(entry);
        list[entry.listIndex] = list.back();
        list[entry.listIndex]->listIndex = entry.listIndex;
        list.pop_back();
    }

    // Moves the entry's box to another group (or to the world), to be worked out anew there.
    void MoveToGroup(ColliderEntry& entry, FrameGroup* group) {
        SetInBulletWorld(entry, false);
        Unlist(entry);
        entry.group = group;
        List(entry);
        entry.poseClock = 0;
        entry.halfExtents = Vec3(-1.0f);
        entry.pose = btTransform::getIdentity();
        entry.object.setWorldTransform(entry.pose);
        entry.carrier = nullptr;
        entry.poseVersion = ++poseVersions;
    }

    void ReplaceShape(ColliderEntry& entry, const Vec3& halfExtents) {
        // Bullet sees the box a little larger, so that boxes within the tolerance overlap.
        const Vec3 contactHalfExtents = halfExtents + Vec3(kContactTolerance * 0.5f);
        auto shape = std::make_unique<btBoxShape>(ToBt(contactHalfExtents));
        entry.object.setCollisionShape(shape.get());
        if (entry.inBulletWorld)
            BulletWorldOf(entry).getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(
                entry.object.getBroadphaseHandle(), &dispatcher);
        entry.shape = std::move(shape);
        entry.halfExtents = halfExtents;
    }

    bool ComputeUsableBox(ColliderEntry& entry, WorldBox& box) {
        const FrameGroup* group = entry.group;
        if (!ComputeBox(*entry.collider, group ? group->key : nullptr, group ? group->scale : 1.0f,
                        box))
            return false;
        if (IsFinite(box.center) && IsFinite(box.halfExtents) && std::isfinite(box.rotation.w)) {
            entry.badPoseLogged = false;
            return true;
        }
        if (!entry.badPoseLogged)
            spdlog::error("Collider on '{}' has a non-finite pose or size; left out",
                          entry.collider->gameObject().Path());
        entry.badPoseLogged = true;
        return false;
    }

    // Works the entry's box out again when something from its object up changed (up to its
    // frame, for a box kept in one).
    void Update(ColliderEntry& entry) {
        FrameGroup* group = GroupFor(entry);
        if (group != entry.group) MoveToGroup(entry, group);
        const GameObject& own = entry.collider->gameObject();
        const GameObject* changed = nullptr;
        if (entry.poseClock == 0)
            changed = &own;
        else if (!group)
            changed = own.FirstPoseChangeSince(entry.poseClock);
        else if (entry.groupScaleSerial != group->scaleSerial ||
                 ChangedBelowFrame(own, *group->key, entry.poseClock))
            changed = &own;
        if (!changed) return;
        entry.poseClock = GameObject::PoseClock();
        if (group) entry.groupScaleSerial = group->scaleSerial;
        WorldBox box;
        if (!ComputeUsableBox(entry, box)) {
            SetInBulletWorld(entry, false);
            return;
        }
        const btTransform pose(
            btQuaternion(box.rotation.x, box.rotation.y, box.rotation.z, box.rotation.w),
            ToBt(box.center));
        const bool resized = box.halfExtents != entry.halfExtents;
        const bool moved = !(pose == entry.pose);
        if (resized) ReplaceShape(entry, box.halfExtents);
        if (moved) {
            entry.object.setWorldTransform(pose);
            entry.pose = pose;
        }
        if (resized || moved) {
            const bool carried = moved && !resized && changed != &own;
            entry.carrier = carried ? changed : nullptr;
            entry.carrySync = syncCount;
            entry.poseVersionBeforeCarry = entry.poseVersion;
            entry.poseVersion = ++poseVersions;
            if (group) group->touchesStale = true;
        }
        if (!entry.inBulletWorld)
            SetInBulletWorld(entry, true);
        else if (resized || moved)
            BulletWorldOf(entry).updateSingleAabb(&entry.object);
    }

    void Sync(Scene& scene) {
        ++syncCount;
        RefreshGroups(scene);
        const std::vector<Collider*>& colliders = Collider::AllInScene(scene);
        FullLook& last = fullLooks[&scene];
        if (last.sceneChange == scene.ChangeCount() && last.colliders == colliders.size())
            UpdateChanged(scene);
        else
            UpdateAll(scene, colliders);
        last = {scene.ChangeCount(), colliders.size()};
        for (auto& [key, group] : groups)
            if (group->scene == &scene) PlaceProxy(*group);
    }

    void UpdateAll(const Scene& scene, const std::vector<Collider*>& colliders) {
        for (Collider* collider : colliders) {
            ColliderEntry* entry = collider->entry_;
            if (!entry)
                entry = &Adopt(*collider);
            else if (entry->world != this)
                continue;  // another world keeps this collider
            Update(*entry);
        }
        for (auto& [key, group] : groups)
            if (group->scene == &scene) NoteMembersLooked(*group);
    }

    // With the scene's hierarchy as it was: the entries in the world's space, and in each
    // group only what changed below its frame (or on the frame object itself).
    void UpdateChanged(const Scene& scene) {
        for (std::size_t i = ungrouped.size(); i-- > 0;)
            if (ungrouped[i]->scene == &scene) Update(*ungrouped[i]);
        for (auto& [key, group] : groups) {
            if (group->scene != &scene) continue;
            GameObject* frame = group->frame.Get();
            if (!frame) continue;
            if (frame->DescendantStamp() > group->membersClock ||
                group->membersScaleSerial != group->scaleSerial ||
                group->membersRigid != group->rigid) {
                // Updating may move a member to another list: back to front, each seen once.
                for (std::size_t i = group->members.size(); i-- > 0;) Update(*group->members[i]);
            } else if (frame->PoseStamp() > group->membersClock) {
                UpdateCollidersOn(*frame);
            }
            NoteMembersLooked(*group);
        }
    }

    void UpdateCollidersOn(GameObject& object) {
        for (const auto& component : object.AllComponents())
            if (auto* collider = dynamic_cast<Collider*>(component.get());
                collider && collider->entry_ && collider->entry_->world == this)
                Update(*collider->entry_);
    }

    static void NoteMembersLooked(FrameGroup& group) {
        group.membersClock = GameObject::PoseClock();
        group.membersScaleSerial = group.scaleSerial;
        group.membersRigid = group.rigid;
    }

    // ---- frame groups ----

    // The group the entry's box is kept in now: the one of the nearest object, its own or
    // above it, marked with PhysicsFrame, while that frame is rigid; none otherwise.
    FrameGroup* GroupFor(ColliderEntry& entry) {
        const std::uint64_t sceneChange = entry.scene->ChangeCount();
        if (entry.frameSceneChange != sceneChange) {
            entry.frameSceneChange = sceneChange;
            entry.frameObject = FrameObjectOf(entry.collider->gameObject());
        } else if (entry.group && entry.group->key == entry.frameObject) {
            return entry.group->rigid ? entry.group : nullptr;
        }
        if (!entry.frameObject) return nullptr;
        FrameGroup& group = GroupKeyedBy(*entry.frameObject);
        return group.rigid ? &group : nullptr;
    }

    GameObject* FrameObjectOf(const GameObject& own) const {
        if (frameObjects.empty()) return nullptr;
        for (const GameObject* o = &own; o; o = o->Parent())
            if (auto it = std::find(frameObjects.begin(), frameObjects.end(), o);
                it != frameObjects.end())
                return *it;
        return nullptr;
    }

    FrameGroup& GroupKeyedBy(GameObject& frameObject) {
        std::unique_ptr<FrameGroup>& group = groups[&frameObject];
        if (!group) {
            group = std::make_unique<FrameGroup>(*this, frameObject, dispatcher, configuration);
            RefreshFrame(*group);
        }
        return *group;
    }

    // Notes the scene's frame objects, forgets the groups whose frame is gone and brings the
    // frames' poses up to date.
    void RefreshGroups(const Scene& scene) {
        frameObjects.clear();
        for (const PhysicsFrame* frame : scene.Registered<PhysicsFrame>())
            if (!frame->IsDestroyRequested()) frameObjects.push_back(&frame->gameObject());
        for (auto it = groups.begin(); it != groups.end();) {
            FrameGroup& group = *it->second;
            const bool gone =
                group.frame.Get() != group.key ||
                (group.scene == &scene && std::find(frameObjects.begin(), frameObjects.end(),
                                                    group.key) == frameObjects.end());
            if (!gone) {
                if (group.scene == &scene) RefreshFrame(group);
                ++it;
                continue;
            }
            while (!group.members.empty()) MoveToGroup(*group.members.back(), nullptr);
            SetProxyInWorld(group, false);
            it = groups.erase(it);
        }
    }

    // The frame's rigid pose, activity and scale, worked out again once it or an object above
    // it changed. A frame whose scale is not uniform and positive keeps no colliders.
    void RefreshFrame(FrameGroup& group) {
        const GameObject* frame = group.frame.Get();
        if (!frame || (group.poseClock != 0 && !frame->FirstPoseChangeSince(group.poseClock)))
            return;
        group.poseClock = GameObject::PoseClock();
        group.moved = true;
        Vec3 point{0.0f};
        Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        float scale = 1.0f;
        bool active = true;
        bool uniform = true;
        for (const GameObject* o = frame; o; o = o->Parent()) {
            active = active && o->ActiveSelf() && !o->IsDestroyRequested();
            const Vec3& s = o->LocalScale();
            uniform = uniform && s.x > 0.0f && s.x == s.y && s.x == s.z;
            point = o->LocalPosition() + o->LocalRotation() * (s * point);
            rotation = o->LocalRotation() * rotation;
            scale *= s.x;
        }
        group.active = active;
        group.rigid = uniform && IsFinite(point) && std::isfinite(scale) && scale > 0.0f &&
                      IsFinite(Vec3(rotation.x, rotation.y, rotation.z)) &&
                      std::isfinite(rotation.w);
        if (!group.rigid) return;
        if (scale != group.scale) {
            group.scale = scale;
            ++group.scaleSerial;
        }
        group.pose =
            btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w), ToBt(point));
    }

    void SetProxyInWorld(FrameGroup& group, bool in) {
        if (group.proxyInWorld == in) return;
        if (in)
            world.addCollisionObject(&group.proxy);
        else
            world.removeCollisionObject(&group.proxy);
        group.proxyInWorld = in;
    }

    // Puts the group's box in the main world around the bounds of its boxes, posed with the
    // frame; an inactive or empty group leaves the world.
    void PlaceProxy(FrameGroup& group) {
        const bool wanted = group.active && group.rigid && group.world.getNumCollisionObjects() > 0;
        if (!wanted) {
            SetProxyInWorld(group, false);
            return;
        }
        btVector3 low, high;
        group.broadphase.getBroadphaseAabb(low, high);
        const bool reshaped = !group.proxyShape || low != group.proxyLow || high != group.proxyHigh;
        if (!reshaped && !group.moved && group.proxyInWorld) return;
        if (reshaped) {
            group.proxyShape = std::make_unique<btBoxShape>((high - low) * btScalar(0.5));
            group.proxyShape->setMargin(0);
            if (group.proxyInWorld)
                broadphase.getOverlappingPairCache()->cleanProxyFromPairs(
                    group.proxy.getBroadphaseHandle(), &dispatcher);
            group.proxy.setCollisionShape(group.proxyShape.get());
            group.proxyLow = low;
            group.proxyHigh = high;
        }
        group.proxy.setWorldTransform(group.pose *
                                      btTransform(btMatrix3x3::getIdentity(), (low + high) * 0.5));
        group.moved = false;
        if (!group.proxyInWorld)
            SetProxyInWorld(group, true);
        else
            world.updateSingleAabb(&group.proxy);
    }

    // Body and contact-ignore flag, looked up only when needed and the scene has changed.
    void Refresh(ColliderEntry& entry) const {
        const std::uint64_t sceneChange = entry.scene->ChangeCount();
        if (entry.cacheSceneChange == sceneChange && entry.cacheTagsVersion == tagsVersion) return;
        entry.cacheSceneChange = sceneChange;
        entry.cacheTagsVersion = tagsVersion;
        entry.body = &entry.collider->BodyObject();
        entry.contactsIgnored = !contactIgnoreTags.empty() &&
                                (HasTag(contactIgnoreTags, entry.collider->gameObject().Tag()) ||
                                 HasTag(contactIgnoreTags, entry.body->Tag()));
    }

    // ---- contacts ----

    bool MayTouch(ColliderEntry& a, ColliderEntry& b) const {
        if (a.scene != steppingScene || b.scene != steppingScene) return false;
        Refresh(a);
        Refresh(b);
        return a.body != b.body && !a.contactsIgnored && !b.contactsIgnored;
    }

    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info) {
        FrameGroup* groupA = GroupOf(ObjectOf(pair.m_pProxy0));
        FrameGroup* groupB = GroupOf(ObjectOf(pair.m_pProxy1));
        if (groupA || groupB) {
            Impl& impl = *(groupA ? groupA : groupB)->owner;
            if (groupA && groupB)
                impl.TouchesAcross(*groupA, *groupB);
            else if (groupA)
                impl.TouchesAcross(*groupA, EntryOf(pair.m_pProxy1));
            else
                impl.TouchesAcross(*groupB, EntryOf(pair.m_pProxy0));
            return;
        }
        ColliderEntry* a = &EntryOf(pair.m_pProxy0);
        ColliderEntry* b = &EntryOf(pair.m_pProxy1);
        Impl& impl = *a->world;
        if (!impl.MayTouch(*a, *b)) return;
        if (a->collider->Serial() > b->collider->Serial()) std::swap(a, b);
        if (impl.Touches(*a, *b, pair, dispatcher, info)) impl.touchingColliders.emplace_back(a, b);
    }

    PairMemory& MemoryOf(btBroadphasePair& pair, std::uint64_t first, std::uint64_t second) {
        auto slot = reinterpret_cast<std::uintptr_t>(pair.m_internalInfo1);
        if (slot > 0 && slot < pairSlots.size() && pairSlots[slot].firstSerial == first &&
            pairSlots[slot].secondSerial == second)
            return pairSlots[slot];
        if (freePairSlots.empty()) {
            slot = pairSlots.size();
            pairSlots.emplace_back();
        } else {
            slot = freePairSlots.back();
            freePairSlots.pop_back();
            pairSlots[slot] = PairMemory{};
        }
        pair.m_internalInfo1 = reinterpret_cast<void*>(slot);
        pairSlots[slot].firstSerial = first;
        pairSlots[slot].secondSerial = second;
        return pairSlots[slot];
    }

    // Both boxes moved, since the pair was last confirmed, only with the same object above
    // them, at the same moment: they stand to each other as they stood.
    static bool CarriedTogether(const ColliderEntry& a, const ColliderEntry& b,
                                const PairMemory& memory) {
        return a.carrier && a.carrier == b.carrier && a.carrySync == b.carrySync &&
               memory.firstPoseVersion == a.poseVersionBeforeCarry &&
               memory.secondPoseVersion == b.poseVersionBeforeCarry;
    }

    // Measures two boxes with Bullet's box-box test, unless they stand as they stood at the
    // last measurement.
    bool Touches(ColliderEntry& a, ColliderEntry& b, btBroadphasePair& pair,
                 btCollisionDispatcher& pairDispatcher, const btDispatcherInfo& info) {
        ++pairsVisited;
        PairMemory& memory = MemoryOf(pair, a.collider->Serial(), b.collider->Serial());
        const bool seenBefore = memory.lastStep != 0;
        memory.lastStep = stepCount;
        if (seenBefore && memory.firstPoseVersion == a.poseVersion &&
            memory.secondPoseVersion == b.poseVersion)
            return memory.touching;
        if (seenBefore && CarriedTogether(a, b, memory)) {
            memory.firstPoseVersion = a.poseVersion;
            memory.secondPoseVersion = b.poseVersion;
            return memory.touching;
        }
        memory.firstPoseVersion = a.poseVersion;
        memory.secondPoseVersion = b.poseVersion;
        const btTransform relative = a.pose.inverseTimes(b.pose);
        const bool known =
            seenBefore && memory.firstHalfExtents == a.halfExtents &&
            memory.secondHalfExtents == b.halfExtents &&
            MovedLessThan(memory.relative, relative, b.halfExtents, kPoseReuseTolerance);
        if (known) return memory.touching;
        // Bullet's box-box test refills the pair's manifold from scratch each time it runs.
        btCollisionDispatcher::defaultNearCallback(pair, pairDispatcher, info);
        bool touches = false;
        ForEachManifold(pair, [&](btPersistentManifold& m) { touches |= HasTouchingPoint(m); });
        memory.relative = relative;
        memory.firstHalfExtents = a.halfExtents;
        memory.secondHalfExtents = b.halfExtents;
        memory.touching = touches;
        return touches;
    }

    // Bullet's box-box test of two boxes at the given poses (in one space).
    bool BoxesTouch(const ColliderEntry& a, const btTransform& aPose, const ColliderEntry& b,
                    const btTransform& bPose) {
        const btCollisionObjectWrapper wrapA(nullptr, a.object.getCollisionShape(), &a.object,
                                             aPose, -1, -1);
        const btCollisionObjectWrapper wrapB(nullptr, b.object.getCollisionShape(), &b.object,
                                             bPose, -1, -1);
        btCollisionAlgorithm* algorithm =
            dispatcher.findAlgorithm(&wrapA, &wrapB, nullptr, BT_CONTACT_POINT_ALGORITHMS);
        if (!algorithm) return false;
        TouchResult result(&wrapA, &wrapB);
        algorithm->processCollision(&wrapA, &wrapB, world.getDispatchInfo(), &result);
        algorithm->~btCollisionAlgorithm();
        dispatcher.freeCollisionAlgorithm(algorithm);
        return result.touching;
    }

    void NoteTouch(ColliderEntry& a, ColliderEntry& b) {
        if (a.collider->Serial() < b.collider->Serial())
            touchingColliders.emplace_back(&a, &b);
        else
            touchingColliders.emplace_back(&b, &a);
    }

    // The boxes of `group` that touch `other`, posed `pose` in the group's frame.
    void TouchesInGroup(FrameGroup& group, ColliderEntry& other, const btTransform& pose) {
        btVector3 low, high;
        other.object.getCollisionShape()->getAabb(pose, low, high);
        BoundsCandidates candidates;
        group.broadphase.aabbTest(low, high, candidates);
        for (ColliderEntry* member : candidates.entries)
            if (MayTouch(*member, other) && BoxesTouch(*member, member->pose, other, pose))
                NoteTouch(*member, other);
    }

    // A box of the world near a group's bounds, measured in the group's frame.
    void TouchesAcross(FrameGroup& group, ColliderEntry& outsider) {
        if (group.scene != steppingScene || outsider.scene != steppingScene) return;
        TouchesInGroup(group, outsider, group.pose.inverseTimes(outsider.pose));
    }

    // Two groups whose bounds meet: the boxes of the first near the second's bounds, each
    // measured in the second's frame.
    void TouchesAcross(FrameGroup& first, FrameGroup& second) {
        if (first.scene != steppingScene || second.scene != steppingScene) return;
        const btTransform secondInFirst = first.pose.inverseTimes(second.pose);
        btVector3 low, high;
        second.proxyShape->getAabb(
            secondInFirst * btTransform(btMatrix3x3::getIdentity(),
                                        (second.proxyLow + second.proxyHigh) * btScalar(0.5)),
            low, high);
        BoundsCandidates near;
        first.broadphase.aabbTest(low, high, near);
        const btTransform firstInSecond = secondInFirst.inverse();
        for (ColliderEntry* member : near.entries)
            TouchesInGroup(second, *member, firstInSecond * member->pose);
    }

    // The touches inside a group, measured again only when a box in it changed.
    void GroupTouches(FrameGroup& group) {
        const std::uint64_t sceneChange = group.scene->ChangeCount();
        if (!group.touchesStale && group.touchSceneChange == sceneChange &&
            group.touchTagsVersion == tagsVersion) {
            touchingColliders.insert(touchingColliders.end(), group.touches.begin(),
                                     group.touches.end());
            pairsVisited += group.pairCount;  // their memories stay
            return;
        }
        const std::size_t from = touchingColliders.size();
        const std::size_t visitedBefore = pairsVisited;
        group.world.computeOverlappingPairs();
        dispatcher.dispatchAllCollisionPairs(group.broadphase.getOverlappingPairCache(),
                                             group.world.getDispatchInfo(), &dispatcher);
        group.touches.assign(touchingColliders.begin() + static_cast<std::ptrdiff_t>(from),
                             touchingColliders.end());
        group.pairCount = pairsVisited - visitedBefore;
        group.touchesStale = false;
        group.touchSceneChange = sceneChange;
        group.touchTagsVersion = tagsVersion;
    }

    template <class Visit>
    void ForEachManifold(btBroadphasePair& pair, Visit visit) {
        if (!pair.m_algorithm) return;
        manifolds.resize(0);
        pair.m_algorithm->getAllContactManifolds(manifolds);
        for (int i = 0; i < manifolds.size(); ++i) visit(*manifolds[i]);
    }

    // Frees the memories of pairs that were not near each other this Step, now and then.
    void ForgetStalePairs() {
        const std::size_t inUse = pairSlots.size() - 1 - freePairSlots.size();
        if (inUse <= 2 * pairsVisited + 256) return;
        for (std::size_t slot = 1; slot < pairSlots.size(); ++slot) {
            PairMemory& memory = pairSlots[slot];
            if (memory.firstSerial == 0 || memory.lastStep == stepCount) continue;
            memory.firstSerial = memory.secondSerial = 0;
            freePairSlots.push_back(slot);
        }
    }

    void DetectTouches(const Scene& scene) {
        steppingScene = &scene;
        ++stepCount;
        pairsVisited = 0;
        touchingColliders.clear();
        for (auto& [key, group] : groups)
            if (group->scene == &scene && group->proxyInWorld) GroupTouches(*group);
        world.computeOverlappingPairs();
        dispatcher.dispatchAllCollisionPairs(broadphase.getOverlappingPairCache(),
                                             world.getDispatchInfo(), &dispatcher);
        steppingScene = nullptr;
        ForgetStalePairs();
    }

    // The touching collider pairs, one per body pair: the one with the lowest serials.
    void PickReportingPairs() {
        reportingPairs.clear();
        for (auto colliders : touchingColliders) {
            const BodyKey key = MakeBodyKey(colliders.first->body, colliders.second->body);
            auto [it, inserted] = reportingPairs.try_emplace(key, colliders);
            if (!inserted && SerialsOf(colliders) < SerialsOf(it->second)) it->second = colliders;
        }
    }

    static std::pair<std::uint64_t, std::uint64_t> SerialsOf(
        const std::pair<ColliderEntry*, ColliderEntry*>& colliders) {
        return {colliders.first->collider->Serial(), colliders.second->collider->Serial()};
    }

    // Compares this Step's touching bodies with the last Step's and returns the new touches,
    // in the order of their colliders' serials.
    std::vector<ContactEvent> NewContacts(const Scene& scene) {
        PickReportingPairs();
        TouchMap& before = touching[&scene];
        TouchMap now;
        now.reserve(reportingPairs.size());
        std::vector<std::pair<ColliderEntry*, ColliderEntry*>> started;
        for (const auto& [key, colliders] : reportingPairs) {
            if (auto it = before.find(key); it != before.end() && it->second.Alive()) {
                now.insert(before.extract(it));
                continue;
            }
            now.emplace(key, TouchRecord{colliders.first->body, colliders.second->body});
            started.push_back(colliders);
        }
        before = std::move(now);
        ForgetDeadTouches(scene);

        std::sort(started.begin(), started.end(),
                  [](const auto& x, const auto& y) { return SerialsOf(x) < SerialsOf(y); });
        std::vector<ContactEvent> events;
        events.reserve(started.size());
        for (auto [mine, other] : started)
            events.push_back({mine->collider, other->collider, mine->body, other->body});
        return events;
    }

    // Drops the records of bodies that are gone in the other scenes (an unloaded scene leaves
    // only such records); the stepped scene's records were just rebuilt from live bodies.
    void ForgetDeadTouches(const Scene& stepped) {
        for (auto scene = touching.begin(); scene != touching.end();) {
            if (scene->first != &stepped)
                std::erase_if(scene->second, [](const auto& item) { return !item.second.Alive(); });
            scene = scene->second.empty() ? touching.erase(scene) : std::next(scene);
        }
    }

    // ---- ray casts ----

    bool PassesFilter(ColliderEntry& entry, const RaycastFilter& filter) const {
        Refresh(entry);
        const std::string& own = entry.collider->gameObject().Tag();
        const std::string& body = entry.body->Tag();
        if (HasTag(filter.ignoreTags, own) || HasTag(filter.ignoreTags, body)) return false;
        return filter.includeTags.empty() || HasTag(filter.includeTags, own) ||
               HasTag(filter.includeTags, body);
    }

    // How far a ray from `origin` can meet anything in the world, so that Bullet gets a
    // finite segment even for an unbounded cast.
    float Reach(const Vec3& origin) const {
        btVector3 low, high;
        broadphase.getBroadphaseAabb(low, high);
        const Vec3 far = glm::max(glm::abs(origin - ToVec3(low)), glm::abs(origin - ToVec3(high)));
        return glm::length(far) + 1.0f;
    }

    std::vector<RaycastHit> Cast(Scene& scene, const Ray& ray, float maxDistance,
                                 const RaycastFilter& filter) {
        Sync(scene);
        const float directionLength = glm::length(ray.direction);
        if (!IsFinite(ray.origin) || !std::isfinite(directionLength) || directionLength < 1e-6f) {
            spdlog::error("Ray cast with an unusable ray ignored");
            return {};
        }
        const float limit = std::min(maxDistance, filter.maxDistance);
        if (!(limit > 0.0f) || world.getNumCollisionObjects() == 0) return {};
        const Vec3 direction = ray.direction / directionLength;
        const float length = std::min(limit, Reach(ray.origin));
        const btVector3 from = ToBt(ray.origin);
        const btVector3 to = ToBt(ray.origin + direction * length);
        RayCandidates candidates(from, to);
        broadphase.rayTest(from, to, candidates);

        std::vector<RaycastHit> hits;
        const auto hitAll = [&](const std::vector<ColliderEntry*>& entries, const btVector3& a,
                                const btVector3& b, const btMatrix3x3& toWorld) {
            for (ColliderEntry* entry : entries) {
                if (entry->scene != &scene || !PassesFilter(*entry, filter)) continue;
                btScalar fraction = 0;
                Vec3 normal;
                if (!IntersectSegmentBox(*entry, a, b, toWorld, fraction, normal)) continue;
                const float distance = fraction * length;
                if (distance > limit) continue;
                hits.push_back({entry->collider, &entry->collider->gameObject(), entry->body,
                                ray.origin + direction * distance, normal, distance});
            }
        };
        hitAll(candidates.entries, from, to, btMatrix3x3::getIdentity());
        // A group's boxes are met by the same segment carried into its frame.
        for (FrameGroup* group : candidates.groups) {
            if (group->scene != &scene) continue;
            const btTransform toFrame = group->pose.inverse();
            const btVector3 localFrom = toFrame * from;
            const btVector3 localTo = toFrame * to;
            RayCandidates inside(localFrom, localTo);
            group->broadphase.rayTest(localFrom, localTo, inside);
            hitAll(inside.entries, localFrom, localTo, group->pose.getBasis());
        }
        std::sort(hits.begin(), hits.end(), [](const RaycastHit& x, const RaycastHit& y) {
            return std::make_tuple(x.distance, x.collider->Serial()) <
                   std::make_tuple(y.distance, y.collider->Serial());
        });
        return hits;
    }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Release(Collider& collider) {
    if (collider.entry_) collider.entry_->world->Remove(*collider.entry_);
}

void PhysicsWorld::SyncPoses(Scene& scene) {
    impl_->Sync(scene);
}

void PhysicsWorld::Step(Scene& scene) {
    impl_->Sync(scene);
    impl_->DetectTouches(scene);
    for (const ContactEvent& event : impl_->NewContacts(scene)) {
        DeliverToSide(event.mineBody, event.mine, event.other);
        DeliverToSide(event.otherBody, event.other, event.mine);
    }
}

bool PhysicsWorld::Raycast(Scene& scene, const Ray& ray, float maxDistance, RaycastHit& hit,
                           const RaycastFilter& filter) {
    const std::vector<RaycastHit> hits = impl_->Cast(scene, ray, maxDistance, filter);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Scene& scene, const Ray& ray, float maxDistance,
                                                 const RaycastFilter& filter) {
    return impl_->Cast(scene, ray, maxDistance, filter);
}

bool PhysicsWorld::ScreenRaycast(Scene& scene, const Camera& camera, Vec2 screenPx,
                                 float maxDistance, RaycastHit& hit, const RaycastFilter& filter) {
    return Raycast(scene, camera.ScreenPointToRay(screenPx), maxDistance, hit, filter);
}

void PhysicsWorld::SetContactIgnoreTags(std::vector<std::string> tags) {
    impl_->contactIgnoreTags = std::move(tags);
    ++impl_->tagsVersion;
}

std::size_t PhysicsWorld::ColliderCount() const {
    return impl_->entries.size();
}

std::size_t PhysicsWorld::ActiveColliderCount() const {
    return static_cast<std::size_t>(
        std::count_if(impl_->entries.begin(), impl_->entries.end(), [](const auto& entry) {
            return entry->inBulletWorld && (!entry->group || entry->group->active);
        }));
}

}  // namespace ek
