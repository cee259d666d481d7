/*
 * Routes the game's achievement and score calls to one local service object that lives among the
 * run's records. Service() finds that object or makes it through UseService, which clears the
 * sign-in flags, loads the stored file and then hooks saving to changes. Auth starts a sign-in
 * whose callback stores the result and ends the progress flag, while GetStatus polls the service.
 * The posting and screen calls do nothing while signed out. Scenes supply what lies above this
 * layer through the bound seams.
 */
#include "services/GooglePlayManager.h"

#include <spdlog/spdlog.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <utility>

#include "persistence/SaveEnvelope.h"
#include "platform/app/Engine.h"
#include "platform/core/SettingsStore.h"
#include "platform/services/LocalGameService.h"
#include "run/RunState.h"
#include "services/GPGSIds.h"

namespace keel {
namespace {

constexpr uint16_t kFormatVersion = 1;

// Outlives a run's reset, unlike the service. Seams not yet bound are empty functions, so each is
// tested before it is called.
GooglePlayManager::Seams& BoundSeams() {
    static GooglePlayManager::Seams seams;
    return seams;
}

std::string PlayerName() {
    const char* user = std::getenv("USER");
    return user && *user ? user : "Player";
}

// The achievement of a name, or nullptr.
const char* AchievementOf(std::string_view name) {
    if (name == "LogicLevel1") return GPGSIds::achievement_level_completion_young_sailor;
    if (name == "LogicLevel2") return GPGSIds::achievement_level_completion_sailor;
    if (name == "Quest2") return GPGSIds::achievement_pirate_ship;
    if (name == "Quest3") return GPGSIds::achievement_brigantine;
    return nullptr;
}

void Load(ek::LocalGameService& service) {
    const std::filesystem::path file = GooglePlayManager::StoreFile();
    // An empty path means the run has no data folder: nothing is read, and Keep() likewise writes
    // nothing.
    if (file.empty()) return;
    const auto decode = [&service](std::string_view payload, uint16_t) {
        return service.FromJson(nlohmann::json::parse(payload));
    };
    const SaveReadResult read =
        SaveEnvelope::Read(file, SaveKind::kGameService, kFormatVersion, decode);
    // Only damage is logged; the other read results pass silently and the service stays usable.
    if (read.status == SaveReadResult::Status::kDamaged)
        spdlog::error(
            "Game service: the achievements and leaderboards could not be read; "
            "starting empty");
}

void StoreAuth(bool success) {
    // Without an engine there is no settings store, and the result is simply not kept.
    if (ek::Engine* engine = ek::Engine::TryGet()) {
        engine->settings().SetInt(GooglePlayManager::kAuthKey, success ? 1 : 0);
        engine->settings().Save();
    }
}

}  // namespace

void GooglePlayManager::Bind(Seams seams) {
    BoundSeams() = std::move(seams);
}

std::filesystem::path GooglePlayManager::StoreFile() {
    const std::filesystem::path& folder = RunState::Get().DataFolder();
    // An empty folder must give an empty path: joined with the file name it would become a
    // relative path in the working directory.
    return folder.empty() ? folder : folder / kFileName;
}

ek::LocalGameService& GooglePlayManager::Service() {
    if (ek::LocalGameService* service = RunState::Get().Find<ek::LocalGameService>())
        return *service;
    ek::LocalGameServiceConfig config;
    config.playerName = PlayerName();
    // UseService puts the new service among the run's records, which is why the lookup below finds
    // it.
    UseService(std::make_unique<ek::LocalGameService>(std::move(config)));
    return *RunState::Get().Find<ek::LocalGameService>();
}

void GooglePlayManager::UseService(std::unique_ptr<ek::LocalGameService> service) {
    // A new service is a new run of it: signed out, nothing synchronised yet.
    inProgress = false;
    bAchievementSyncronized = false;
    if (!service) {
        RunState::Get().Drop<ek::LocalGameService>();
        return;
    }
    ek::LocalGameService& kept = RunState::Get().Keep(std::move(service));
    Load(kept);
    // Hooked only after Load, so that nothing done while reading the file can trigger writing it
    // back.
    kept.onChanged = &GooglePlayManager::Keep;
}

void GooglePlayManager::Keep() {
    const std::filesystem::path file = StoreFile();
    if (file.empty()) return;
    SaveEnvelope::Write(file, SaveKind::kGameService, kFormatVersion, Service().ToJson().dump());
}

void GooglePlayManager::FirstInit() {
    Service();
    Auth();
}

void GooglePlayManager::Auth() {
    // Set before the call, so that a callback run at once inside Authenticate still leaves the
    // flag false.
    inProgress = true;
    Service().Authenticate([](bool success) {
        StoreAuth(success);
        inProgress = false;
    });
}

StatusOfAuthentification GooglePlayManager::GetStatus() {
    // Polled before the flag is read, so a sign-in that ends during the poll shows in this answer
    // already.
    Service().Poll();
    if (inProgress) return StatusOfAuthentification::inProgressOfSign;
    return Service().IsSignedIn() ? StatusOfAuthentification::Authentificated
                                  : StatusOfAuthentification::notAuthentificated;
}

void GooglePlayManager::ShowAchievements() {
    if (Service().IsSignedIn() && BoundSeams().showAchievements) BoundSeams().showAchievements();
}

void GooglePlayManager::ShowLeaderboard() {
    if (Service().IsSignedIn() && BoundSeams().showLeaderboards) BoundSeams().showLeaderboards();
}

void GooglePlayManager::PostAchievements(std::string_view parovozNum) {
    if (!Service().IsSignedIn()) return;
    const char* id = AchievementOf(parovozNum);
    // An unknown name stops here, before either analytics or the service hears of it.
    if (!id) return;
    if (parovozNum.starts_with("Quest") && BoundSeams().reportUnlock) BoundSeams().reportUnlock(id);
    Service().ReportAchievement(id, 100.0);
}

void GooglePlayManager::PostLevelScoreArcade(int32_t moneyArcade, int32_t shipsCountArcade,
                                             int32_t levelNum) {
    if (!Service().IsSignedIn()) return;
    Service().ReportScore(GPGSIds::leaderboard_arcade_money, moneyArcade);
    Service().ReportScore(GPGSIds::leaderboard_sent_arcade_ships, shipsCountArcade);
    Service().ReportScore(GPGSIds::leaderboard_arcade_levels, levelNum);
}

void GooglePlayManager::SyncronizeAchievements() {
    ek::LocalGameService& service = Service();  // first: a new run starts unsynchronised
    // A signed-out call leaves the flag clear, so a later call after signing in still posts.
    if (bAchievementSyncronized || !service.IsSignedIn()) return;
    if (BoundSeams().finishedLocomotives)
        for (const std::string& name : BoundSeams().finishedLocomotives()) PostAchievements(name);
    bAchievementSyncronized = true;
}

}  // namespace keel
