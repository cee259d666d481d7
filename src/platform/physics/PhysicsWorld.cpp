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
// GameObject::LocalToWorld, Rotation and LossyScale, without building matrices). False when
// the collider takes no part.
bool ComputeWorldBox(const Collider& collider, WorldBox& box) {
    if (!collider.Enabled() || collider.IsDestroyRequested()) return false;
    Vec3 point = collider.Center();
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 scale{1.0f};
    for (const GameObject* o = &collider.gameObject(); o; o = o->Parent()) {
        if (!o->ActiveSelf() || o->IsDestroyRequested()) return false;
        point = o->LocalPosition() + o->LocalRotation() * (o->LocalScale() * point);
        rotation = o->LocalRotation() * rotation;
        scale *= o->LocalScale();
    }
    box.center = point;
    box.rotation = rotation;
    box.halfExtents = glm::abs(collider.LocalSize() * scale) * 0.5f;
    return true;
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
};

namespace {

ColliderEntry& EntryOf(const btCollisionObject* object) {
    return *static_cast<ColliderEntry*>(object->getUserPointer());
}

ColliderEntry& EntryOf(const btBroadphaseProxy* proxy) {
    return EntryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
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
        entries.push_back(&EntryOf(proxy));
        return true;
    }
    std::vector<ColliderEntry*> entries;
};

// Exact hit of the segment from..to with the entry's box: fraction of the segment and the
// world normal of the face entered. A segment starting inside the box does not hit it.
bool IntersectSegmentBox(const ColliderEntry& entry, const btVector3& from, const btVector3& to,
                         btScalar& fraction, Vec3& normal) {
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
    normal = glm::normalize(ToVec3(entry.pose.getBasis() * localNormal));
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

    Impl() { dispatcher.setNearCallback(&Impl::NearCallback); }

    ~Impl() {
        for (auto& entry : entries) {
            if (entry->inBulletWorld) world.removeCollisionObject(&entry->object);
            entry->collider->entry_ = nullptr;
        }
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
        entries.push_back(std::move(entry));
        return *entries.back();
    }

    void Remove(ColliderEntry& entry) {
        if (entry.inBulletWorld) world.removeCollisionObject(&entry.object);
        entry.collider->entry_ = nullptr;
        const std::size_t index = entry.index;
        std::swap(entries[index], entries.back());
        entries[index]->index = index;
        entries.pop_back();  // deletes the entry
    }

    void SetInBulletWorld(ColliderEntry& entry, bool in) {
        if (entry.inBulletWorld == in) return;
        if (in)
            world.addCollisionObject(&entry.object);
        else
            world.removeCollisionObject(&entry.object);
        entry.inBulletWorld = in;
    }

    void ReplaceShape(ColliderEntry& entry, const Vec3& halfExtents) {
        // Bullet sees the box a little larger, so that boxes within the tolerance overlap.
        const Vec3 contactHalfExtents = halfExtents + Vec3(kContactTolerance * 0.5f);
        auto shape = std::make_unique<btBoxShape>(ToBt(contactHalfExtents));
        entry.object.setCollisionShape(shape.get());
        if (entry.inBulletWorld)
            broadphase.getOverlappingPairCache()->cleanProxyFromPairs(
                entry.object.getBroadphaseHandle(), &dispatcher);
        entry.shape = std::move(shape);
        entry.halfExtents = halfExtents;
    }

    bool ComputeUsableBox(ColliderEntry& entry, WorldBox& box) {
        if (!ComputeWorldBox(*entry.collider, box)) return false;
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

    void Update(ColliderEntry& entry) {
        const GameObject& own = entry.collider->gameObject();
        const bool firstLook = entry.poseClock == 0;
        const GameObject* changed = firstLook ? &own : own.FirstPoseChangeSince(entry.poseClock);
        if (!changed) return;
        entry.poseClock = GameObject::PoseClock();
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
        }
        if (!entry.inBulletWorld)
            SetInBulletWorld(entry, true);
        else if (resized || moved)
            world.updateSingleAabb(&entry.object);
    }

    void Sync(Scene& scene) {
        ++syncCount;
        for (Collider* collider : Collider::AllInScene(scene)) {
            ColliderEntry* entry = collider->entry_;
            if (!entry)
                entry = &Adopt(*collider);
            else if (entry->world != this)
                continue;  // another world keeps this collider
            Update(*entry);
        }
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
        for (ColliderEntry* entry : candidates.entries) {
            if (entry->scene != &scene || !PassesFilter(*entry, filter)) continue;
            btScalar fraction = 0;
            Vec3 normal;
            if (!IntersectSegmentBox(*entry, from, to, fraction, normal)) continue;
            const float distance = fraction * length;
            if (distance > limit) continue;
            hits.push_back({entry->collider, &entry->collider->gameObject(), entry->body,
                            ray.origin + direction * distance, normal, distance});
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
    return static_cast<std::size_t>(impl_->world.getNumCollisionObjects());
}

}  // namespace ek
