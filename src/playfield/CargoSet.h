#pragma once
// A set of pieces kept in the order they were added, so every walk over it is the same from
// run to run. Entries are weak: a piece that is gone drops out.
#include <vector>

#include "platform/scene/Handle.h"

namespace keel {

class CustomCargo;

class CargoSet {
  public:
    // False when the piece was already there.
    bool Insert(CustomCargo* cargo);
    bool Erase(const CustomCargo* cargo);
    bool Contains(const CustomCargo* cargo) const;
    void Clear() { entries_.clear(); }
    bool Empty() const { return Size() == 0; }
    size_t Size() const;
    // The live pieces in the order they were added.
    std::vector<CustomCargo*> Items() const;

  private:
    std::vector<ek::Handle<CustomCargo>> entries_;
};

}  // namespace keel
