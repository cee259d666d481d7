#pragma once
// The moves of a logic level that may be taken back: for every piece the player laid, the
// fields as they were before it was lifted (oldest first, at most the snapshot's limit). A lift
// notes the fields; the landing that follows makes them a step, unless the piece went back
// exactly where it was.
#include <optional>
#include <vector>

#include "persistence/LevelSerializer.h"

namespace keel {

class MoveHistory {
  public:
    using Fields = LevelSerializer::Fields;

    // Off (the arcade, the tutorials): nothing is noted.
    bool m_bEnabled = false;

    void NoteLift(Fields before);
    // A piece was laid; `after`: the fields now.
    void NotePut(const Fields& after);
    bool Empty() const { return m_Steps.empty(); }
    // The fields before the last laid piece, taken off the history.
    Fields TakeLast();
    void Clear();
    const std::vector<Fields>& Steps() const { return m_Steps; }
    // The steps of a restored snapshot.
    void Restore(std::vector<Fields> steps);

  private:
    std::vector<Fields> m_Steps;
    std::optional<Fields> m_Pending;
};

}  // namespace keel
