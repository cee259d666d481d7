#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/GameObject.h"

namespace ek {

class Engine;

// One loaded scene: its root objects and the registry of their components in creation order.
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
        for (Component* c : components_)
            if (auto* t = dynamic_cast<T*>(c); t && Usable(*c, includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindComponents(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : components_)
            if (auto* t = dynamic_cast<T*>(c); t && Usable(*c, includeInactive)) out.push_back(t);
        return out;
    }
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

  private:
    friend class GameObject;
    friend void DestroyComponent(Component&);
    static bool Usable(const Component& c, bool includeInactive);
    void Register(Component& component);
    void Unregister(Component& component);
    void RequestFlush() { flushNeeded_ = true; }
    std::unique_ptr<GameObject> TakeRoot(GameObject& root);
    void AddRoot(std::unique_ptr<GameObject> root);
    void DeleteObjectTree(std::unique_ptr<GameObject> object);
    void RunStarts();

    Engine* engine_;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Component*> components_;  // creation order; nulls compacted on flush
    unsigned long long nextOrder_ = 1;
    bool flushNeeded_ = false;
    bool clearing_ = false;
};

}  // namespace ek
