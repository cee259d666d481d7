/*
 * Checks how the data folder is chosen, made ready and, if need be, replaced. ChooseDataDirPath
 * only picks a path from the values it is given, so its paths need not exist; ResolveDataDir
 * creates the folder, tries to write in it and reports failure in its result; FallbackDataDir
 * provides a private folder under TMPDIR. Tests that change environment variables put them back,
 * because the whole process shares them.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "TempDir.h"
#include "platform/core/DataFolder.h"

namespace ek {
namespace {

TEST(ChooseDataDirPath, OverrideThenXdgThenHome) {
    using P = std::filesystem::path;
    // An override is used as it stands, while the XDG folder gets "evenkeel" added. An empty or
    // relative XDG value counts as unset and leads on to the home folder; with no home either, the
    // path is empty.
    const struct {
        std::optional<P> override;
        const char* xdg;
        const char* home;
        P expected;
    } cases[] = {
        {P("/games/ek"), "/xdg", "/home/u", "/games/ek"},
        {P(""), "/xdg", "/home/u", "/xdg/evenkeel"},  // an empty --data-dir counts as none
        {std::nullopt, "/xdg", "/home/u", "/xdg/evenkeel"},
        {std::nullopt, "relative/xdg", "/home/u", "/home/u/.local/share/evenkeel"},
        {std::nullopt, "", "/home/u", "/home/u/.local/share/evenkeel"},
        {std::nullopt, nullptr, "/home/u", "/home/u/.local/share/evenkeel"},
        {std::nullopt, nullptr, nullptr, ""},
    };
    for (const auto& c : cases) {
        // Streaming a null char pointer is undefined, so null values are replaced by a text in the
        // message.
        EXPECT_EQ(ChooseDataDirPath(c.override, c.xdg, c.home), c.expected)
            << (c.xdg ? c.xdg : "(no xdg)") << " " << (c.home ? c.home : "(no home)");
    }
}

TEST(ResolveDataDir, CreatesTheMissingFolder) {
    test::TempDir dir;
    const DataDirResult result = ResolveDataDir(dir / "a/b/data");
    EXPECT_TRUE(result.usable) << result.error;
    EXPECT_TRUE(result.error.empty());
    EXPECT_EQ(result.path, dir / "a/b/data");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "a/b/data"));
    EXPECT_TRUE(std::filesystem::is_empty(dir / "a/b/data"));  // the write probe is gone
}

TEST(ResolveDataDir, UsesXdgDataHomeWithoutOverride) {
    test::TempDir dir;
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied at once, because the setenv below may invalidate the pointer that getenv returned.
    const std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", dir.Path().c_str(), 1);
    const DataDirResult result = ResolveDataDir(std::nullopt);
    // Restored before the checks, and removed again if it was not set, so later tests see the
    // environment unchanged.
    old ? setenv("XDG_DATA_HOME", saved.c_str(), 1) : unsetenv("XDG_DATA_HOME");

    EXPECT_TRUE(result.usable) << result.error;
    EXPECT_EQ(result.path, dir / "evenkeel");
}

TEST(ResolveDataDir, UncreatableFolderIsReportedNotUsable) {
    test::TempDir dir;
    // A regular file stands where a parent folder is needed, so creation fails even for root, whom
    // permissions would not stop.
    dir.Write("file", "x");
    const DataDirResult result = ResolveDataDir(dir / "file/data");
    EXPECT_FALSE(result.usable);
    EXPECT_NE(result.error.find((dir / "file/data").string()), std::string::npos) << result.error;
}

TEST(ResolveDataDir, ReadOnlyFolderIsReportedNotUsable) {
    if (geteuid() == 0) GTEST_SKIP() << "root can write anywhere";
    test::TempDir dir;
    std::filesystem::create_directory(dir / "ro");
    // The owner may list and enter the folder but not write, so it exists and only an attempt to
    // write reveals the problem.
    chmod((dir / "ro").c_str(), 0500);
    const DataDirResult result = ResolveDataDir(dir / "ro");
    EXPECT_FALSE(result.usable);
    EXPECT_NE(result.error.find("cannot be written"), std::string::npos) << result.error;
}

class FallbackDataDirTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* old = std::getenv("TMPDIR");
        // Kept apart from the text, because a TMPDIR that is set but empty must be restored
        // differently from one that is not set.
        m_hadTmpDir = old != nullptr;
        if (old) m_oldTmpDir = old;
        setenv("TMPDIR", dir.Path().c_str(), 1);
    }
    void TearDown() override {
        m_hadTmpDir ? setenv("TMPDIR", m_oldTmpDir.c_str(), 1) : unsetenv("TMPDIR");
    }
    std::filesystem::path Expected() const {
        // The user id in the name gives each user a separate folder when the temp folder is
        // shared.
        return dir / ("evenkeel-" + std::to_string(getuid()));
    }

    test::TempDir dir;
    bool m_hadTmpDir = false;
    std::string m_oldTmpDir;
};

TEST_F(FallbackDataDirTest, IsAPrivateFolderUnderTheTempFolder) {
    EXPECT_EQ(FallbackDataDir(), Expected());
    struct stat info {};
    // lstat does not follow links, so a link to a folder would fail the check below, where stat
    // would let it pass.
    ASSERT_EQ(lstat(Expected().c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(FallbackDataDir(), Expected());  // the next run reuses it
}

TEST_F(FallbackDataDirTest, AvoidsASymbolicLinkPlantedInItsPlace) {
    std::filesystem::create_directory(dir / "elsewhere");
    // The link leads to a real folder, so a check that follows links would accept it and use
    // "elsewhere" for the data.
    std::filesystem::create_directory_symlink(dir / "elsewhere", Expected());

    const std::filesystem::path fallback = FallbackDataDir();
    EXPECT_NE(fallback, Expected());
    EXPECT_EQ(fallback.parent_path(), dir.Path());
    // The replacement stays in the same temp folder and keeps the expected name, with a dash and a
    // further part added.
    EXPECT_TRUE(fallback.filename().string().starts_with(Expected().filename().string() + "-"));
    struct stat info {};
    ASSERT_EQ(lstat(fallback.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_TRUE(std::filesystem::is_empty(dir / "elsewhere"));
}

}  // namespace
}  // namespace ek
