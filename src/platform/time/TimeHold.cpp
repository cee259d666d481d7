/*
 * Keeps a list of holds, each tied to the life of an owner, and the movable tokens that end them.
 * A token carries only an id and a weak link to the list, so either side may disappear first.
 */
#include "platform/time/TimeHold.h"

#include <algorithm>
#include <utility>

namespace ek {

std::uint64_t TimeHolds::Add(std::weak_ptr<char> ownerLife) {
    // Holds whose owners are gone are forgotten here, so the list stays as short as the live ones.
    std::erase_if(entries_, [](const Entry& entry) { return entry.ownerLife.expired(); });
    // Counting starts at 1, which leaves 0 free to mark an empty token.
    const std::uint64_t id = nextId_++;
    entries_.push_back({id, std::move(ownerLife)});
    return id;
}

void TimeHolds::Remove(std::uint64_t id) {
    std::erase_if(entries_, [id](const Entry& entry) { return entry.id == id; });
}

bool TimeHolds::IsLive(std::uint64_t id) const {
    return std::any_of(entries_.begin(), entries_.end(), [id](const Entry& entry) {
        return entry.id == id && !entry.ownerLife.expired();
    });
}

std::size_t TimeHolds::LiveCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(),
                      [](const Entry& entry) { return !entry.ownerLife.expired(); }));
}

TimeHold::TimeHold(std::weak_ptr<TimeHolds> holds, std::uint64_t id)
    : holds_(std::move(holds)), id_(id) {}

// Zeroing the source's id makes its destructor do nothing, so the hold is removed once, by the new
// token.
TimeHold::TimeHold(TimeHold&& other) noexcept
    : holds_(std::move(other.holds_)), id_(std::exchange(other.id_, 0)) {}

TimeHold& TimeHold::operator=(TimeHold&& other) noexcept {
    if (this != &other) {
        // The hold owned so far must end first; overwriting its id would leave it live until its
        // owner died.
        Release();
        holds_ = std::move(other.holds_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

TimeHold::~TimeHold() {
    Release();
}

void TimeHold::Release() {
    if (id_ == 0) return;
    if (auto holds = holds_.lock()) holds->Remove(id_);
    holds_.reset();
    id_ = 0;
}

bool TimeHold::IsHolding() const {
    const auto holds = holds_.lock();
    return id_ != 0 && holds && holds->IsLive(id_);
}

}  // namespace ek
