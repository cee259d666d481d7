#pragma once
// A bag of keys with integer weights from which keys are drawn with probability proportional to
// their weight. Keys keep their insertion order, so a seeded sequence of draws is reproducible.
// Meant for tables of a few dozen keys: lookups are linear.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/random/Random.h"

namespace ek {

// Thrown for every misuse of a WeightedPicker; the picker is left unchanged.
class WeightedPickerError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

template <class Key>
class WeightedPicker {
  public:
    // Adds a key. A negative weight, or a key that is already present, is a failure (use SetWeight
    // to change the weight of a present key). Weight 0 keeps the key in but it is never drawn.
    void Add(const Key& key, int weight) {
        RequireNonNegative(weight, "add", key);
        if (Has(key)) Fail("cannot add", key, "it is already present");
        m_entries.emplace_back(key, weight);
    }

    bool Has(const Key& key) const { return IndexOf(key) < m_entries.size(); }

    int GetWeight(const Key& key) const {
        return m_entries[IndexOfPresent(key, "get the weight of")].second;
    }

    void SetWeight(const Key& key, int weight) {
        RequireNonNegative(weight, "set", key);
        m_entries[IndexOfPresent(key, "set the weight of")].second = weight;
    }

    // Removes the key if present; true when it was.
    bool Remove(const Key& key) {
        const std::size_t index = IndexOf(key);
        if (index == m_entries.size()) return false;
        m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(index));
        return true;
    }

    int Count() const { return static_cast<int>(m_entries.size()); }
    void Clear() { m_entries.clear(); }

    // A key drawn in proportion to its weight, left in the picker. A failure when the picker is
    // empty or all weights are 0.
    Key Draw(Random& random) const { return m_entries[DrawIndex(random)].first; }

    // As Draw, and the drawn key is removed.
    Key DrawAndRemove(Random& random) {
        const auto drawn = m_entries.begin() + static_cast<std::ptrdiff_t>(DrawIndex(random));
        Key key = std::move(drawn->first);
        m_entries.erase(drawn);
        return key;
    }

  private:
    // The position of the key, or the number of keys when it is missing.
    std::size_t IndexOf(const Key& key) const {
        const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                        [&](const auto& entry) { return entry.first == key; });
        return static_cast<std::size_t>(found - m_entries.begin());
    }

    std::size_t IndexOfPresent(const Key& key, const char* action) const {
        const std::size_t index = IndexOf(key);
        if (index == m_entries.size()) Fail(std::string("cannot ") + action, key, "it is missing");
        return index;
    }

    std::size_t DrawIndex(Random& random) const {
        if (m_entries.empty())
            throw WeightedPickerError("WeightedPicker: cannot draw, it is empty");
        int64_t total = 0;
        for (const auto& entry : m_entries) total += entry.second;
        if (total == 0) {
            throw WeightedPickerError("WeightedPicker: cannot draw, the total weight is 0");
        }
        // Walk the cumulative weights; keys of weight 0 cover no ticket and are never chosen.
        auto ticket = static_cast<int64_t>(random.Below(static_cast<uint64_t>(total)));
        std::size_t index = 0;
        while (ticket >= m_entries[index].second) ticket -= m_entries[index++].second;
        return index;
    }

    static void RequireNonNegative(int weight, const char* action, const Key& key) {
        if (weight < 0) {
            Fail(std::string("cannot ") + action, key,
                 "the weight " + std::to_string(weight) + " is negative");
        }
    }

    [[noreturn]] static void Fail(const std::string& action, const Key& key,
                                  const std::string& reason) {
        throw WeightedPickerError("WeightedPicker: " + action + " key " + Describe(key) + ": " +
                                  reason);
    }

    static std::string Describe(const Key& key) {
        if constexpr (requires(std::ostream & out) { out << key; }) {
            std::ostringstream text;
            text << '"' << key << '"';
            return text.str();
        } else {
            return "(unprintable)";
        }
    }

    std::vector<std::pair<Key, int>> m_entries;
};

}  // namespace ek
