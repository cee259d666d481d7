#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace ek {

class Engine;
class Scene;

// The scenes the game knows by name, and the one that is loaded. A load asked for during a
// frame happens at its end: the old scene's objects are all destroyed (static data survives).
class SceneManager {
  public:
    using Builder = std::function<void(Scene&)>;

    explicit SceneManager(Engine* engine);
    ~SceneManager();

    void Register(const std::string& name, Builder builder);
    bool Has(const std::string& name) const;

    // Asks for `name` to be loaded at the end of this frame; an unknown name is logged and
    // ignored. A later request in the same frame replaces an earlier one.
    void LoadScene(const std::string& name);
    bool LoadPending() const { return !pending_.empty(); }
    const std::string& PendingName() const { return pending_; }
    // Replaces the active scene now; true when it was loaded.
    bool LoadNow(const std::string& name);
    // Performs a pending load; true when a new scene was loaded.
    bool ApplyPendingLoad();

    Scene& Active();
    const std::string& ActiveName() const;
    // How many scenes were loaded since start-up.
    int LoadCount() const { return loadCount_; }

  private:
    Engine* engine_;
    std::map<std::string, Builder> builders_;
    std::unique_ptr<Scene> active_;
    std::string pending_;
    int loadCount_ = 0;
};

}  // namespace ek
