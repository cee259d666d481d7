#pragma once
// The hangar's models, built in code and registered as templates: the two locomotives to repair
// ("questModels/Quest2", the steam engine, and "questModels/Quest3", the diesel) and the building
// they stand in ("questModels/Hangar", the locomotive's place at its origin).
//
// A locomotive has one child per part, named as the part. A part repaired by renewing it has the
// children "bad" (worn, active as built) and "good" (new, inactive); a part fitted on repair has
// the child "Add" (inactive). A part's object stands at the middle of the part, so an animation
// that scales or turns it does so in place.

namespace ek {
class TemplateRegistry;
}

namespace keel {

inline constexpr const char* kSteamLocomotiveTemplate = "questModels/Quest2";
inline constexpr const char* kDieselLocomotiveTemplate = "questModels/Quest3";
inline constexpr const char* kHangarTemplate = "questModels/Hangar";

void RegisterQuestModels(ek::TemplateRegistry& templates);

}  // namespace keel
