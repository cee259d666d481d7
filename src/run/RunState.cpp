/*
 * Creates the run's records and puts them back to their starting state. The progress is loaded
 * lazily through Progress(), so the data folder has to be set before its first use. Reset combines
 * two steps, ForgetSaves and ResetRunSetup, according to the scope.
 */
#include "run/RunState.h"

#include <spdlog/spdlog.h>

#include "persistence/GameMoney.h"
#include "playfield/CustomCargo.h"
#include "run/SceneFlow.h"

namespace keel {

RunState& RunState::Get() {
    static RunState state;
    return state;
}

RunState::RunState() : m_hangarScene(SceneFlow::kDefaultHangarScene) {}

RunState::~RunState() = default;

void RunState::SetDataFolder(std::filesystem::path folder) {
    if (m_progress) spdlog::warn("The progress was loaded before its data folder was set");
    m_dataFolder = std::move(folder);
}

GameMoney& RunState::Progress() {
    if (!m_progress) m_progress = GameMoney::LoadFrom(GameMoney::GetDestination());
    return *m_progress;
}

void RunState::Reset(ResetScope scope) {
    switch (scope) {
        case ResetScope::PlayerProgress:
            Progress().InitDefault();
            // Saves the same record that InitDefault has just cleared, so the order matters.
            GameMoney::SaveFile();
            SceneFlow::ResetQuestProgress();
            break;
        case ResetScope::ReadSavesAgain:
            ForgetSaves();
            break;
        case ResetScope::WholeRun:
            // The advertising front goes first: its networks may still call into the records.
            m_kept.clear();
            ForgetSaves();
            ResetRunSetup();
            break;
    }
}

void RunState::ForgetSaves() {
    // Destroys the record, so references obtained from Progress() must not be kept across a reset.
    m_progress.reset();
    GameMoney::m_MaxLevelsInfo = DefaultLogicPackSizes();
}

void RunState::ResetRunSetup() {
    m_config = ConfigSingleton();
    // This counter, the experiment group and the cargo counts are statics, which replacing
    // m_config and m_level does not touch.
    ConfigSingleton::countWithoutRedAndYellow = 0;
    Pack1Experiment::s_ExperimentInfo = Pack1Experiment::kUnknown;
    m_level = CurrentLevelInfo();
    m_start = StartChoice();
    m_hangarScene = SceneFlow::kDefaultHangarScene;
    SceneFlow::ResetHangarFlags();
    CustomCargo::s_iCountRedCargo = 0;
    CustomCargo::s_iCountYellowCargo = 0;
}

}  // namespace keel
