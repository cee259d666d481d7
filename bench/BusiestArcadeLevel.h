#pragma once
// The busiest arcade level the benches measure: the 8 x 8 storage standing four layers high (its
// limit) and a full 9 x 12 ship, written as the arcade's level snapshot in the save folder that
// GameMoney uses. False when a file could not be written.
namespace keel::bench {

bool WriteBusiestArcadeLevel();

}  // namespace keel::bench
