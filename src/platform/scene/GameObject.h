#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ek {

class Scene;

// A node of the scene graph: name, tag, active flag, parent and children, a local transform,
// and the components attached to it. Objects are created through a Scene (or as children of
// another object) and owned by their parent; Destroy() takes effect at the end of the frame.
class GameObject : public Object {
  public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    // ---- identity ----
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag);
    Scene& GetScene() const { return *scene_; }

    // ---- activity ----
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    // ---- hierarchy ----
    GameObject* Parent() const { return parent_; }
    std::vector<GameObject*> Children() const;
    size_t ChildCount() const { return children_.size(); }
    GameObject* Child(size_t index) const { return children_.at(index).get(); }
    GameObject& CreateChild(std::string name);
    // Moves this object under `parent` (nullptr: a root of its scene). With keepWorld, the
    // world pose stays where it is; otherwise the local pose is kept.
    void SetParent(GameObject* parent, bool keepWorld = false);
    // Relative path of child names separated by '/', e.g. "realObject/Quad".
    GameObject* Find(std::string_view path) const;
    // Full path from the scene root, e.g. "Canvas/PanelMoney/TextMoney".
    std::string Path() const;
    bool IsChildOf(const GameObject& ancestor) const;
    size_t SiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsLastSibling();

    // ---- transform ----
    const Vec3& LocalPosition() const { return localPosition_; }
    const Quat& LocalRotation() const { return localRotation_; }
    const Vec3& LocalScale() const { return localScale_; }
    void SetLocalPosition(const Vec3& p) {
        localPosition_ = p;
        NotePoseChange();
    }
    void SetLocalRotation(const Quat& q) {
        localRotation_ = glm::normalize(q);
        NotePoseChange();
    }
    void SetLocalScale(const Vec3& s) {
        localScale_ = s;
        NotePoseChange();
    }
    Vec3 LocalEulerAngles() const { return EulerDegreesFromQuat(localRotation_); }
    void SetLocalEulerAngles(const Vec3& degrees) {
        localRotation_ = QuatFromEulerDegrees(degrees);
        NotePoseChange();
    }

    // Grows (from one process-wide clock) whenever this object's local pose, activity or
    // parent changes, it or a component is destroyed or a component is switched or reshaped.
    // What follows world poses compares the stamps up the hierarchy with the clock as it was
    // when it last looked: none larger, nothing on the way up has changed.
    std::uint64_t PoseStamp() const { return poseStamp_; }
    // The latest stamp of any object below this one, so that what follows a whole subtree
    // (the load of a ship) sees at once that nothing in it changed.
    std::uint64_t DescendantStamp() const { return descendantStamp_; }
    static std::uint64_t PoseClock() { return poseClock_; }
    void NotePoseChange() {
        poseStamp_ = ++poseClock_;
        for (GameObject* o = parent_; o; o = o->parent_) o->descendantStamp_ = poseStamp_;
    }
    // The nearest object, this one or above it, that changed after the clock stood at `clock`;
    // nullptr when none did.
    const GameObject* FirstPoseChangeSince(std::uint64_t clock) const;

    Mat4 LocalMatrix() const;
    Mat4 LocalToWorld() const;
    Mat4 WorldToLocal() const { return glm::inverse(LocalToWorld()); }
    Vec3 Position() const;
    void SetPosition(const Vec3& world);
    Quat Rotation() const;
    void SetRotation(const Quat& world);
    Vec3 EulerAngles() const { return EulerDegreesFromQuat(Rotation()); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(QuatFromEulerDegrees(degrees)); }
    Vec3 LossyScale() const;
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const;
    Vec3 Forward() const { return Rotation() * Vec3(0, 0, 1); }
    Vec3 Right() const { return Rotation() * Vec3(1, 0, 0); }
    Vec3 Up() const { return Rotation() * Vec3(0, 1, 0); }

    // ---- components ----
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyRequested()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyRequested())
                out.push_back(t);
        return out;
    }
    // Depth first, this object first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& child : children_)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& AllComponents() const { return components_; }

    // ---- life ----
    // Deletes this object (and its children) at the end of the frame.
    void Destroy();
    bool IsDestroyRequested() const { return destroyRequested_; }

  private:
    friend class Scene;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (const auto& child : children_) child->CollectInChildren<T>(out, includeInactive);
    }
    void Attach(std::unique_ptr<Component> component);
    void NotifyActiveChanged(bool wasActive);
    std::unique_ptr<GameObject> DetachChild(GameObject& child);

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool destroyRequested_ = false;
    std::uint64_t poseStamp_ = ++poseClock_;
    std::uint64_t descendantStamp_ = 0;
    static inline std::uint64_t poseClock_ = 0;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale_{1.0f};
};

// Destroys a component (not its object) at the end of the frame.
void DestroyComponent(Component& component);

}  // namespace ek
