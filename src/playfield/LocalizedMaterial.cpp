/*
 * Keeps renderers showing the named material for the current language. A LocalizedMaterial finds
 * the scene's registry, subscribes to the language that registry answers by, and copies the
 * material it finds into its renderer on each refresh. The registry has no language until Assets
 * is first called, so the registry lookup and the subscription are tried again on later refreshes.
 */
#include "playfield/LocalizedMaterial.h"

#include <spdlog/spdlog.h>

#include "platform/app/Engine.h"
#include "platform/i18n/Localization.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace keel {

LocalizedMaterials* LocalizedMaterials::Of(const ek::GameObject& anyObject) {
    return anyObject.GetScene().FindComponent<LocalizedMaterials>(true);
}

ek::LocalizedAssets<ek::Material>& LocalizedMaterials::Assets(ek::Localization* localization) {
    // Only the first call picks the language; on later calls the argument is ignored and the same
    // set comes back.
    if (!m_assets) {
        m_language = localization ? localization : &engine().i18n();
        m_assets.emplace(*m_language);
    }
    return *m_assets;
}

const ek::Material* LocalizedMaterials::Find(const std::string& name) {
    if (!m_assets) return nullptr;
    return m_assets->Find(name);
}

void LocalizedMaterial::SetMaterialName(std::string name) {
    if (name == m_name) return;
    m_name = std::move(name);
    Refresh();
}

void LocalizedMaterial::Refresh() {
    if (!m_registry) m_registry = LocalizedMaterials::Of(gameObject());
    if (!m_subscribedTo) Subscribe();
    LocalizedMaterials* registry = m_registry.Get();
    if (!registry || m_name.empty()) return;
    ek::MeshRenderer* renderer = gameObject().GetComponent<ek::MeshRenderer>();
    const ek::Material* material = registry->Find(m_name);
    if (renderer && material) renderer->material = *material;
}

void LocalizedMaterial::OnEnable() {
    Subscribe();
}

void LocalizedMaterial::Subscribe() {
    // m_subscription holds a single id, so subscribing twice would lose the first id and leave
    // that callback registered.
    if (m_subscribedTo) return;
    if (!m_registry) m_registry = LocalizedMaterials::Of(gameObject());
    LocalizedMaterials* registry = m_registry.Get();
    m_subscribedTo = registry ? registry->Language() : nullptr;
    if (m_subscribedTo) m_subscription = m_subscribedTo->Subscribe([this] { Refresh(); });
}

void LocalizedMaterial::Unsubscribe() {
    if (!m_subscribedTo) return;
    m_subscribedTo->Unsubscribe(m_subscription);
    m_subscribedTo = nullptr;
}

}  // namespace keel
