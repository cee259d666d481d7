#pragma once
// The pool of cargo pieces: pieces are made from their templates once and reused, handed out
// by template name first in, first out.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"

namespace ek {
class TemplateRegistry;
}

namespace keel {

class CustomCargo;

class PoolCargos : public ek::Component {
  public:
    // Builds an instance of a template under parent; nullptr when no template has that name.
    using CargoFactory =
        std::function<ek::GameObject*(const std::string& templateName, ek::GameObject* parent)>;

    // Called with every piece the pool hands out (the scene paints it there).
    using HandOutHook = std::function<void(CustomCargo&)>;

    // Where pieces come from. Without one, the engine's template registry is used.
    void SetCargoFactory(CargoFactory factory) { m_CargoFactory = std::move(factory); }
    void SetHandOutHook(HandOutHook hook) { m_OnHandOut = std::move(hook); }
    void UseTemplates(ek::TemplateRegistry& registry);

    // Makes count pieces of each template up front, in the map's order.
    void InitObjectPool(const std::map<std::string, int32_t>& objectsToCreate);
    // An idle piece of the template (made if none is idle) at scale 0, or nullptr when the
    // template cannot be made.
    CustomCargo* GetObject(const std::string& objName);
    void ReturnObject(CustomCargo* curCargo);
    void ReturnObjects(const std::vector<CustomCargo*>& list);

    std::map<std::string, std::deque<ek::Handle<CustomCargo>>> m_listOfPoolObject;

  private:
    // Idle pieces wait under this inactive child: out of sight, without colliders or updates.
    ek::GameObject& IdleShelf();
    CustomCargo* CreatePiece(const std::string& objName);
    ek::GameObject* Instantiate(const std::string& objName);
    bool IsIdle(const CustomCargo& cargo) const;

    CargoFactory m_CargoFactory;
    HandOutHook m_OnHandOut;
    ek::Handle<ek::GameObject> m_IdleShelf;
};

}  // namespace keel
