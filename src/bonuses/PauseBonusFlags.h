#pragma once
// The holds the pause bonus puts on the arcade's arrivals, process-wide: while the bonus runs
// nothing arrives, and one timed arrival may be skipped (the first one after a ship exchange).
namespace keel {

struct PauseBonusFlags {
    static inline bool bStarted = false;               // the pause bonus is running
    static inline bool bSpendNextAppearCargo = false;  // the next timed arrival brings nothing
};

}  // namespace keel
