// The progress record survives the game being killed while it saves: a child process saves the
// record in a tight loop through the game's own SaveFile, alternating a short and a long record,
// and is killed at random moments. Every load afterwards must find the last record saved or the
// one that was being saved: never damage, never a backup, never the defaults.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "persistence/GameMoney.h"
#include "persistence/PersistenceTestKit.h"
#include "persistence/SaveRecord.h"
#include "platform/core/TempDir.h"
#include "run/RunState.h"
#include "support/GameHarness.h"

namespace keel {
namespace {

using persistence_test::FilesStartingWith;
using persistence_test::LogCapture;
using Clock = std::chrono::steady_clock;

constexpr int kKills = 240;
constexpr uint32_t kSeed = 20240917;

// Save number n: every changing field follows n, and odd and even saves differ in size (a long
// version label and more packs), so that a file mixing two saves could pass for neither.
void FillRecord(GameMoney& money, int32_t n) {
    money.moneyArcade2 = n;
    money.cargoCountArcade2 = 3 * n;
    money.shipCountArcade2 = n / 2;
    money.levelArcade2 = 1 + n % 7;
    money.m_bTutorialArcadePassed = n % 2 == 1;
    money.bonusCountCleanUp = -n;
    money.m_levelsInfo = {{kLogicPack1, n % 15}, {kLogicPack2, n % 20}};
    if (n % 2 == 1) {
        for (int32_t pack = 3; pack <= 12; ++pack) money.m_levelsInfo[pack] = n + pack;
        money.m_szVersionBeginLevel = std::string(200, static_cast<char>('a' + n % 26));
    } else {
        money.m_szVersionBeginLevel = std::to_string(n);
    }
}

// The number of the save the record holds, when it is exactly that save.
std::optional<int32_t> SaveNumberOf(const GameMoney& loaded) {
    GameMoney expected = loaded;
    FillRecord(expected, loaded.moneyArcade2);
    if (EncodeRecord(expected) != EncodeRecord(loaded)) return std::nullopt;
    return loaded.moneyArcade2;
}

// The child: saves n, n + 1, ... and reports each finished save on the pipe, until killed.
[[noreturn]] void SaveUntilKilled(int32_t first, int reportFd) {
    GameMoney& money = GameMoney::GetInstance();
    for (int32_t n = first;; ++n) {
        FillRecord(money, n);
        if (!GameMoney::SaveFile()) _exit(3);
        if (write(reportFd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) _exit(4);
    }
}

// The last save the child reported as finished, or `before` when it finished none.
int32_t LastReportedSave(int readFd, int32_t before) {
    int32_t last = before;
    int32_t n = 0;
    while (read(readFd, &n, sizeof n) == static_cast<ssize_t>(sizeof n)) last = n;
    return last;
}

class SaveCrashTest : public ::testing::Test {
  protected:
    static const GameMoney& Reload() {
        RunState::Get().Reset(ResetScope::ReadSavesAgain);
        return GameMoney::GetInstance();
    }

    // How long one save usually takes here (the median of a few), so that the kills spread
    // over several saves whatever the disk.
    static Clock::duration TimeOfOneSave(int32_t n) {
        std::vector<Clock::duration> times;
        for (int i = 0; i < 9; ++i) {
            FillRecord(GameMoney::GetInstance(), n);
            const Clock::time_point start = Clock::now();
            GameMoney::SaveFile();
            times.push_back(Clock::now() - start);
        }
        std::nth_element(times.begin(), times.begin() + 4, times.end());
        return times[4];
    }

    testsupport::GameHarness harness{""};
    const ek::test::TempDir& dir = harness.Dir();
    LogCapture log;
};

TEST_F(SaveCrashTest, AKilledSaveLeavesTheOldOrTheNewRecord) {
    int32_t current = 0;
    const Clock::duration oneSave = TimeOfOneSave(current);
    ASSERT_EQ(SaveNumberOf(Reload()), current);
    // Kills land anywhere from before the first save to about the eighth.
    const auto span = std::clamp<Clock::duration>(8 * oneSave, std::chrono::milliseconds(1),
                                                  std::chrono::milliseconds(20));
    std::mt19937 random(kSeed);
    std::uniform_real_distribution<double> moment(0.0, 1.0);

    int foundUnreported = 0;  // the save had replaced the file but was not reported yet
    int killedBeforeFirstSave = 0;
    const Clock::time_point start = Clock::now();
    for (int round = 0; round < kKills; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round));
        int report[2];
        ASSERT_EQ(pipe2(report, O_CLOEXEC), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(report[0]);
            SaveUntilKilled(current + 1, report[1]);
        }
        close(report[1]);
        const Clock::time_point killAt =
            Clock::now() + std::chrono::duration_cast<Clock::duration>(span * moment(random));
        while (Clock::now() < killAt) {
        }
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the saving child stopped by itself (a save failed), status " << status;
        const int32_t old = LastReportedSave(report[0], current);
        close(report[0]);
        if (old == current) ++killedBeforeFirstSave;

        const std::optional<int32_t> loaded = SaveNumberOf(Reload());
        ASSERT_TRUE(loaded) << "the loaded record is no save of the loop";
        ASSERT_TRUE(*loaded == old || *loaded == old + 1)
            << "loaded save " << *loaded << " where " << old << " or " << old + 1 << " belongs";
        if (*loaded == old + 1) ++foundUnreported;
        current = *loaded;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();

    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    EXPECT_TRUE(FilesStartingWith(dir, "save.dat.damaged").empty());
    EXPECT_TRUE(FilesStartingWith(dir, "save.dat.unsupported").empty());
    std::cout << kKills << " kills in " << seconds << " s (one save "
              << std::chrono::duration<double, std::micro>(oneSave).count()
              << " us): " << killedBeforeFirstSave << " before the first save finished, "
              << foundUnreported << " found the unreported save, " << current << " saves in all, "
              << FilesStartingWith(dir, "save.dat.tmp-").size() +
                     FilesStartingWith(dir, "save.dat.bak.tmp-").size()
              << " unfinished temporary files left\n";
}

}  // namespace
}  // namespace keel
