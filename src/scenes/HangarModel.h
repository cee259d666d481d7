#pragma once
// The engine shed the locomotives are repaired in: a brick and steel hall with high windows,
// roof trusses and a travelling crane, a track with an inspection pit through its open doors,
// and the daylight falling through the windows onto the floor. The locomotive's place is the
// origin, on the rails (rail tops at y = 0, along x).
namespace ek {
class GameObject;
}

namespace keel {

// The hall inside its walls: half its length along the track, half its width across it.
inline constexpr float kHallHalfLength = 24.0f;
inline constexpr float kHallHalfWidth = 15.0f;
// How far in from the walls a camera stands clear of the columns along them.
inline constexpr float kHallColumnClearance = 1.5f;

void BuildHangar(ek::GameObject& root);

}  // namespace keel
