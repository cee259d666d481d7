#pragma once
// Materials chosen by name whose look may depend on the interface language, as the shadow cells
// use them ("NoErrorMaterial", "TooHiMaterial", "HangingDownMaterial", "TooWeightMaterial").
//
// The scene puts one LocalizedMaterials on any object and fills it (a default per name, and
// optionally one per language); a LocalizedMaterial on an object with an ek::MeshRenderer then
// shows the material of its name, again whenever the language changes. A name the registry
// lacks leaves the renderer's material as it is.
#include <optional>
#include <string>

#include "platform/i18n/LocalizedAssets.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ek {
class Localization;
}

namespace keel {

class LocalizedMaterials : public ek::Component {
  public:
    // The registry of the scene, or nullptr.
    static LocalizedMaterials* Of(const ek::GameObject& anyObject);

    // Answers by the engine's language, or by `localization` when given (it must outlive this).
    ek::LocalizedAssets<ek::Material>& Assets(ek::Localization* localization = nullptr);
    const ek::Material* Find(const std::string& name);
    // The language the materials answer by; nullptr until Assets was first asked for.
    ek::Localization* Language() const { return m_language; }

  private:
    std::optional<ek::LocalizedAssets<ek::Material>> m_assets;
    ek::Localization* m_language = nullptr;
};

class LocalizedMaterial : public ek::Component {
  public:
    void SetMaterialName(std::string name);
    const std::string& MaterialName() const { return m_name; }
    // Shows the material of the name now.
    void Refresh();

    void Start() override { Refresh(); }
    // Hidden quads keep following the language (shadow cells are hidden and shown on every
    // move), so they show the right look whenever they come back.
    void OnEnable() override;
    void OnDestroy() override { Unsubscribe(); }

  private:
    // Follows the language of the scene's registry, once it has one.
    void Subscribe();
    void Unsubscribe();
    std::string m_name;
    ek::Handle<LocalizedMaterials> m_registry;
    ek::Localization* m_subscribedTo = nullptr;
    int m_subscription = 0;
};

}  // namespace keel
