/*
 * Checks the file helpers on real folders: writing atomically, reading whole files, moving a
 * damaged file aside and clearing out old temporary files. Many tests compare the folder's listing
 * as well as the contents, because a write goes through a temporary file that must be gone
 * afterwards, whether it succeeded or failed.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <regex>
#include <set>

#include "TempDir.h"
#include "platform/core/AtomicFile.h"

namespace ek {
namespace {

// Builds the time part of a name as MoveAside writes it: local time, eight digits, a dash and six
// digits.
std::string TimestampIn(int secondsFromNow) {
    const std::time_t when = std::time(nullptr) + secondsFromNow;
    std::tm local{};
    localtime_r(&when, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

TEST(WriteFileAtomically, CreatesAndReplacesWithoutLeavingTemporaryFiles) {
    test::TempDir dir;
    const auto file = dir / "save.dat";
    // The first text is longer than the second, so a write over the old file without truncating it
    // would leave a tail behind.
    ASSERT_TRUE(WriteFileAtomically(file, std::string_view("first version, rather long")));
    ASSERT_TRUE(WriteFileAtomically(file, std::string_view("second")));
    EXPECT_EQ(ReadWholeFile(file), "second");
    EXPECT_EQ(dir.Names(), std::set<std::string>{"save.dat"});
}

TEST(WriteFileAtomically, BinaryDataRoundTrips) {
    test::TempDir dir;
    const std::byte data[] = {std::byte{0}, std::byte{0xFF}, std::byte{'\n'}, std::byte{0}};
    ASSERT_TRUE(WriteFileAtomically(dir / "bin", std::span<const std::byte>(data)));
    // The explicit length is needed: without it the string would end at the first zero byte and be
    // empty.
    EXPECT_EQ(ReadWholeFile(dir / "bin"), std::string("\0\xFF\n\0", 4));
}

TEST(WriteFileAtomically, FailureLeavesTheTargetAndFolderAlone) {
    test::TempDir dir;
    std::filesystem::create_directory(dir / "occupied");
    dir.Write("occupied/keep", "kept");
    std::string error;

    EXPECT_FALSE(WriteFileAtomically(dir / "missing/save.dat", std::string_view("x"), &error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
    // Cleared so that the check below can only be met by a message from the second failure.
    error.clear();
    // A file cannot be renamed over a folder, so this fails even though the parent folder is there
    // and writable. The listing below shows that no temporary file stays behind.
    EXPECT_FALSE(WriteFileAtomically(dir / "occupied", std::string_view("x"), &error));
    EXPECT_FALSE(error.empty());

    EXPECT_EQ(dir.Names(), std::set<std::string>{"occupied"});
    EXPECT_EQ(ReadWholeFile(dir / "occupied/keep"), "kept");
}

TEST(ReadWholeFile, AnswersNothingForWhatIsNotAReadableFile) {
    test::TempDir dir;
    EXPECT_EQ(ReadWholeFile(dir / "missing"), std::nullopt);
    EXPECT_EQ(ReadWholeFile(dir.Path()), std::nullopt);
    // An empty file is still a readable one, so the answer is an empty string and not nullopt.
    EXPECT_EQ(ReadWholeFile(dir.Write("empty", "")), "");
}

TEST(MoveAside, RenamesBesideTheFileWithReasonAndTime) {
    test::TempDir dir;
    const auto file = dir.Write("settings.json", "{broken");
    const std::filesystem::path aside = MoveAside(file, "corrupt");

    EXPECT_EQ(aside.parent_path(), dir.Path());
    EXPECT_TRUE(std::regex_match(aside.filename().string(),
                                 std::regex(R"(settings\.json\.corrupt-\d{8}-\d{6})")))
        << aside;
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(ReadWholeFile(aside), "{broken");
}

TEST(MoveAside, NeverOverwritesAnEarlierCopy) {
    test::TempDir dir;
    // Occupy the names of this second and the next, in case the clock ticks meanwhile.
    const std::string now = "settings.json.corrupt-" + TimestampIn(0);
    const std::string next = "settings.json.corrupt-" + TimestampIn(1);
    dir.Write(now, "older 1");
    dir.Write(next, "older 2");

    const auto aside = MoveAside(dir.Write("settings.json", "newest"), "corrupt");
    ASSERT_FALSE(aside.empty());
    // Both plain names are taken, so the copy gets "-2" whichever of the two seconds the clock
    // shows at the move.
    EXPECT_TRUE(aside.filename() == now + "-2" || aside.filename() == next + "-2") << aside;
    EXPECT_EQ(ReadWholeFile(aside), "newest");
    EXPECT_EQ(ReadWholeFile(dir / now), "older 1");
    EXPECT_EQ(ReadWholeFile(dir / next), "older 2");
}

TEST(MoveAside, MissingFileGivesAnEmptyPath) {
    test::TempDir dir;
    EXPECT_TRUE(MoveAside(dir / "missing", "corrupt").empty());
    EXPECT_TRUE(dir.Names().empty());
}

}  // namespace
}  // namespace ek

namespace ek {
namespace {

// Interrupted saves of earlier runs leave "<name>.tmp-XXXXXX" behind; only those go.
TEST(RemoveStaleTempFiles, RemovesOnlyOldTemporaryFilesOfTheAtomicWriter) {
    const test::TempDir dir;
    // Only the first two are to go. "save.dat" has no temporary ending, "short" has five
    // characters and "abcdefg" seven where six are needed, and "fresh1" fits but gets a later time
    // below.
    for (const char* name : {"save.dat.tmp-a1B2c3", "settings.json.tmp-XXXXXX", "save.dat",
                             "save.dat.tmp-short", "notes.tmp-abcdefg", "save.dat.tmp-fresh1"}) {
        dir.Write(name, "x");
    }
    std::filesystem::create_directory(dir / "folder.tmp-abcdef");
    // The folder and the link have fitting names but are not regular files. The link is not aged
    // below, because last_write_time follows links; its target is old, so a check that followed
    // the link would wrongly take it for a stale file.
    std::filesystem::create_symlink(dir / "save.dat", dir / "link.tmp-abcdef");
    const auto start = std::filesystem::file_time_type::clock::now();
    // A full hour on either side of the cutoff keeps the result independent of how finely the file
    // system stores times.
    const auto old = start - std::chrono::hours(1);
    for (const char* name : {"save.dat.tmp-a1B2c3", "settings.json.tmp-XXXXXX", "save.dat",
                             "save.dat.tmp-short", "notes.tmp-abcdefg", "folder.tmp-abcdef"}) {
        std::filesystem::last_write_time(dir / name, old);
    }
    std::filesystem::last_write_time(dir / "save.dat.tmp-fresh1", start + std::chrono::hours(1));

    EXPECT_EQ(RemoveStaleTempFiles(dir.Path(), start), 2);
    EXPECT_EQ(dir.Names(), (std::set<std::string>{"save.dat", "save.dat.tmp-short",
                                                  "notes.tmp-abcdefg", "save.dat.tmp-fresh1",
                                                  "folder.tmp-abcdef", "link.tmp-abcdef"}));
    // A missing folder counts as nothing to remove, not as an error.
    EXPECT_EQ(RemoveStaleTempFiles(dir / "missing", start), 0);
}

}  // namespace
}  // namespace ek
