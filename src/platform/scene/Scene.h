#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace ek {

class Engine;

// One loaded scene: its root objects, the list of their components in creation order, and
// registries of the component kinds the frame looks for (cameras, lights, canvases...).
class Scene {
  public:
    Scene(Engine& engine, std::string name);
    // A scene outside any engine, for tests of one subsystem.
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& engine() const;
    bool HasEngine() const { return engine_ != nullptr; }
    const std::string& Name() const { return name_; }

    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    std::vector<GameObject*> Roots() const;
    // Path from a root: "Canvas/PanelMoney/TextMoney". Active or not.
    GameObject* Find(std::string_view path) const;
    // First active object with this tag, in hierarchy order.
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;

    // First live component of type T on an active object, in creation order.
    template <class T>
    T* FindComponent(bool includeInactive = false) const {
        for (T* t : Registered<T>())
            if (Usable(*t, includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindComponents(bool includeInactive = false) const {
        std::vector<T*> out;
        for (T* t : Registered<T>())
            if (Usable(*t, includeInactive)) out.push_back(t);
        return out;
    }
    // Every component of type T not yet deleted, in creation order, active or not and including
    // those waiting to be destroyed. The list changes as components come and go: a loop that may
    // add components should stop at the size it started with.
    template <class T>
    const std::vector<T*>& Registered() const {
        return Registry<T>().Items();
    }
    template <class T>
    const ComponentRegistry<T>& Registry() const {
        const std::size_t slot = ComponentRegistrySlot<T>();
        if (slot >= registries_.size()) registries_.resize(slot + 1);
        if (!registries_[slot]) registries_[slot] = MakeRegistry<T>();
        return static_cast<const ComponentRegistry<T>&>(*registries_[slot]);
    }
    // Grows whenever an object or component is added, removed, (de)activated, enabled or
    // disabled, re-tagged, moved in the hierarchy or asked to be destroyed, or when a component
    // says its place in the frame changed (NoteChange). Never repeats, across scenes either, so
    // a remembered answer can be keyed by it.
    std::uint64_t ChangeCount() const { return changeCount_; }
    void NoteChange();

    // How many components are enabled on active objects (the ones the frame updates).
    size_t AwakeComponentCount() const { return awake_.size(); }

    // Every live component in creation order (a snapshot, safe to iterate while objects change).
    std::vector<Handle<Component>> ComponentSnapshot() const;

    // ---- frame stages, driven by the engine ----
    void RunStartsAndUpdates();
    void RunLateUpdates();
    // Deletes what was destroyed this frame; returns how many objects went.
    size_t FlushDestroys();
    void BroadcastApplicationPause(bool paused);
    void BroadcastApplicationQuit();
    // Deletes every object now, calling OnDestroy (used when the scene is unloaded).
    void Clear();

    // Neither the component nor its object waits to be destroyed, and (unless includeInactive)
    // the object is active in the hierarchy.
    static bool Usable(const Component& c, bool includeInactive);

  private:
    friend class GameObject;
    friend class Component;
    friend void DestroyComponent(Component&);
    void Register(Component& component);
    void Unregister(Component& component);
    void RequestFlush() { flushNeeded_ = true; }
    std::unique_ptr<GameObject> TakeRoot(GameObject& root);
    void AddRoot(std::unique_ptr<GameObject> root);
    void DeleteObjectTree(std::unique_ptr<GameObject> object);
    void RunStarts();
    // Keeps `component` in the awake list exactly while it is active and enabled, and in the
    // updating list while it also takes frame updates.
    void SyncAwake(Component& component);
    // Keeps `component` in `list` (in creation order) exactly while `wanted`; true when it
    // was added.
    static bool KeepListed(std::vector<Component*>& list, Component& component, bool wanted);
    // Visits the components of `list` (awake_ or updating_) in creation order, up to the one
    // created as `lastOrder`. Components that wake or sleep during the visit are seen as the
    // walk reaches their place.
    template <class Visit>
    static void ForEachIn(const std::vector<Component*>& list, unsigned long long lastOrder,
                          Visit&& visit);
    // A registry filled with the kind's components so far; later ones are added as they come.
    template <class T>
    std::unique_ptr<ComponentRegistryBase> MakeRegistry() const {
        auto registry = std::make_unique<ComponentRegistry<T>>();
        for (Component* c : components_)
            if (c) registry->Add(*c);
        return registry;
    }

    Engine* engine_;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Component*> components_;  // creation order; nulls compacted on flush
    // The components enabled on active objects, in creation order: the ones a frame updates,
    // so that pooled, inactive objects cost the frame nothing.
    std::vector<Component*> awake_;
    // The awake components that take frame updates (Component::TakesFrameUpdates), in order.
    std::vector<Component*> updating_;
    bool startsPending_ = false;  // a component that has not started woke since the starts ran
    // By ComponentRegistrySlot; made when a kind is first asked for.
    mutable std::vector<std::unique_ptr<ComponentRegistryBase>> registries_;
    std::uint64_t changeCount_;
    unsigned long long nextOrder_ = 1;
    bool flushNeeded_ = false;
    bool clearing_ = false;
};

}  // namespace ek
