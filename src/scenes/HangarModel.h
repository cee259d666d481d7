#pragma once
// The engine shed the locomotives are repaired in: a brick and steel hall with high windows,
// roof trusses and a travelling crane, a track with an inspection pit through its open doors,
// and the daylight falling through the windows onto the floor. The locomotive's place is the
// origin, on the rails (rail tops at y = 0, along x).
namespace ek {
class GameObject;
}

namespace keel {

void BuildHangar(ek::GameObject& root);

}  // namespace keel
