/*
 * Holds weak handles in a plain vector and searches it linearly, which keeps insertion order at
 * the cost of a scan per lookup.
 */
#include "playfield/CargoSet.h"

#include <algorithm>

#include "playfield/CustomCargo.h"

namespace keel {

bool CargoSet::Insert(CustomCargo* cargo) {
    // Null and repeated pieces are both refused, so a live piece has at most one entry.
    if (!cargo || Contains(cargo)) return false;
    entries_.emplace_back(cargo);
    return true;
}

bool CargoSet::Erase(const CustomCargo* cargo) {
    return std::erase_if(entries_, [&](const auto& h) { return h.Get() == cargo; }) > 0;
}

bool CargoSet::Contains(const CustomCargo* cargo) const {
    return cargo && std::any_of(entries_.begin(), entries_.end(),
                                [&](const auto& h) { return h.Get() == cargo; });
}

size_t CargoSet::Size() const {
    // Handles of deleted pieces can still sit in the vector, so entries_.size() could count too
    // many.
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& h) { return h.IsAlive(); }));
}

std::vector<CustomCargo*> CargoSet::Items() const {
    std::vector<CustomCargo*> out;
    for (const auto& h : entries_)
        if (CustomCargo* c = h.Get()) out.push_back(c);
    return out;
}

}  // namespace keel
