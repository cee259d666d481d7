/*
 * Hands out cargo pieces from one queue of idle pieces per template name, building a piece when
 * the queue has none. New and returned pieces are parked under an inactive shelf; GetObject takes
 * the front one and moves it under the pool, and ReturnObject resets it and adds it at the back.
 * The piece's m_namePrefab picks the queue on return, so it has to match the name it is asked for
 * by.
 */
#include "playfield/PoolCargos.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "platform/app/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TemplateRegistry.h"
#include "playfield/CustomCargo.h"

namespace keel {

// The factory keeps a reference to the registry, which must therefore outlive its use by this
// pool.
void PoolCargos::UseTemplates(ek::TemplateRegistry& registry) {
    SetCargoFactory([this, &registry](const std::string& name, ek::GameObject* parent) {
        return registry.Instantiate(gameObject().GetScene(), name, parent);
    });
}

// Made on first need and switched off before any piece is built under it.
ek::GameObject& PoolCargos::IdleShelf() {
    if (ek::GameObject* shelf = m_IdleShelf.Get()) return *shelf;
    ek::GameObject& shelf = gameObject().CreateChild("Idle");
    shelf.SetActive(false);
    m_IdleShelf = &shelf;
    return shelf;
}

ek::GameObject* PoolCargos::Instantiate(const std::string& objName) {
    if (m_CargoFactory) return m_CargoFactory(objName, &IdleShelf());
    return engine().templates().Instantiate(gameObject().GetScene(), objName, &IdleShelf());
}

CustomCargo* PoolCargos::CreatePiece(const std::string& objName) {
    ek::GameObject* object = Instantiate(objName);
    if (!object) {
        spdlog::error("PoolCargos: no cargo template \"{}\"", objName);
        return nullptr;
    }
    auto* cargo = object->GetComponent<CustomCargo>();
    if (!cargo) {
        spdlog::error("PoolCargos: template \"{}\" is not a cargo piece", objName);
        // The instance already hangs under the shelf, so it would stay there unused if it were not
        // destroyed.
        object->Destroy();
        return nullptr;
    }
    object->SetLocalPosition(ek::Vec3(0.0f));
    object->SetLocalRotation(ek::Quat(1, 0, 0, 0));
    cargo->InitAfterCreation(objName);
    return cargo;
}

void PoolCargos::InitObjectPool(const std::map<std::string, int32_t>& objectsToCreate) {
    for (const auto& [name, count] : objectsToCreate) {
        // A name counts as pooled once it has a queue, even an empty one, and GetObject creates
        // that queue too; prefilling therefore belongs before the first request for a name.
        if (m_listOfPoolObject.count(name)) {
            spdlog::error("PoolCargos::InitObjectPool: \"{}\" is already pooled", name);
            continue;
        }
        auto& idle = m_listOfPoolObject[name];
        for (int32_t i = 0; i < count; ++i) {
            CustomCargo* cargo = CreatePiece(name);
            if (!cargo) break;  // the template is missing: once is enough to say so
            idle.emplace_back(cargo);
        }
    }
}

CustomCargo* PoolCargos::GetObject(const std::string& objName) {
    auto& idle = m_listOfPoolObject[objName];
    while (!idle.empty() && !idle.front()) idle.pop_front();  // pieces that are gone
    if (idle.empty()) {
        CustomCargo* cargo = CreatePiece(objName);
        if (!cargo) return nullptr;
        // A new piece passes through the queue as well, so the steps below serve new and reused
        // pieces alike.
        idle.emplace_back(cargo);
    }
    CustomCargo* cargo = idle.front().Get();
    idle.pop_front();
    // Out of the shelf, at the pool's origin and at scale 0, until the taker places and shows it.
    cargo->gameObject().SetParent(&gameObject());
    cargo->gameObject().SetLocalScale(ek::Vec3(0.0f));
    // Runs on every hand-out, after the new parent and scale are set, so the hook may change both.
    if (m_OnHandOut) m_OnHandOut(*cargo);
    return cargo;
}

bool PoolCargos::IsIdle(const CustomCargo& cargo) const {
    // Uses find rather than operator[], since a mere question must not create a queue.
    auto it = m_listOfPoolObject.find(cargo.m_namePrefab);
    if (it == m_listOfPoolObject.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(),
                       [&](const auto& h) { return h.Get() == &cargo; });
}

void PoolCargos::ReturnObject(CustomCargo* curCargo) {
    if (!curCargo) {
        spdlog::error("PoolCargos::ReturnObject: no piece");
        return;
    }
    // A second entry for the same piece would let two takers receive it.
    if (IsIdle(*curCargo)) {
        spdlog::error("PoolCargos::ReturnObject: \"{}\" is already in the pool",
                      curCargo->m_namePrefab);
        return;
    }
    curCargo->SetToDefault();
    ek::GameObject& object = curCargo->gameObject();
    object.SetParent(&IdleShelf());
    object.SetLocalPosition(ek::Vec3(0.0f));
    object.SetLocalRotation(ek::Quat(1, 0, 0, 0));
    // The shadow waits hidden with its piece instead of on the field it was last shown on.
    if (ek::GameObject* shadow = curCargo->m_shadowGrid.Get()) {
        shadow->SetParent(&object);
        shadow->SetActive(false);
    }
    // Joining at the back makes the piece that has been idle longest the next one handed out.
    m_listOfPoolObject[curCargo->m_namePrefab].emplace_back(curCargo);
}

void PoolCargos::ReturnObjects(const std::vector<CustomCargo*>& list) {
    // A null or repeated entry is logged and skipped by ReturnObject, and the rest of the list
    // still goes back.
    for (CustomCargo* cargo : list) ReturnObject(cargo);
}

}  // namespace keel
