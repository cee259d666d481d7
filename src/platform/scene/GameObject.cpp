/*
 * Implements the scene tree: activity, parenting, poses and the attaching and destroying of
 * components. Parents own their children and the scene owns the roots, so a move hands a
 * unique_ptr from one to the other. World poses are not stored but multiplied up the parent chain
 * at each call. Changes stamp the pose clock or the scene's change count, which tells others that
 * what they remembered is out of date. Destroying only sets a flag and asks the scene for a flush.
 */
#include "platform/scene/GameObject.h"

#include <algorithm>

#include "platform/scene/Scene.h"

namespace ek {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::SetTag(std::string tag) {
    tag_ = std::move(tag);
    scene_->NoteChange();
}

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Taken before the flag changes, so that NotifyActiveChanged can compare the state before and
    // after.
    const bool wasActive = ActiveInHierarchy();
    activeSelf_ = active;
    NotePoseChange();
    scene_->NoteChange();
    NotifyActiveChanged(wasActive);
}

void GameObject::NotifyActiveChanged(bool wasActive) {
    const bool isActive = ActiveInHierarchy();
    // Switching an object on below an inactive parent changes nothing in the hierarchy, so no
    // hooks run.
    if (wasActive == isActive) return;
    for (auto& c : components_) {
        scene_->SyncAwake(*c);
        if (!c->Enabled() || c->IsDestroyRequested()) continue;
        if (isActive)
            c->OnEnable();
        else
            c->OnDisable();
    }
    // A child switched off itself was inactive before and stays so, with all below it.
    for (auto& child : children_)
        if (child->activeSelf_) child->NotifyActiveChanged(wasActive);
}

std::vector<GameObject*> GameObject::Children() const {
    std::vector<GameObject*> out;
    out.reserve(children_.size());
    for (const auto& c : children_) out.push_back(c.get());
    return out;
}

GameObject& GameObject::CreateChild(std::string name) {
    return scene_->CreateObject(std::move(name), this);
}

// The child must be in children_: the search result is used without a check. The caller receives
// ownership.
std::unique_ptr<GameObject> GameObject::DetachChild(GameObject& child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [&](const auto& c) { return c.get() == &child; });
    std::unique_ptr<GameObject> owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    return owned;
}

void GameObject::SetParent(GameObject* parent, bool keepWorld) {
    if (parent == parent_) return;
    if (parent && (parent == this || parent->IsChildOf(*this))) return;  // would make a loop
    // World pose and activity depend on the old parent, so both are read before detaching.
    const Mat4 world = LocalToWorld();
    const bool wasActive = ActiveInHierarchy();
    std::unique_ptr<GameObject> self =
        parent_ ? parent_->DetachChild(*this) : scene_->TakeRoot(*this);
    if (parent) {
        self->parent_ = parent;
        parent->children_.push_back(std::move(self));
    } else {
        scene_->AddRoot(std::move(self));
    }
    NotePoseChange();
    scene_->NoteChange();
    if (keepWorld) {
        // Solves parent * local = world. The lengths of the first three columns are the scale, and
        // dividing by them leaves the rotation. With a plain parent at x = 10 and the object at
        // world x = 12, local x becomes 2.
        const Mat4 local = parent ? parent->WorldToLocal() * world : world;
        Vec3 scale{glm::length(Vec3(local[0])), glm::length(Vec3(local[1])),
                   glm::length(Vec3(local[2]))};
        Mat3 rot{Vec3(local[0]) / scale.x, Vec3(local[1]) / scale.y, Vec3(local[2]) / scale.z};
        localPosition_ = Vec3(local[3]);
        localRotation_ = glm::normalize(glm::quat_cast(rot));
        localScale_ = scale;
    }
    NotifyActiveChanged(wasActive);
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty() && current) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Skips empty parts, so "a//b" finds the same as "a/b"; an empty path returns this object.
        if (part.empty()) continue;
        const GameObject* next = nullptr;
        for (const auto& child : current->children_)
            if (child->name_ == part && !child->destroyRequested_) {
                next = child.get();
                break;
            }
        current = next;
    }
    return const_cast<GameObject*>(current);
}

std::string GameObject::Path() const {
    std::string path = name_;
    for (const GameObject* o = parent_; o; o = o->parent_) path = o->name_ + "/" + path;
    return path;
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* o = parent_; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

size_t GameObject::SiblingIndex() const {
    if (!parent_) {
        const auto roots = scene_->Roots();
        return static_cast<size_t>(std::find(roots.begin(), roots.end(), this) - roots.begin());
    }
    for (size_t i = 0; i < parent_->children_.size(); ++i)
        if (parent_->children_[i].get() == this) return i;
    return 0;
}

// The index counts after removal: in A, B, C, moving A to 1 leaves B, C and gives B, A, C. Too
// large an index means last place; roots are left as they are.
void GameObject::SetSiblingIndex(size_t index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    const size_t from = SiblingIndex();
    index = std::min(index, siblings.size() - 1);
    auto owned = std::move(siblings[from]);
    siblings.erase(siblings.begin() + static_cast<long>(from));
    siblings.insert(siblings.begin() + static_cast<long>(index), std::move(owned));
    scene_->NoteChange();
}

void GameObject::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(parent_->children_.size() - 1);
}

// Scales first, then rotates, then translates.
Mat4 GameObject::LocalMatrix() const {
    Mat4 m = glm::translate(Mat4(1.0f), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

Mat4 GameObject::LocalToWorld() const {
    Mat4 m = LocalMatrix();
    for (const GameObject* o = parent_; o; o = o->parent_) m = o->LocalMatrix() * m;
    return m;
}

Vec3 GameObject::Position() const {
    return Vec3(LocalToWorld()[3]);
}

void GameObject::SetPosition(const Vec3& world) {
    localPosition_ = parent_ ? Vec3(parent_->WorldToLocal() * Vec4(world, 1.0f)) : world;
    NotePoseChange();
}

// Combines rotations only, without scales; normalising removes the rounding drift of the products.
Quat GameObject::Rotation() const {
    Quat q = localRotation_;
    for (const GameObject* o = parent_; o; o = o->parent_) q = o->localRotation_ * q;
    return glm::normalize(q);
}

void GameObject::SetRotation(const Quat& world) {
    // The inverse of the parent's rotation cancels it, so that parent * local gives the wanted
    // world rotation.
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->Rotation()) * world : world);
    NotePoseChange();
}

const GameObject* GameObject::FirstPoseChangeSince(std::uint64_t clock) const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (o->poseStamp_ > clock) return o;
    return nullptr;
}

// Multiplies axis by axis and ignores rotations: 2 above 3 gives 6. Below a rotated parent with
// uneven scale it is only an approximation.
Vec3 GameObject::LossyScale() const {
    Vec3 s = localScale_;
    for (const GameObject* o = parent_; o; o = o->parent_) s *= o->localScale_;
    return s;
}

Vec3 GameObject::TransformPoint(const Vec3& local) const {
    return Vec3(LocalToWorld() * Vec4(local, 1.0f));
}

Vec3 GameObject::InverseTransformPoint(const Vec3& world) const {
    return Vec3(WorldToLocal() * Vec4(world, 1.0f));
}

// Uses rotation alone, so position and scale do not affect a direction and its length is kept.
Vec3 GameObject::TransformDirection(const Vec3& local) const {
    return Rotation() * local;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& ref = *component;
    // Set before the hooks, so that Awake and OnEnable can reach gameObject() and engine(). Awake
    // is called here even on an inactive object, OnEnable only on an active one.
    ref.owner_ = this;
    components_.push_back(std::move(component));
    scene_->Register(ref);
    ref.Awake();
    if (ActiveInHierarchy() && ref.Enabled()) ref.OnEnable();
}

void GameObject::Destroy() {
    if (destroyRequested_) return;
    destroyRequested_ = true;
    NotePoseChange();
    scene_->RequestFlush();
    scene_->NoteChange();
}

// Needs an attached component, since gameObject() dereferences the owner. The flag is set before
// SyncAwake, so the scene already sees the component as leaving; a repeated request does nothing.
void DestroyComponent(Component& component) {
    if (component.destroyRequested_) return;
    component.destroyRequested_ = true;
    component.gameObject().NotePoseChange();
    Scene& scene = component.gameObject().GetScene();
    scene.RequestFlush();
    scene.SyncAwake(component);
    scene.NoteChange();
}

}  // namespace ek
