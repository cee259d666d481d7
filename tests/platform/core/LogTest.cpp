/*
 * Checks that log lines reach the file unchanged and without delay, that a new run keeps the
 * previous log, and that a file that cannot be opened does not stop logging. The tests write
 * through spdlog's global default logger, which InitLogging replaces, so the fixture has to reset
 * it after each test.
 */
#include <gtest/gtest.h>

#include "TempDir.h"
#include "platform/core/Log.h"

namespace ek {
namespace {

class LogTest : public ::testing::Test {
  protected:
    // This body runs before the member `dir` is destroyed, so the logger leaves the file before
    // the folder is removed.
    ~LogTest() override { InitLogging({}, false); }  // later tests must not write into `dir`
    test::TempDir dir;
};

TEST_F(LogTest, FixedErrorTextsReachTheFileVerbatimAndAtOnce) {
    const auto file = dir / "evenkeel.log";
    ASSERT_TRUE(InitLogging(file, false));
    spdlog::debug("hidden unless verbose");
    spdlog::error("Error in UpdateHeightMap() - (");
    // With no further arguments spdlog takes the string as the finished message, so the {0} is
    // kept rather than parsed as a format placeholder.
    spdlog::warn("QuarlDebug: Could not resolve all Firebase dependencies: {0}");
    spdlog::info("Loading scene");

    // No explicit flush: info lines, warnings and errors must already be on disk.
    const std::string text = test::ReadText(file);
    EXPECT_NE(text.find("Loading scene"), std::string::npos) << text;
    EXPECT_NE(text.find("Error in UpdateHeightMap() - ("), std::string::npos) << text;
    EXPECT_NE(text.find("dependencies: {0}"), std::string::npos) << text;
    EXPECT_EQ(text.find("hidden"), std::string::npos) << text;
}

TEST_F(LogTest, VerboseAddsDebugAndThePreviousRunIsKept) {
    const auto file = dir / "evenkeel.log";
    ASSERT_TRUE(InitLogging(file, false));
    spdlog::error("first run");
    // Starting again on the same path renames the earlier log to evenkeel.1.log and begins an
    // empty file.
    ASSERT_TRUE(InitLogging(file, true));
    spdlog::debug("second run detail");
    // The test does not count on debug lines being written at once, so it flushes before reading.
    spdlog::default_logger()->flush();

    EXPECT_NE(test::ReadText(file).find("second run detail"), std::string::npos);
    EXPECT_EQ(test::ReadText(file).find("first run"), std::string::npos);
    EXPECT_NE(test::ReadText(dir / "evenkeel.1.log").find("first run"), std::string::npos);
}

TEST_F(LogTest, UnopenableFileFallsBackToTheConsole) {
    dir.Write("not-a-folder", "x");
    // The parent of the log path is a regular file, so opening must fail; the false result reports
    // that while the default logger stays usable.
    EXPECT_FALSE(InitLogging(dir / "not-a-folder/evenkeel.log", false));
    spdlog::error("still logging");  // must not throw
    EXPECT_EQ(dir.Names(), std::set<std::string>{"not-a-folder"});
}

}  // namespace
}  // namespace ek
