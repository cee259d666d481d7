#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/scene/Component.h"

namespace ek {

// The components of one kind that a scene holds, so that a frame finds its cameras, lights or
// canvases without looking at every component. The scene keeps one per kind it was asked about.
class ComponentRegistryBase {
  public:
    virtual ~ComponentRegistryBase() = default;
    // Keeps the component when it is of this registry's kind.
    virtual void Add(Component& component) = 0;
    virtual void Remove(Component& component) = 0;
};

// Every component of kind T attached to an object of the scene and not yet deleted, in
// creation order, active or not (including those waiting to be destroyed at the end of the
// frame). Besides the list it keeps one remembered answer (such as "the main camera") that
// holds while the scene has not changed.
template <class T>
class ComponentRegistry final : public ComponentRegistryBase {
  public:
    void Add(Component& component) override {
        if (auto* item = dynamic_cast<T*>(&component)) items_.push_back(item);
    }
    void Remove(Component& component) override {
        auto* item = dynamic_cast<T*>(&component);
        if (!item) return;
        if (auto it = std::find(items_.begin(), items_.end(), item); it != items_.end())
            items_.erase(it);
    }
    const std::vector<T*>& Items() const { return items_; }

    // The answer of `pick` over this list, worked out again only when the scene changed since
    // it was last asked (`sceneChange` is the scene's ChangeCount).
    template <class Pick>
    T* Remembered(std::uint64_t sceneChange, Pick&& pick) const {
        if (rememberedAt_ != sceneChange) {
            remembered_ = pick(items_);
            rememberedAt_ = sceneChange;
        }
        return remembered_;
    }

  private:
    std::vector<T*> items_;
    mutable T* remembered_ = nullptr;
    mutable std::uint64_t rememberedAt_ = 0;  // no scene change count is 0
};

// A small number for each component kind, giving its registry's place in a scene.
std::size_t NextComponentRegistrySlot();

template <class T>
std::size_t ComponentRegistrySlot() {
    static const std::size_t slot = NextComponentRegistrySlot();
    return slot;
}

}  // namespace ek
