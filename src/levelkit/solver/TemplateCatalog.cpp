/*
 * Fills the solver's cargo catalog by instantiating each cargo template in a scene local to the
 * call and reading the defaults from its cargo component.
 */
#include <spdlog/spdlog.h>

#include "levelkit/LevelSolver.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TemplateRegistry.h"
#include "playfield/CustomCargo.h"

namespace keel {

namespace {

constexpr const char* kCargoTemplatePrefix = "objects/";

}  // namespace

CargoCatalog CatalogFromTemplates(ek::TemplateRegistry& templates) {
    CargoCatalog catalog;
    ek::Scene scene("catalog");
    for (const std::string& path : templates.Paths()) {
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        if (path.rfind(kCargoTemplatePrefix, 0) != 0) continue;
        ek::GameObject* root = templates.Instantiate(scene, path);
        // A template that yields no object is treated like one without the component: logged, left
        // out, and the rest still load.
        const CustomCargo* cargo = root ? root->GetComponent<CustomCargo>() : nullptr;
        if (!cargo) {
            spdlog::error("Cargo template \"{}\" makes no cargo piece", path);
            continue;
        }
        catalog.Add({path, cargo->m_BaseShape, cargo->m_iWeightDefault, cargo->m_iPriceDefault,
                     cargo->m_ProtectDirectionDefault, cargo->m_isQuest});
    }
    return catalog;
}

}  // namespace keel
