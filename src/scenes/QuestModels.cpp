/*
 * Pairs the quest models' template names with the functions that build them, so a name added in
 * the header needs its Register call here.
 */
#include "scenes/QuestModels.h"

#include "platform/scene/TemplateRegistry.h"
#include "scenes/DieselLocomotive.h"
#include "scenes/HangarModel.h"
#include "scenes/SteamLocomotive.h"

namespace keel {

void RegisterQuestModels(ek::TemplateRegistry& templates) {
    templates.Register(kSteamLocomotiveTemplate, BuildSteamLocomotive);
    templates.Register(kDieselLocomotiveTemplate, BuildDieselLocomotive);
    templates.Register(kHangarTemplate, BuildHangar);
}

}  // namespace keel
