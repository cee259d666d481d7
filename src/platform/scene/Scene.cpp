/*
 * Owns a scene's object tree and decides which components run in a frame, and when. Register
 * stamps each component with a growing order, and SyncAwake files it in awake_ and updating_, both
 * sorted by that order, so the frame walks pass over sleeping components at no cost. A frame runs
 * pending starts, then updates, then late updates. Destroyed things stay in place until
 * FlushDestroys, while Clear deletes at once.
 */
#include "platform/scene/Scene.h"

#include <algorithm>
#include <cassert>
#include <functional>
#include <limits>

namespace ek {

namespace {

// Shared by every scene, so that a count never comes back, even in a scene made where a
// deleted one was.
std::uint64_t NextChangeCount() {
    static std::uint64_t last = 0;
    return ++last;
}

}  // namespace

std::size_t NextComponentRegistrySlot() {
    // Slots are numbered across the whole process, not per scene. A new scene first asked for slot
    // 5 gets six entries with 0 to 4 null, so loops over registries_ test each one.
    static std::size_t next = 0;
    return next++;
}

Scene::Scene(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)), changeCount_(NextChangeCount()) {}

Scene::Scene(std::string name)
    : engine_(nullptr), name_(std::move(name)), changeCount_(NextChangeCount()) {}

void Scene::NoteChange() {
    changeCount_ = NextChangeCount();
}

Engine& Scene::engine() const {
    assert(engine_ && "this scene runs outside an engine");
    return *engine_;
}

Scene::~Scene() {
    // Unregister edits the component lists, so the trees must go while those still exist. Plain
    // member destruction would also skip OnDestroy.
    Clear();
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *object;
    if (parent) {
        object->parent_ = parent;
        parent->children_.push_back(std::move(object));
    } else {
        roots_.push_back(std::move(object));
    }
    NoteChange();
    return ref;
}

std::vector<GameObject*> Scene::Roots() const {
    std::vector<GameObject*> out;
    for (const auto& r : roots_) out.push_back(r.get());
    return out;
}

GameObject* Scene::Find(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    // "Canvas/PanelMoney" splits into root "Canvas" and rest "PanelMoney". Roots may share a name:
    // when the rest is not found under one, the loop tries the next.
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (const auto& root : roots_) {
        if (root->Name() != rootName || root->IsDestroyRequested()) continue;
        if (rest.empty()) return root.get();
        if (GameObject* found = root->Find(rest)) return found;
    }
    return nullptr;
}

static void WalkActive(GameObject& object, const std::function<void(GameObject&)>& visit) {
    // Stopping here cuts off the whole subtree, so with walks begun at the roots ActiveSelf is
    // enough and no look up the hierarchy is needed.
    if (!object.ActiveSelf() || object.IsDestroyRequested()) return;
    visit(object);
    for (size_t i = 0; i < object.ChildCount(); ++i) WalkActive(*object.Child(i), visit);
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    auto all = FindAllWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> Scene::FindAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& root : roots_)
        WalkActive(*root, [&](GameObject& o) {
            if (o.Tag() == tag) out.push_back(&o);
        });
    return out;
}

bool Scene::Usable(const Component& c, bool includeInactive) {
    if (c.IsDestroyRequested() || c.gameObject().IsDestroyRequested()) return false;
    return includeInactive || c.gameObject().ActiveInHierarchy();
}

std::vector<Handle<Component>> Scene::ComponentSnapshot() const {
    std::vector<Handle<Component>> out;
    out.reserve(components_.size());
    for (Component* c : components_)
        if (c) out.emplace_back(c);
    return out;
}

void Scene::Register(Component& component) {
    // Set before SyncAwake, whose binary search relies on it. Orders only grow, so push_back keeps
    // components_ in creation order.
    component.order_ = nextOrder_++;
    components_.push_back(&component);
    for (auto& registry : registries_)
        if (registry) registry->Add(component);
    SyncAwake(component);
    NoteChange();
}

void Scene::Unregister(Component& component) {
    auto it = std::find(components_.begin(), components_.end(), &component);
    // Other entries keep their positions until FlushDestroys or Clear compacts the list; until
    // then readers must skip nulls.
    if (it != components_.end()) *it = nullptr;
    for (auto& registry : registries_)
        if (registry) registry->Remove(component);
    std::erase(awake_, &component);
    std::erase(updating_, &component);
    NoteChange();
}

bool Scene::KeepListed(std::vector<Component*>& list, Component& component, bool wanted) {
    // With orders 2, 5, 9 listed and 7 wanted, the search stops at 9 and 7 goes in before it. Only
    // such an insertion returns true; a removal or no change returns false.
    auto it = std::lower_bound(
        list.begin(), list.end(), component.order_,
        [](const Component* c, unsigned long long order) { return c->order_ < order; });
    const bool listed = it != list.end() && *it == &component;
    if (wanted && !listed) {
        list.insert(it, &component);
        return true;
    }
    if (!wanted && listed) list.erase(it);
    return false;
}

void Scene::SyncAwake(Component& component) {
    const bool awake = component.IsActiveAndEnabled();
    const bool woke = KeepListed(awake_, component, awake);
    startsPending_ = startsPending_ || (woke && !component.started_);
    KeepListed(updating_, component, awake && component.TakesFrameUpdates());
}

// `visit` may change the list but must not delete its component, whose order is read afterwards.
// Say 3, 5, 8 are listed and 5 wakes 4: index 1 now holds 4, so the search for the first order
// above 5 resumes at 8 instead of visiting 5 again. If 5 puts itself to sleep, the same search
// finds 8 at index 1.
template <class Visit>
void Scene::ForEachIn(const std::vector<Component*>& list, unsigned long long lastOrder,
                      Visit&& visit) {
    size_t i = 0;
    while (i < list.size() && list[i]->order_ <= lastOrder) {
        Component* c = list[i];
        visit(*c);
        // The visit may have woken or put to sleep components: carry on after this one.
        if (i < list.size() && list[i] == c)
            ++i;
        else
            i = static_cast<size_t>(
                std::upper_bound(list.begin(), list.end(), c->order_,
                                 [](unsigned long long order, const Component* a) {
                                     return order < a->order_;
                                 }) -
                list.begin());
    }
}

void Scene::RunStarts() {
    // Starting may add components; those start in the same pass, after the others.
    // The awake list holds exactly the active, enabled components (SyncAwake keeps it so at
    // every change), so what the walks visit needs no second look up the hierarchy. Only a
    // component that woke unstarted gives the walk something to do; one woken by a Start below
    // the walk's place waits for the next frame, as it always did.
    if (!startsPending_) return;
    // Cleared before the walk, so that a component woken behind the walk's place sets it again and
    // starts next frame. Clearing it afterwards would lose that start.
    startsPending_ = false;
    ForEachIn(awake_, std::numeric_limits<unsigned long long>::max(), [](Component& c) {
        assert(c.IsActiveAndEnabled());
        if (c.started_) return;
        // Set before the call, so a Start that disables and re-enables its own component neither
        // runs twice nor requests another pass.
        c.started_ = true;
        c.Start();
    });
}

void Scene::RunStartsAndUpdates() {
    RunStarts();
    // Components added during updates wait a frame.
    ForEachIn(updating_, nextOrder_ - 1, [](Component& c) {
        if (c.started_) c.Update();
    });
}

void Scene::RunLateUpdates() {
    // Components created during the updates are within this bound by now, but started_ is still
    // false, so they get no LateUpdate before their Start.
    ForEachIn(updating_, nextOrder_ - 1, [](Component& c) {
        if (c.started_) c.LateUpdate();
    });
}

void Scene::BroadcastApplicationPause(bool paused) {
    // Each handle is checked just before its call, since an earlier callback may have disabled or
    // deleted the component. Unlike updates, this also reaches components that have not started.
    for (auto& h : ComponentSnapshot())
        if (Component* c = h.Get(); c && c->IsActiveAndEnabled()) c->OnApplicationPause(paused);
}

void Scene::BroadcastApplicationQuit() {
    for (auto& h : ComponentSnapshot())
        if (Component* c = h.Get(); c && c->IsActiveAndEnabled()) c->OnApplicationQuit();
}

static void CallOnDestroyTree(GameObject& object) {
    for (auto& c : object.AllComponents()) c->OnDestroy();
    for (size_t i = 0; i < object.ChildCount(); ++i) CallOnDestroyTree(*object.Child(i));
}

static void UnregisterTree(GameObject& object, const std::function<void(Component&)>& unregister) {
    for (auto& c : object.AllComponents()) unregister(*c);
    for (size_t i = 0; i < object.ChildCount(); ++i) UnregisterTree(*object.Child(i), unregister);
}

void Scene::DeleteObjectTree(std::unique_ptr<GameObject> object) {
    // The order matters: every OnDestroy in the tree runs while its components are all still
    // allocated and registered, and unregistering comes before the memory goes, or the lists would
    // hold dangling pointers.
    CallOnDestroyTree(*object);
    UnregisterTree(*object, [this](Component& c) { Unregister(c); });
    object.reset();
}

std::unique_ptr<GameObject> Scene::TakeRoot(GameObject& root) {
    auto it =
        std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == &root; });
    std::unique_ptr<GameObject> owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

void Scene::AddRoot(std::unique_ptr<GameObject> root) {
    roots_.push_back(std::move(root));
}

// Finds the highest objects flagged for destruction, and components flagged on live objects.
static void CollectDestroyed(GameObject& object, std::vector<GameObject*>& objects,
                             std::vector<Component*>& components) {
    if (object.IsDestroyRequested()) {
        objects.push_back(&object);
        // Descendants go with this object. Listing a flagged child too would leave FlushDestroys
        // with a pointer to something already deleted.
        return;
    }
    for (auto& c : object.AllComponents())
        if (c->IsDestroyRequested()) components.push_back(c.get());
    for (size_t i = 0; i < object.ChildCount(); ++i)
        CollectDestroyed(*object.Child(i), objects, components);
}

size_t Scene::FlushDestroys() {
    size_t deleted = 0;
    // OnDestroy may destroy more; a few passes settle it.
    for (int pass = 0; pass < 8 && flushNeeded_; ++pass) {
        // Cleared before collecting, so a request made by an OnDestroy below earns another pass.
        // One still set after the eighth pass is kept for the next call.
        flushNeeded_ = false;
        std::vector<GameObject*> objects;
        std::vector<Component*> components;
        for (const auto& root : roots_) CollectDestroyed(*root, objects, components);
        for (Component* c : components) {
            c->OnDestroy();
            Unregister(*c);
            // Erasing the owning pointer frees the component, so this must follow OnDestroy and
            // Unregister.
            auto& list = c->gameObject().components_;
            list.erase(std::find_if(list.begin(), list.end(),
                                    [&](const auto& p) { return p.get() == c; }));
        }
        for (GameObject* o : objects) {
            std::unique_ptr<GameObject> owned =
                o->Parent() ? o->Parent()->DetachChild(*o) : TakeRoot(*o);
            DeleteObjectTree(std::move(owned));
            // Counts only the topmost flagged object: a parent deleted with three children adds 1.
            ++deleted;
        }
    }
    std::erase(components_, nullptr);
    return deleted;
}

void Scene::Clear() {
    if (clearing_) return;
    clearing_ = true;
    while (!roots_.empty()) {
        // Taken out of roots_ before OnDestroy runs, so Find no longer sees this tree. Roots
        // created by an OnDestroy are picked up by the loop.
        std::unique_ptr<GameObject> root = std::move(roots_.back());
        roots_.pop_back();
        DeleteObjectTree(std::move(root));
    }
    std::erase(components_, nullptr);
    clearing_ = false;
}

}  // namespace ek
