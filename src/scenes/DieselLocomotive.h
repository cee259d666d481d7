#pragma once
// The second engine of the hangar: an old diesel road switcher with a long hood over its engine,
// the cab near one end and a short hood in front of it, on two three-axle bogies.
namespace ek {
class GameObject;
}

namespace keel {

void BuildDieselLocomotive(ek::GameObject& root);

}  // namespace keel
