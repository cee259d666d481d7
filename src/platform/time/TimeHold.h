#pragma once
// Freezing game time is counted: whoever needs the game to stand still takes a hold, and game
// time runs only while no hold is live. A hold ends when it is released, when its token is
// dropped, or when the object that owns it is deleted, whichever comes first; so nobody can
// unfreeze a game that someone else still wants frozen, and every hold of a scene ends with it.
//
//     ek::TimeHold hold = engine().time().Hold(*this);   // frozen from the next frame
//     hold.Release();                                    // or let it go out of scope
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace ek {

class Object;

// The live holds of one clock.
class TimeHolds {
  public:
    std::uint64_t Add(std::weak_ptr<char> ownerLife);
    void Remove(std::uint64_t id);
    bool IsLive(std::uint64_t id) const;
    // Holds neither released nor outlived by their owners.
    std::size_t LiveCount() const;

  private:
    struct Entry {
        std::uint64_t id;
        std::weak_ptr<char> ownerLife;
    };
    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 1;
};

// The token of one hold. Move-only; an empty token holds nothing.
class TimeHold {
  public:
    TimeHold() = default;
    TimeHold(std::weak_ptr<TimeHolds> holds, std::uint64_t id);
    TimeHold(TimeHold&& other) noexcept;
    TimeHold& operator=(TimeHold&& other) noexcept;
    TimeHold(const TimeHold&) = delete;
    TimeHold& operator=(const TimeHold&) = delete;
    ~TimeHold();

    void Release();
    // Still freezing the game: not released, its owner alive, its clock still there.
    bool IsHolding() const;

  private:
    std::weak_ptr<TimeHolds> holds_;
    std::uint64_t id_ = 0;
};

}  // namespace ek
