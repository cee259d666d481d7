#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace ek {

class GameObject;
class Scene;

// Object templates by resource path ("objects/obj1", "Ships/Ship1"): each is a function that
// builds the template's objects and components under a fresh root object.
class TemplateRegistry {
  public:
    using Builder = std::function<void(GameObject& root)>;

    void Register(const std::string& path, Builder builder);
    bool Has(const std::string& path) const;
    std::vector<std::string> Paths() const;

    // Builds a new instance named after the last part of the path, under `parent` (or as a
    // root of `scene`). An unknown path is logged and answers nullptr.
    GameObject* Instantiate(Scene& scene, const std::string& path, GameObject* parent = nullptr);

  private:
    std::map<std::string, Builder> builders_;
};

}  // namespace ek
