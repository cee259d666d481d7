#pragma once
// An event with many listeners, run in the order they subscribed. A listener lives until it is
// removed, until its owner (a scene object or component) is gone, or until the Subscription
// token that Subscribe returned is dropped, whichever comes first.
//
// While the event runs, listeners may subscribe and unsubscribe freely (themselves included):
// a listener added during an Invoke first runs in the next one, and a listener removed during
// an Invoke is not called again, not even later in the same Invoke.
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/scene/Handle.h"

namespace ek {

namespace detail {
// What a Subscription token reaches: the listener's removal mark.
struct EventListenerLife {
    bool removed = false;
};
}  // namespace detail

// Keeps one listener subscribed for as long as the token lives (it may outlive the event).
class [[nodiscard]] Subscription {
  public:
    Subscription() = default;
    explicit Subscription(std::weak_ptr<detail::EventListenerLife> life) : life_(std::move(life)) {}
    Subscription(Subscription&& other) noexcept = default;
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Unsubscribe();
            life_ = std::move(other.life_);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Unsubscribe(); }

    void Unsubscribe() {
        if (auto life = life_.lock()) life->removed = true;
        life_.reset();
    }
    // False once unsubscribed or once the event is gone.
    bool IsSubscribed() const {
        const auto life = life_.lock();
        return life && !life->removed;
    }

  private:
    std::weak_ptr<detail::EventListenerLife> life_;
};

template <class... Args>
class Event {
  public:
    using Listener = std::function<void(Args...)>;

    // A listener for as long as `owner` lives.
    void Subscribe(const Object& owner, Listener listener) {
        Add(std::move(listener), owner.LifeToken(), true);
    }
    // A listener for as long as the returned token lives.
    Subscription Subscribe(Listener listener) {
        return Subscription(Add(std::move(listener), {}, false));
    }
    // A listener until RemoveListener(id) (the screen controls' buttons and toggles).
    int AddListener(Listener listener) { return Add(std::move(listener), {}, false)->id; }
    void RemoveListener(int id) {
        for (const auto& entry : entries_)
            if (entry->id == id) entry->removed = true;
        Prune();
    }
    void RemoveAllListeners() {
        for (const auto& entry : entries_) entry->removed = true;
        entries_.clear();
    }
    // Listeners that would run now.
    size_t ListenerCount() const {
        size_t count = 0;
        for (const auto& entry : entries_) count += entry->IsLive() ? 1 : 0;
        return count;
    }

    void Invoke(Args... args) const {
        // The entries are shared, so a listener that is removed while it runs stays whole.
        const auto running = entries_;
        for (const auto& entry : running)
            if (entry->IsLive()) entry->listener(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

  private:
    struct Entry : detail::EventListenerLife {
        int id = 0;
        Listener listener;
        std::weak_ptr<char> owner;
        bool owned = false;

        bool IsLive() const { return !removed && listener && !(owned && owner.expired()); }
    };

    std::shared_ptr<Entry> Add(Listener listener, std::weak_ptr<char> owner, bool owned) {
        Prune();
        auto entry = std::make_shared<Entry>();
        entry->id = nextId_++;
        entry->listener = std::move(listener);
        entry->owner = std::move(owner);
        entry->owned = owned;
        entries_.push_back(entry);
        return entry;
    }
    // Forgets listeners that can never run again.
    void Prune() {
        std::erase_if(entries_, [](const auto& entry) {
            return entry->removed || (entry->owned && entry->owner.expired());
        });
    }

    std::vector<std::shared_ptr<Entry>> entries_;
    int nextId_ = 1;
};

}  // namespace ek
