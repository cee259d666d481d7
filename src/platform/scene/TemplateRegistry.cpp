/*
 * Keeps builder functions by path and makes instances by running one on a freshly created object.
 */
#include "platform/scene/TemplateRegistry.h"

#include <spdlog/spdlog.h>

#include "platform/scene/Scene.h"

namespace ek {

void TemplateRegistry::Register(const std::string& path, Builder builder) {
    builders_[path] = std::move(builder);
}

bool TemplateRegistry::Has(const std::string& path) const {
    return builders_.count(path) != 0;
}

std::vector<std::string> TemplateRegistry::Paths() const {
    std::vector<std::string> out;
    for (const auto& [path, builder] : builders_) out.push_back(path);
    return out;
}

GameObject* TemplateRegistry::Instantiate(Scene& scene, const std::string& path,
                                          GameObject* parent) {
    auto it = builders_.find(path);
    if (it == builders_.end()) {
        spdlog::error("No template at \"{}\"", path);
        return nullptr;
    }
    const size_t slash = path.rfind('/');
    // "Ships/Ship1" gives an object named "Ship1"; a path without a slash is used whole. The
    // object is already under its parent when the builder runs, so the builder can look upwards.
    GameObject& root =
        scene.CreateObject(slash == std::string::npos ? path : path.substr(slash + 1), parent);
    it->second(root);
    return &root;
}

}  // namespace ek
