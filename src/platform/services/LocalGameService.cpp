/*
 * Plays the part of an online game service within the process. Authenticate only starts a timer,
 * and Poll, which the sign-in queries also call, completes it and reports the configured outcome.
 * Achievements and scores are accepted only once signed in, are held in memory and announce
 * changes through onChanged. ToJson and FromJson carry the records out and back in.
 */
#include "platform/services/LocalGameService.h"

#include <spdlog/spdlog.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <utility>

namespace ek {
namespace {

nlohmann::json ScoreToJson(const PostedScore& score) {
    return {{"value", score.value}, {"time", score.postedAt}};
}

PostedScore ScoreFromJson(const nlohmann::json& json) {
    // A missing key or wrong type throws here, and FromJson turns that into a refusal.
    return {json.at("value").get<int64_t>(), json.at("time").get<int64_t>()};
}

}  // namespace

LocalGameService::LocalGameService(LocalGameServiceConfig config, Clock clock, WallClock wallClock)
    : config_(std::move(config)), clock_(std::move(clock)), wallClock_(std::move(wallClock)) {}

double LocalGameService::Now() const {
    if (clock_) return clock_();
    using namespace std::chrono;
    // A steady clock keeps the sign-in delay right when the system time is changed; WallNow uses
    // the system clock because its times are kept in records.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

int64_t LocalGameService::WallNow() const {
    if (wallClock_) return wallClock_();
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

void LocalGameService::Authenticate(std::function<void(bool)> done) {
    signInDue_ = Now() + config_.signInSeconds;
    signInDone_ = std::move(done);
    spdlog::info("Game service: signing in '{}'", config_.playerName);
}

void LocalGameService::Poll() {
    if (!signInDue_ || Now() < *signInDue_) return;
    // The due time and the callback are both cleared before the callback runs, so it may query the
    // state or call Authenticate again without being run twice or wiping out the new request.
    signInDue_.reset();
    signedIn_ = config_.signInSucceeds;
    spdlog::info("Game service: '{}' {}", config_.playerName,
                 signedIn_ ? "signed in" : "could not sign in");
    if (auto done = std::exchange(signInDone_, {})) done(signedIn_);
}

bool LocalGameService::IsSigningIn() {
    Poll();
    return signInDue_.has_value();
}

bool LocalGameService::IsSignedIn() {
    Poll();
    return signedIn_;
}

bool LocalGameService::ReportAchievement(const std::string& id, double percent) {
    if (!IsSignedIn() || id.empty()) return false;
    // Below 100 percent nothing is stored, yet the report still counts as accepted. A repeated
    // unlock fails to emplace, which keeps the first time and announces no change.
    if (percent >= 100.0 && achievements_.emplace(id, WallNow()).second) {
        spdlog::info("Game service: achievement '{}' unlocked", id);
        Changed();
    }
    return true;
}

bool LocalGameService::ReportScore(const std::string& board, int64_t value) {
    if (!IsSignedIn() || board.empty()) return false;
    LeaderboardRecord& record = boards_[board];
    const PostedScore score{value, WallNow()};
    // A tie keeps the earlier record and its time.
    if (!record.best || value > record.best->value) record.best = score;
    // Newest first: with recentRuns at 3, posting 9 onto 5, 4, 3 leaves 9, 5, 4.
    record.recent.insert(record.recent.begin(), score);
    if (record.recent.size() > config_.recentRuns) record.recent.resize(config_.recentRuns);
    Changed();
    return true;
}

std::optional<int64_t> LocalGameService::UnlockedAt(const std::string& id) const {
    const auto it = achievements_.find(id);
    if (it == achievements_.end()) return std::nullopt;
    return it->second;
}

LeaderboardRecord LocalGameService::Board(const std::string& board) const {
    const auto it = boards_.find(board);
    return it == boards_.end() ? LeaderboardRecord{} : it->second;
}

nlohmann::json LocalGameService::ToJson() const {
    nlohmann::json boards = nlohmann::json::object();
    for (const auto& [name, record] : boards_) {
        nlohmann::json recent = nlohmann::json::array();
        for (const PostedScore& score : record.recent) recent.push_back(ScoreToJson(score));
        boards[name] = {{"recent", recent}};
        // Left out when there is no best score; FromJson accepts its absence but requires
        // "recent".
        if (record.best) boards[name]["best"] = ScoreToJson(*record.best);
    }
    return {{"achievements", achievements_}, {"leaderboards", boards}};
}

bool LocalGameService::FromJson(const nlohmann::json& json) {
    // Parsed into locals and moved over only at the end, so a malformed record leaves the present
    // data untouched.
    std::map<std::string, int64_t> achievements;
    std::map<std::string, LeaderboardRecord> boards;
    try {
        achievements = json.at("achievements").get<std::map<std::string, int64_t>>();
        for (const auto& [name, entry] : json.at("leaderboards").items()) {
            LeaderboardRecord& record = boards[name];
            if (entry.contains("best")) record.best = ScoreFromJson(entry.at("best"));
            for (const auto& score : entry.at("recent"))
                record.recent.push_back(ScoreFromJson(score));
        }
    } catch (const nlohmann::json::exception& error) {
        spdlog::error("Game service: not a record of achievements and leaderboards ({})",
                      error.what());
        return false;
    }
    achievements_ = std::move(achievements);
    boards_ = std::move(boards);
    return true;
}

void LocalGameService::Clear() {
    // Like FromJson, this does not call Changed, so onChanged hears only of reported achievements
    // and scores.
    achievements_.clear();
    boards_.clear();
}

void LocalGameService::Changed() {
    if (onChanged) onChanged();
}

}  // namespace ek
