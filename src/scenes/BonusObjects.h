#pragma once
// The two bonus objects of the play scene, beside the storage (placed by BonusStands as the
// storage and the window change): the clear bonus (key 1) and the pause bonus (key 2), each an
// icon on a stand with its infinity mark, tapped as 3D objects. The clear bonus also serves the
// game-over rescue, whose button (a bonus button) glows when it is offered, and the game-over
// transition switches the pause off.
namespace ek {
class Scene;
class TemplateRegistry;
}  // namespace ek

namespace keel {

class BonusStands;
class CustomField;
class GameManagerScript;
class MainCameraScript;
class PoolCargos;

// `flow`: the game's scene-flow controller (its game-over rescue and the pause bonus's stop), or
// nothing when the scene runs another. `stands` keeps both beside the storage.
void BuildBonusObjects(ek::Scene& scene, GameManagerScript& session, MainCameraScript* flow,
                       CustomField& storage, PoolCargos& pool, BonusStands& stands);

// The screen bonus buttons' glow ("SublightPrefab") and infinity mark ("InfinityPrefab").
void RegisterBonusButtonTemplates(ek::TemplateRegistry& templates);

}  // namespace keel
