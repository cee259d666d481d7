/*
 * Exercises the byte layout of a save and the recovery from bad files, using real files in a
 * temporary folder. Writing over a good save turns that save into the backup; reading checks the
 * header, the checksum and an optional decoder, and falls back to the backup when the file is
 * empty or bad. Damaged files are kept under another name instead of being deleted. The tests
 * therefore judge each step by three things: the returned status, the names and bytes left in the
 * folder, and the errors logged.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <stdexcept>

#include "persistence/PersistenceTestKit.h"
#include "persistence/SaveEnvelope.h"
#include "platform/core/TempDir.h"

namespace keel {
namespace {

using persistence_test::FilesStartingWith;
using persistence_test::LogCapture;
using Status = SaveReadResult::Status;

// Leaves room on both sides for the version cases: 1 is an older version that still reads, 3 is
// too new, and 0 is rejected as damage.
constexpr uint16_t kVersion = 2;

class SaveEnvelopeTest : public ::testing::Test {
  protected:
    // Without an argument the decoder is an empty std::function, so a payload is judged by its
    // envelope alone.
    SaveReadResult Read(const SaveEnvelope::Decoder& decode = {}) const {
        return SaveEnvelope::Read(file, SaveKind::kProgress, kVersion, decode);
    }
    bool Write(std::string_view payload) const {
        return SaveEnvelope::Write(file, SaveKind::kProgress, kVersion, payload);
    }
    // The complete file image for a payload. Tests compare it with what is on disk, or write it
    // directly to set up a file without the backup step that Write performs.
    std::string Bytes(std::string_view payload, uint16_t version = kVersion,
                      SaveKind kind = SaveKind::kProgress) const {
        return SaveEnvelope::Encode(kind, version, payload);
    }

    // Members are built in this order and file is derived from dir, so dir must stay first. The
    // log goes last and is destroyed first, which puts the previous logger back before the folder
    // goes away.
    ek::test::TempDir dir;
    std::filesystem::path file = dir / "save.dat";
    LogCapture log;
};

TEST(Crc32, MatchesTheStandardCheckValue) {
    EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(Crc32(""), 0u);
}

// The expected header is 16 bytes: magic, version, kind, payload length and checksum, with the
// numbers stored low byte first. Version 0x0102 has two different bytes, so a swapped byte order
// would show. The explicit string lengths keep the zero bytes, which would otherwise end the
// literals.
TEST_F(SaveEnvelopeTest, HeaderLayoutIsFixed) {
    const std::string bytes = Bytes("abc", 0x0102, SaveKind::kLevelSnapshot);
    const uint32_t crc = Crc32("abc");
    const std::string expected =
        std::string("EKSV") + std::string("\x02\x01", 2) + std::string("\x02\x00", 2) +
        std::string("\x03\x00\x00\x00", 4) +
        std::string{static_cast<char>(crc & 0xFF), static_cast<char>((crc >> 8) & 0xFF),
                    static_cast<char>((crc >> 16) & 0xFF), static_cast<char>(crc >> 24)} +
        "abc";
    EXPECT_EQ(bytes, expected);
}

TEST_F(SaveEnvelopeTest, RoundTripLeavesOnlyTheFileAndItsBackup) {
    // The length 16 counts 6 letters, the zero byte, 0xFF and the 8 characters of " payload".
    // Without it the string would stop at the zero byte and the test would miss payloads cut
    // there.
    const std::string payload("binary\0\xFF payload", 16);
    ASSERT_TRUE(Write("first"));
    ASSERT_TRUE(Write(payload));

    const SaveReadResult result = Read();
    EXPECT_EQ(result.status, Status::kOk);
    EXPECT_EQ(result.payload, payload);
    EXPECT_EQ(result.version, kVersion);
    EXPECT_FALSE(result.fromBackup);
    // An exact set of names also proves that no temporary file stays behind after two saves.
    EXPECT_EQ(dir.Names(), (std::set<std::string>{"save.dat", "save.dat.bak"}));
    EXPECT_TRUE(log.Errors().empty());
}

// The backup lags one save behind: none after the first write, and "two" once "three" is in place.
TEST_F(SaveEnvelopeTest, BackupKeepsThePreviousGoodCopy) {
    ASSERT_TRUE(Write("one"));
    EXPECT_FALSE(std::filesystem::exists(SaveEnvelope::BackupOf(file)));
    ASSERT_TRUE(Write("two"));
    ASSERT_TRUE(Write("three"));
    EXPECT_EQ(ek::test::ReadText(file), Bytes("three"));
    EXPECT_EQ(ek::test::ReadText(SaveEnvelope::BackupOf(file)), Bytes("two"));
}

TEST_F(SaveEnvelopeTest, DamagedFileIsNotRotatedIntoTheBackup) {
    ASSERT_TRUE(Write("one"));
    ASSERT_TRUE(Write("two"));  // backup: one
    dir.Write("save.dat", "garbage");
    // The file being replaced is garbage by now, so rotating it would destroy the last good copy,
    // "one". It is moved aside instead and the backup stays as it was.
    ASSERT_TRUE(Write("three"));

    EXPECT_EQ(ek::test::ReadText(SaveEnvelope::BackupOf(file)), Bytes("one"));
    const auto aside = FilesStartingWith(dir, "save.dat.damaged-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ek::test::ReadText(aside[0]), "garbage");
}

// An absent file is not repaired from the backup, unlike an empty or damaged one. The read reports
// kMissing, leaves the backup where it is and logs nothing.
TEST_F(SaveEnvelopeTest, MissingFileMeansDefaultsWithoutAnError) {
    dir.Write("save.dat.bak", Bytes("old"));
    EXPECT_EQ(Read().status, Status::kMissing);
    EXPECT_FALSE(SaveEnvelope::Exists(file));
    EXPECT_EQ(dir.Names(), (std::set<std::string>{"save.dat.bak"}));
    EXPECT_TRUE(log.Errors().empty());
}

// A save cut to nothing must not pass for a new player while its backup holds the progress:
// the next save would then replace that backup with the defaults.
TEST_F(SaveEnvelopeTest, AnEmptyFileUsesItsGoodBackupAndSaysSo) {
    dir.Write("save.dat", "");
    dir.Write("save.dat.bak", Bytes("old"));
    const SaveReadResult result = Read();
    EXPECT_EQ(result.status, Status::kOk);
    EXPECT_EQ(result.payload, "old");
    EXPECT_TRUE(result.fromBackup);
    // Recovery also puts the backup's bytes back into the main file, so a later read no longer
    // depends on the backup.
    EXPECT_EQ(ek::test::ReadText(file), Bytes("old"));
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("empty"), std::string::npos) << log.Errors()[0];
}

// The status equals that of an absent file, but here an error is logged. The empty file must not
// block the next save either.
TEST_F(SaveEnvelopeTest, AnEmptyFileWithoutABackupMeansDefaults) {
    dir.Write("save.dat", "");
    EXPECT_EQ(Read().status, Status::kMissing);
    EXPECT_FALSE(log.Errors().empty());
    ASSERT_TRUE(Write("new"));
    EXPECT_EQ(Read().payload, "new");
}

// A backup that is no good file (damaged, or a folder where the file belongs) is kept aside, and
// the good copy of the file about to be replaced becomes the backup.
TEST_F(SaveEnvelopeTest, AnUnusableBackupIsKeptAsideWhenTheNextBackupIsMade) {
    const std::function<void(const ek::test::TempDir&)> spoilers[] = {
        [](const ek::test::TempDir& folder) { folder.Write("save.dat.bak", "EKSV broken"); },
        [](const ek::test::TempDir& folder) {
            // The file inside makes the folder non-empty, so std::filesystem::remove would fail on
            // it; moving it aside also keeps its content.
            std::filesystem::create_directory(folder / "save.dat.bak");
            folder.Write("save.dat.bak/inside", "kept");
        },
    };
    for (const auto& spoil : spoilers) {
        ek::test::TempDir folder;
        const auto target = folder / "save.dat";
        // This capture replaces the fixture's logger until the round ends, so the error count
        // below covers this round alone.
        LogCapture capture;
        ASSERT_TRUE(SaveEnvelope::Write(target, SaveKind::kProgress, kVersion, "first"));
        spoil(folder);
        ASSERT_TRUE(SaveEnvelope::Write(target, SaveKind::kProgress, kVersion, "second"));
        EXPECT_EQ(ek::test::ReadText(folder / "save.dat.bak"), Bytes("first"));
        EXPECT_EQ(FilesStartingWith(folder, "save.dat.bak.damaged-").size(), 1u);
        ASSERT_EQ(capture.Errors().size(), 1u);
        EXPECT_NE(capture.Errors()[0].find("save.dat.bak"), std::string::npos);
    }
}

// One way to ruin a file: spoil turns the good bytes into the bad ones, asideAs is the word in the
// name the file is kept under, and logged is a fragment the error must contain.
struct Damage {
    const char* name;
    std::function<std::string(const std::string& good)> spoil;
    const char* asideAs;
    const char* logged;
};

const std::string kPayload = "the payload of a good save";

// Each row should fail for its own reason. The good file has 16 header bytes and 26 payload bytes,
// so dropping the last byte leaves 25 where the header promises 26, and cutting to 10 bytes does
// not even leave a whole header.
const Damage kDamages[] = {
    {"truncated", [](const std::string& good) { return good.substr(0, good.size() - 1); },
     "damaged", "truncated"},
    {"truncated header", [](const std::string& good) { return good.substr(0, 10); }, "damaged",
     "truncated"},
    {"trailing bytes", [](const std::string& good) { return good + "x"; }, "damaged", "too many"},
    {"flipped payload byte",
     [](const std::string& good) {
         std::string bad = good;
         // Payload byte 3 is the space after "the"; flipping bit 0x10 turns 0x20 into 0x30, the
         // digit 0. The length still fits, so the checksum has to catch it.
         bad[SaveEnvelope::kHeaderSize + 3] ^= 0x10;
         return bad;
     },
     "damaged", "checksum"},
    {"wrong magic", [](const std::string& good) { return "EKSX" + good.substr(4); }, "damaged",
     "magic"},
    {"wrong kind",
     [](const std::string&) {
         // Encoded afresh so that length and checksum are right and the kind is the sole mismatch.
         return SaveEnvelope::Encode(SaveKind::kLevelSnapshot, kVersion, kPayload);
     },
     "damaged", "level snapshot"},
    {"version 0",
     [](const std::string&) { return SaveEnvelope::Encode(SaveKind::kProgress, 0, kPayload); },
     "damaged", "version 0"},
    {"newer version",
     [](const std::string&) {
         // Version 3 is intact but too new, so it is kept under "unsupported" instead of
         // "damaged". Falling back to the backup works the same way.
         return SaveEnvelope::Encode(SaveKind::kProgress, kVersion + 1, kPayload);
     },
     "unsupported", "newer"},
};

TEST_F(SaveEnvelopeTest, DamagedFileIsKeptAsideAndTheGoodBackupUsed) {
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.name);
        ek::test::TempDir folder;
        const auto target = folder / "save.dat";
        const std::string bad = damage.spoil(Bytes(kPayload));
        folder.Write("save.dat", bad);
        // The backup carries the older version 1, which shows that the result reports the version
        // of the copy actually used, not the current one.
        folder.Write("save.dat.bak", Bytes("backup payload", 1));
        LogCapture capture;

        const SaveReadResult result = SaveEnvelope::Read(target, SaveKind::kProgress, kVersion);
        EXPECT_EQ(result.status, Status::kOk);
        EXPECT_EQ(result.payload, "backup payload");
        EXPECT_EQ(result.version, 1);
        EXPECT_TRUE(result.fromBackup);

        const auto aside = FilesStartingWith(folder, std::string("save.dat.") + damage.asideAs);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ek::test::ReadText(aside[0]), bad);
        // The backup takes the file's place, so that the next start finds it too.
        EXPECT_EQ(ek::test::ReadText(target), Bytes("backup payload", 1));
        const auto errors = capture.Errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(target.string()), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(damage.logged), std::string::npos) << errors[0];
    }
}

TEST_F(SaveEnvelopeTest, WithoutAGoodBackupTheResultIsDamaged) {
    dir.Write("save.dat", "EKSV broken");
    EXPECT_EQ(Read().status, Status::kDamaged);
    EXPECT_EQ(FilesStartingWith(dir, "save.dat.damaged-").size(), 1u);

    // The first read moved the bad file away, so this creates a new one. Two files must then be
    // found aside, which means the second did not overwrite the first.
    dir.Write("save.dat", "EKSV broken again");
    dir.Write("save.dat.bak", "EKSV broken backup");
    EXPECT_EQ(Read().status, Status::kDamaged);
    EXPECT_EQ(FilesStartingWith(dir, "save.dat.damaged-").size(), 2u);
    EXPECT_EQ(FilesStartingWith(dir, "save.dat.bak.damaged-").size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(file));
}

// Both envelopes are intact and Write does not decode, so the bad record reaches the main file and
// "good" becomes the backup. On reading, the decoder's exception counts as damage, its text ends
// up in the log, and the backup is tried next.
TEST_F(SaveEnvelopeTest, PayloadTheDecoderRejectsCountsAsDamage) {
    ASSERT_TRUE(Write("good"));
    ASSERT_TRUE(Write("undecodable"));
    const auto decode = [](std::string_view payload, uint16_t) {
        if (payload == "undecodable") throw std::runtime_error("no such record");
        return true;
    };
    const SaveReadResult result = Read(decode);
    EXPECT_EQ(result.status, Status::kOk);
    EXPECT_EQ(result.payload, "good");
    EXPECT_TRUE(result.fromBackup);
    const auto aside = FilesStartingWith(dir, "save.dat.damaged-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ek::test::ReadText(aside[0]), Bytes("undecodable"));
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("no such record"), std::string::npos);
}

TEST_F(SaveEnvelopeTest, RemoveDeletesFileAndBackupAndToleratesNothingThere) {
    ASSERT_TRUE(Write("one"));
    ASSERT_TRUE(Write("two"));
    EXPECT_TRUE(SaveEnvelope::Exists(file));
    EXPECT_TRUE(SaveEnvelope::Remove(file));
    EXPECT_TRUE(dir.Names().empty());
    EXPECT_FALSE(SaveEnvelope::Exists(file));
    // Removing again with neither file present still succeeds and logs no error, so callers need
    // not check Exists first.
    EXPECT_TRUE(SaveEnvelope::Remove(file));
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(SaveEnvelopeTest, WriteFailureIsReportedAndLeavesNothingBehind) {
    // A regular file stands where the path needs a folder, so the write fails whatever the user's
    // permissions are.
    dir.Write("occupied", "a file, not a folder");
    EXPECT_FALSE(
        SaveEnvelope::Write(dir / "occupied/save.dat", SaveKind::kProgress, kVersion, "x"));
    EXPECT_EQ(dir.Names(), std::set<std::string>{"occupied"});
    EXPECT_EQ(log.Errors().size(), 1u);
}

}  // namespace
}  // namespace keel
