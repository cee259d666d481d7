#pragma once
// What must hold after every frame, whatever the player does: the monkey's invariants over the
// scene in play and the run's records. Each broken one comes back as a line naming it.
#include <string>
#include <vector>

namespace ek {
class Engine;
}

namespace keel {

// Every piece in play on exactly one field and every pooled one on none; every height map as a
// recount from its pieces gives; no two resting pieces in one cell; every resting piece on the
// floor or on others; the progress record's money and counters within their limits; game time
// frozen only while a screen that freezes it is open.
std::vector<std::string> BrokenInvariants(ek::Engine& engine);

}  // namespace keel
