/*
 * Pairs a lift with the landing after it through m_Pending: NoteLift overwrites it and NotePut
 * uses it up, so a landing without a noted lift adds no step.
 */
#include "session/MoveHistory.h"

namespace keel {

void MoveHistory::NoteLift(Fields before) {
    if (m_bEnabled) m_Pending = std::move(before);
}

void MoveHistory::NotePut(const Fields& after) {
    if (!m_bEnabled || !m_Pending) return;
    if (*m_Pending != after) {
        // The oldest step goes once the history is as long as a snapshot keeps.
        if (m_Steps.size() >= LevelSerializer::kMaxUndoSteps) m_Steps.erase(m_Steps.begin());
        m_Steps.push_back(std::move(*m_Pending));
    }
    m_Pending.reset();
}

MoveHistory::Fields MoveHistory::TakeLast() {
    // The history must not be empty here: back() on an empty vector is undefined, so callers check
    // Empty() first.
    Fields last = std::move(m_Steps.back());
    m_Steps.pop_back();
    m_Pending.reset();
    return last;
}

void MoveHistory::Clear() {
    m_Steps.clear();
    m_Pending.reset();
}

void MoveHistory::Restore(std::vector<Fields> steps) {
    if (!m_bEnabled) return;
    // Cuts from the front, so the newest steps remain.
    if (steps.size() > LevelSerializer::kMaxUndoSteps)
        steps.erase(steps.begin(), steps.end() - LevelSerializer::kMaxUndoSteps);
    m_Steps = std::move(steps);
    m_Pending.reset();
}

}  // namespace keel
