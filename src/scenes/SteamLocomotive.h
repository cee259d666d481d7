#pragma once
// The first engine of the hangar: an old steam locomotive with its tender, a six-coupled goods
// engine with a pony truck, built part by part for repair.
namespace ek {
class GameObject;
}

namespace keel {

void BuildSteamLocomotive(ek::GameObject& root);

}  // namespace keel
