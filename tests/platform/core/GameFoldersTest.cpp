/*
 * Checks where the game keeps its settings, data, state and cache, from the pure choice of paths
 * to the work on disk. ChooseGameFolders gets the environment as a plain struct, so its cases need
 * no real variables. ResolveGameFolders reads the process environment and creates the folders, so
 * those tests run in a fixture that points the XDG variables into a temporary folder. The last
 * tests move an old settings file to its new place and check which path the caller is told to use.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "TempDir.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/GameFolders.h"

namespace ek {
namespace {

using P = std::filesystem::path;

TEST(ChooseGameFolders, EachKindFollowsItsVariableOrTheHomeDefault) {
    const struct {
        const char* what;
        XdgEnvironment env;
        GameFolders expected;
    } cases[] = {
        {"all set",
         {"/c", "/d", "/s", "/k", "/home/u"},
         {"/c/evenkeel", "/d/evenkeel", "/s/evenkeel", "/k/evenkeel"}},
        {"all unset",
         {nullptr, nullptr, nullptr, nullptr, "/home/u"},
         {"/home/u/.config/evenkeel", "/home/u/.local/share/evenkeel",
          "/home/u/.local/state/evenkeel", "/home/u/.cache/evenkeel"}},
        {"relative and empty values are ignored",
         {"conf", "", "./state", "/k", "/home/u"},
         {"/home/u/.config/evenkeel", "/home/u/.local/share/evenkeel",
          "/home/u/.local/state/evenkeel", "/k/evenkeel"}},
        {"no home: only absolute variables count",
         {"/c", nullptr, "rel", nullptr, nullptr},
         {"/c/evenkeel", "", "", ""}},
    };
    // In the third case "conf" and "./state" are relative and "" is empty, so those three fall
    // back to defaults under /home/u, while the absolute "/k" gives /k/evenkeel. Without a home
    // there is no default to fall back to, and the path stays empty.
    for (const auto& c : cases) {
        const GameFolders got = ChooseGameFolders(std::nullopt, c.env);
        EXPECT_EQ(got.config, c.expected.config) << c.what;
        EXPECT_EQ(got.data, c.expected.data) << c.what;
        EXPECT_EQ(got.state, c.expected.state) << c.what;
        EXPECT_EQ(got.cache, c.expected.cache) << c.what;
    }
}

TEST(ChooseGameFolders, OneFolderHoldsEverything) {
    // The given folder is used as it stands, with no "evenkeel" added, and it wins over all the
    // XDG variables.
    const GameFolders got = ChooseGameFolders(P("/games/ek"), {"/c", "/d", "/s", "/k", "/h"});
    EXPECT_EQ(got.SettingsFile(), "/games/ek/settings.json");
    EXPECT_EQ(got.LogFile(), "/games/ek/evenkeel.log");
    EXPECT_EQ(got.data, "/games/ek");
    EXPECT_EQ(got.cache, "/games/ek");
    // An empty --data-dir counts as none.
    EXPECT_EQ(ChooseGameFolders(P(""), {"/c", "/d", "/s", "/k", "/h"}).config, "/c/evenkeel");
}

// Sets the XDG variables to folders inside a temp folder for one test, and restores them after.
class XdgFolders : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : kNames) {
            const char* old = std::getenv(name);
            // The value is copied into a string before setenv runs, because setenv may invalidate
            // the pointer from getenv. A variable that was not set gets no entry, which is how
            // TearDown knows to unset it.
            if (old) m_saved[name] = old;
            setenv(name, (dir / name).c_str(), 1);
        }
    }
    void TearDown() override {
        for (const char* name : kNames) {
            const auto found = m_saved.find(name);
            found != m_saved.end() ? setenv(name, found->second.c_str(), 1) : unsetenv(name);
        }
    }
    static constexpr const char* kNames[] = {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME",
                                             "XDG_CACHE_HOME"};
    // googletest builds a new fixture for each test, so each one starts with an empty folder. The
    // subfolders named after the variables are not created here.
    test::TempDir dir;
    std::map<std::string, std::string> m_saved;
};

// SetUp only names the folders, so the directory checks prove that resolving creates both the XDG
// folder and the one inside it.
TEST_F(XdgFolders, ResolvingCreatesEachFolder) {
    const GameFolders folders = ResolveGameFolders(std::nullopt);
    EXPECT_EQ(folders.config, dir / "XDG_CONFIG_HOME/evenkeel");
    EXPECT_EQ(folders.data, dir / "XDG_DATA_HOME/evenkeel");
    EXPECT_EQ(folders.state, dir / "XDG_STATE_HOME/evenkeel");
    EXPECT_EQ(folders.cache, dir / "XDG_CACHE_HOME/evenkeel");
    for (const P& folder : {folders.config, folders.data, folders.state, folders.cache})
        EXPECT_TRUE(std::filesystem::is_directory(folder)) << folder;
}

TEST_F(XdgFolders, AnUnusableConfigFolderFallsBackToTheDataFolder) {
    dir.Write("blocked", "a file, not a folder");
    // No folder can be created below a regular file, which makes the config folder unusable.
    // TearDown still restores the right value, since SetUp saved it before this change.
    setenv("XDG_CONFIG_HOME", (dir / "blocked").c_str(), 1);
    const GameFolders folders = ResolveGameFolders(std::nullopt);
    EXPECT_EQ(folders.config, folders.data);
    EXPECT_EQ(folders.data, dir / "XDG_DATA_HOME/evenkeel");
}

TEST(MoveOldSettingsFile, MovesOnceAndNeverOverwrites) {
    test::TempDir dir;
    std::filesystem::create_directories(dir / "config");
    const P oldFile = dir.Write("settings.json", "old");
    const P newFile = dir / "config/settings.json";

    // The result is the path to use from now on: the new one when the move succeeded or was not
    // needed, the old one when it failed.
    EXPECT_EQ(MoveOldSettingsFile(oldFile, newFile), newFile);
    EXPECT_FALSE(std::filesystem::exists(oldFile));
    EXPECT_EQ(ReadWholeFile(newFile), "old");

    // A stray old file later on does not replace the settings already in the config folder.
    dir.Write("settings.json", "stray");
    EXPECT_EQ(MoveOldSettingsFile(oldFile, newFile), newFile);
    EXPECT_EQ(ReadWholeFile(newFile), "old");
    EXPECT_EQ(ReadWholeFile(oldFile), "stray");
}

TEST(MoveOldSettingsFile, AFailedMoveKeepsTheOldFileInUse) {
    test::TempDir dir;
    const P oldFile = dir.Write("settings.json", "old");
    dir.Write("config", "a file where the folder should be");
    // The target's parent is a regular file, so the move cannot succeed. Returning the old path
    // keeps the player's settings in use instead of starting with none.
    EXPECT_EQ(MoveOldSettingsFile(oldFile, dir / "config/settings.json"), oldFile);
    EXPECT_EQ(ReadWholeFile(oldFile), "old");
}

TEST(MoveOldSettingsFile, NothingToMove) {
    test::TempDir dir;
    // With no old file the new path is returned although nothing exists there yet. Equal paths are
    // accepted too and need no move.
    EXPECT_EQ(MoveOldSettingsFile(dir / "settings.json", dir / "new.json"), dir / "new.json");
    EXPECT_EQ(MoveOldSettingsFile(dir / "same.json", dir / "same.json"), dir / "same.json");
}

}  // namespace
}  // namespace ek
