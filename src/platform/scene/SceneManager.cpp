/*
 * Maps scene names to builder functions and swaps the active scene, either at once or by
 * remembering a name that ApplyPendingLoad acts on later.
 */
#include "platform/scene/SceneManager.h"

#include <spdlog/spdlog.h>

#include "platform/scene/Scene.h"

namespace ek {

static std::unique_ptr<Scene> MakeScene(Engine* engine, const std::string& name) {
    return engine ? std::make_unique<Scene>(*engine, name) : std::make_unique<Scene>(name);
}

// Starting with an empty scene keeps active_ non-null before the first load; it does not count in
// loadCount_.
SceneManager::SceneManager(Engine* engine) : engine_(engine), active_(MakeScene(engine, "Empty")) {}

SceneManager::~SceneManager() = default;

void SceneManager::Register(const std::string& name, Builder builder) {
    builders_[name] = std::move(builder);
}

bool SceneManager::Has(const std::string& name) const {
    return builders_.count(name) != 0;
}

void SceneManager::LoadScene(const std::string& name) {
    if (!Has(name)) {
        spdlog::error("Scene \"{}\" is not registered; staying in \"{}\"", name, active_->Name());
        return;
    }
    pending_ = name;
}

bool SceneManager::LoadNow(const std::string& name) {
    auto it = builders_.find(name);
    if (it == builders_.end()) {
        spdlog::error("Scene \"{}\" is not registered", name);
        return false;
    }
    // Cleared before the old scene's OnDestroy calls and the new builder, so a LoadScene made by
    // either stays pending.
    pending_.clear();
    // The old scene goes completely before the new one is built, so nothing of it lingers.
    active_->Clear();
    active_ = MakeScene(engine_, name);
    ++loadCount_;
    spdlog::info("Loading scene \"{}\"", name);
    it->second(*active_);
    return true;
}

bool SceneManager::ApplyPendingLoad() {
    if (pending_.empty()) return false;
    // A copy is needed: LoadNow takes a reference and clears pending_ before it has finished with
    // the name.
    const std::string name = pending_;
    return LoadNow(name);
}

Scene& SceneManager::Active() {
    return *active_;
}

const std::string& SceneManager::ActiveName() const {
    return active_->Name();
}

}  // namespace ek
