#pragma once
// The desktop's game service: a player profile on this computer with achievements and
// leaderboards, and no network. Signing in takes a configured time of real time, so the
// "signing in" state is as real as on a network service; it completes the first time the
// service is asked about it after that time. What the player earned is kept as JSON (ToJson /
// FromJson) by whoever owns the service; `onChanged` says when there is something new to keep.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace ek {

struct LocalGameServiceConfig {
    std::string playerName = "Player";
    double signInSeconds = 1.5;  // real time from the request to the answer
    bool signInSucceeds = true;
    std::size_t recentRuns = 10;  // results kept per leaderboard besides the best
};

// One result on a leaderboard, with when it was posted (seconds since 1970).
struct PostedScore {
    int64_t value = 0;
    int64_t postedAt = 0;
    bool operator==(const PostedScore&) const = default;
};

struct LeaderboardRecord {
    std::optional<PostedScore> best;  // the highest value, the first one posted on a tie
    std::vector<PostedScore> recent;  // newest first
    bool operator==(const LeaderboardRecord&) const = default;
};

class LocalGameService {
  public:
    using Clock = std::function<double()>;       // seconds, never going back
    using WallClock = std::function<int64_t()>;  // seconds since 1970

    // Empty clocks: the steady clock and the system clock.
    explicit LocalGameService(LocalGameServiceConfig config = {}, Clock clock = {},
                              WallClock wallClock = {});

    // Starts a sign-in (a running one is replaced); `done` hears whether it succeeded.
    void Authenticate(std::function<void(bool success)> done);
    bool IsSigningIn();
    bool IsSignedIn();
    // Answers a sign-in whose time has come.
    void Poll();

    // Progress in percent; 100 or more unlocks the achievement (once; later reports change
    // nothing). False while signed out or for an empty id.
    bool ReportAchievement(const std::string& id, double percent);
    // Adds a result to the board. False while signed out or for an empty id.
    bool ReportScore(const std::string& board, int64_t value);

    // When the achievement was unlocked, if it was.
    std::optional<int64_t> UnlockedAt(const std::string& id) const;
    // The board's results; an empty record for a board never posted to.
    LeaderboardRecord Board(const std::string& board) const;
    const LocalGameServiceConfig& Config() const { return config_; }

    // What was earned: {"achievements": {id: time}, "leaderboards": {board: {"best", "recent"}}}.
    nlohmann::json ToJson() const;
    // Replaces what was earned; false (nothing changed) when `json` is not such a record.
    bool FromJson(const nlohmann::json& json);
    void Clear();

    // Called after every change to what was earned.
    std::function<void()> onChanged;

  private:
    double Now() const;
    int64_t WallNow() const;
    void Changed();

    LocalGameServiceConfig config_;
    Clock clock_;
    WallClock wallClock_;
    bool signedIn_ = false;
    std::optional<double> signInDue_;
    std::function<void(bool)> signInDone_;
    std::map<std::string, int64_t> achievements_;
    std::map<std::string, LeaderboardRecord> boards_;
};

}  // namespace ek
