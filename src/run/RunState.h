#pragma once
// The records that live for the whole run of the game, whatever scene is open: the player's
// progress, the tunable parameters and the experiment group, the current level record, what
// the scenes hand each other, the start choice, the counts of coloured pieces and the
// advertising front. They have one owner and one reset: the game's full reset and every test
// go through Reset().
#include <filesystem>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "run/ConfigSingleton.h"
#include "run/CurrentLevelInfo.h"
#include "run/StartChoice.h"

namespace keel {

class GameMoney;

// What a reset forgets.
enum class ResetScope {
    // The player starts again: the progress goes back to a new record, which is saved. What
    // the run was set up with (parameters, level record, start choice) stays.
    PlayerProgress,
    // The progress is forgotten and read again from the data folder on its next use, as after
    // a restart of the application; what the run was set up with stays.
    ReadSavesAgain,
    // Everything, as a new start of the application finds it (the progress is read again from
    // the data folder on its next use). The data folder itself stays: it is where the run
    // saves, not something the run has done.
    WholeRun,
};

class RunState {
  public:
    static RunState& Get();

    // The folder of every save file, given once at start-up; empty while none is set.
    void SetDataFolder(std::filesystem::path folder);
    const std::filesystem::path& DataFolder() const { return m_dataFolder; }

    // The progress record, read from the data folder on first use.
    GameMoney& Progress();
    ConfigSingleton& Config() { return m_config; }
    CurrentLevelInfo& Level() { return m_level; }
    StartChoice& Start() { return m_start; }
    // The scene that "back to the hangar" loads.
    std::string& HangarScene() { return m_hangarScene; }

    // Records of the layers above (the advertising front), made by their own classes and owned
    // here so that the reset drops them too.
    template <class T>
    T* Find() const;
    template <class T>
    T& Keep(std::unique_ptr<T> record);
    template <class T>
    void Drop();

    void Reset(ResetScope scope = ResetScope::WholeRun);

    RunState(const RunState&) = delete;
    RunState& operator=(const RunState&) = delete;

  private:
    RunState();
    ~RunState();

    void ForgetSaves();
    void ResetRunSetup();

    std::filesystem::path m_dataFolder;
    std::unique_ptr<GameMoney> m_progress;
    ConfigSingleton m_config;
    CurrentLevelInfo m_level;
    StartChoice m_start;
    std::string m_hangarScene;
    std::unordered_map<std::type_index, std::shared_ptr<void>> m_kept;
};

template <class T>
T* RunState::Find() const {
    const auto found = m_kept.find(typeid(T));
    return found == m_kept.end() ? nullptr : static_cast<T*>(found->second.get());
}

template <class T>
T& RunState::Keep(std::unique_ptr<T> record) {
    std::shared_ptr<void>& slot = m_kept[typeid(T)];
    slot.reset();  // the old record goes before the new one takes its place
    T& kept = *record;
    slot = std::shared_ptr<T>(std::move(record));
    return kept;
}

template <class T>
void RunState::Drop() {
    m_kept.erase(typeid(T));
}

}  // namespace keel
