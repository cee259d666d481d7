/*
 * Wraps a payload in a 16-byte header with a checksum, and on reading hands back only a payload
 * whose header, length and checksum agree. A read goes through CheckFile, CheckEnvelope and the
 * caller's decoder, which sort the file into one of the FileCheck outcomes; Read then chooses
 * between the file, its backup and a result without payload. Write first has KeepPreviousAsBackup
 * inspect the old file and copy a good one to the backup, and only then replaces it. One
 * process-wide read-only flag turns off writing, deleting and moving aside, so it has to be set
 * before the first access it should cover.
 */
#include "persistence/SaveEnvelope.h"

#include <spdlog/spdlog.h>

#include <array>
#include <exception>
#include <optional>
#include <system_error>

#include "platform/core/AtomicFile.h"

namespace keel {
namespace {

constexpr std::string_view kMagic = "EKSV";
constexpr std::size_t kVersionOffset = 4;
constexpr std::size_t kKindOffset = 6;
constexpr std::size_t kLengthOffset = 8;
constexpr std::size_t kCrcOffset = 12;

constexpr std::array<uint32_t, 256> MakeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        // Each round shifts out one bit and folds the polynomial in when that bit was 1. For n =
        // 128 seven shifts bring the bit down to 1 and the eighth yields 0xEDB88320, which is
        // table[128].
        for (int bit = 0; bit < 8; ++bit) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}
constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();

// Appends the lowest `bytes` bytes, least significant first: 0x0102 in two bytes becomes 02 01.
// Higher bytes of the value are dropped.
void PutLittleEndian(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
}

uint32_t GetLittleEndian(std::string_view in, std::size_t offset, int bytes) {
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) {
        // Without the step through unsigned char, a byte such as 0x80 could be sign-extended and
        // set all the higher bits. The offset is not checked here; the caller must know that the
        // bytes exist.
        value |= static_cast<uint32_t>(static_cast<unsigned char>(in[offset + i])) << (8 * i);
    }
    return value;
}

std::string_view KindName(SaveKind kind) {
    switch (kind) {
        case SaveKind::kProgress:
            return "progress";
        case SaveKind::kLevelSnapshot:
            return "level snapshot";
        case SaveKind::kQuestProgress:
            return "quest progress";
        case SaveKind::kGameService:
            return "game service";
    }
    // Reached for kinds taken from a file, where the 16-bit number may match no enumerator.
    return "unknown";
}

// What one file on disk turned out to be.
struct FileCheck {
    enum class Outcome { kGood, kMissing, kEmpty, kDamaged, kUnsupported };
    Outcome outcome = Outcome::kMissing;
    std::string problem;  // why it cannot be used, for the log
    uint16_t version = 0;
    std::string payload;
};

FileCheck Bad(FileCheck::Outcome outcome, std::string problem) {
    FileCheck check;
    check.outcome = outcome;
    check.problem = std::move(problem);
    return check;
}

FileCheck Damaged(std::string problem) {
    return Bad(FileCheck::Outcome::kDamaged, std::move(problem));
}

FileCheck CheckEnvelope(std::string_view bytes, SaveKind kind, uint16_t newestVersion) {
    // Has to come first: the checks below read at fixed offsets inside the header, and the
    // subtraction for `stored` would wrap around on a shorter file.
    if (bytes.size() < SaveEnvelope::kHeaderSize) return Damaged("is truncated (no full header)");
    if (bytes.substr(0, kMagic.size()) != kMagic) return Damaged("is not a save file (bad magic)");
    // The kind is compared before the version because `newestVersion` only has meaning for the
    // expected kind of record.
    const auto foundKind = static_cast<SaveKind>(GetLittleEndian(bytes, kKindOffset, 2));
    if (foundKind != kind) {
        return Damaged(fmt::format("holds a {} record where a {} record belongs",
                                   KindName(foundKind), KindName(kind)));
    }
    const auto version = static_cast<uint16_t>(GetLittleEndian(bytes, kVersionOffset, 2));
    if (version == 0) return Damaged("has the invalid format version 0");
    // Kept apart from damage, so that SetAside can give a newer game's file its own suffix.
    if (version > newestVersion) {
        return Bad(FileCheck::Outcome::kUnsupported,
                   fmt::format("has format version {}, newer than this game's {}", version,
                               newestVersion));
    }
    const std::size_t length = GetLittleEndian(bytes, kLengthOffset, 4);
    // The stored length must match the file exactly. With a header length of 120, a file of 116
    // bytes holds 100 payload bytes and is reported as truncated (100 of 120); one of 140 bytes
    // has 4 too many.
    const std::size_t stored = bytes.size() - SaveEnvelope::kHeaderSize;
    if (stored < length) {
        return Damaged(fmt::format("is truncated ({} of {} payload bytes)", stored, length));
    }
    if (stored > length) return Damaged(fmt::format("has {} bytes too many", stored - length));
    const std::string_view payload = bytes.substr(SaveEnvelope::kHeaderSize);
    if (Crc32(payload) != GetLittleEndian(bytes, kCrcOffset, 4)) {
        return Damaged("fails its checksum");
    }
    FileCheck good;
    good.outcome = FileCheck::Outcome::kGood;
    good.version = version;
    // Copied, because the view points into the buffer that CheckFile releases when it returns.
    good.payload = std::string(payload);
    return good;
}

// Returns the problem when `decode` rejects the payload.
std::optional<std::string> DecodeProblem(const FileCheck& check,
                                         const SaveEnvelope::Decoder& decode) {
    // A decoder may refuse by returning false or by throwing a std::exception; both end as a
    // problem text, so the caller treats them alike as damage.
    try {
        if (decode(check.payload, check.version)) return std::nullopt;
        return "could not be decoded";
    } catch (const std::exception& e) {
        return fmt::format("could not be decoded ({})", e.what());
    }
}

// Reads and checks one file without moving anything.
FileCheck CheckFile(const std::filesystem::path& file, SaveKind kind, uint16_t newestVersion,
                    const SaveEnvelope::Decoder& decode) {
    std::error_code ec;
    // The link itself is looked at, not its target, so a dangling link counts as present and not
    // as a missing save. The empty braces give the default outcome, kMissing.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return {};
    const auto size = std::filesystem::file_size(file, ec);
    if (!ec && size == 0) return Bad(FileCheck::Outcome::kEmpty, "is empty");
    // Tested before reading, so that an oversized file is never loaded into memory. The limit is
    // 67,108,864 + 16 = 67,108,880 bytes.
    if (!ec && size > SaveEnvelope::kHeaderSize + SaveEnvelope::kMaxPayloadSize) {
        return Damaged(fmt::format("is too large for a save file ({} bytes)", size));
    }
    const std::optional<std::string> bytes = ek::ReadWholeFile(file);
    if (!bytes) return Damaged("cannot be read (or is not a regular file)");
    // Asked again because file_size may have failed, or the file may have changed since.
    if (bytes->empty()) return Bad(FileCheck::Outcome::kEmpty, "is empty");
    FileCheck check = CheckEnvelope(*bytes, kind, newestVersion);
    // An empty decoder skips this step: the checks made while writing judge the envelope alone,
    // while Read passes on the decoder it was given.
    if (check.outcome == FileCheck::Outcome::kGood && decode) {
        if (auto problem = DecodeProblem(check, decode)) return Damaged(std::move(*problem));
    }
    return check;
}

// Shared by the save files of all kinds; starts out as writable.
bool g_readOnly = false;

// Moves a file that cannot be used out of the way, keeping it for inspection. False when it
// could not be moved (it is then left where it is, untouched).
bool SetAside(const std::filesystem::path& file, const FileCheck& check) {
    if (g_readOnly) {
        spdlog::error("The save file {} {}; it is left as it is (the data folder is read-only)",
                      file.string(), check.problem);
        return false;
    }
    const bool newer = check.outcome == FileCheck::Outcome::kUnsupported;
    const std::filesystem::path aside = ek::MoveAside(file, newer ? "unsupported" : "damaged");
    spdlog::error("The save file {} {}; {}", file.string(), check.problem,
                  aside.empty() ? "it could not be moved aside and is left as it is"
                                : "it was kept as " + aside.string());
    return !aside.empty();
}

// Takes the payload out of `check`, which must not be used for its content afterwards.
SaveReadResult Loaded(FileCheck&& check, bool fromBackup) {
    SaveReadResult result;
    result.status = SaveReadResult::Status::kOk;
    result.payload = std::move(check.payload);
    result.version = check.version;
    result.fromBackup = fromBackup;
    return result;
}

// Puts the good backup back in the place of the file that was moved aside, so that the next
// start finds it even if nothing is saved before then.
void RestoreFromBackup(const std::filesystem::path& file, SaveKind kind, const FileCheck& backup) {
    if (g_readOnly) return;
    std::string error;
    // Encoded with the backup's own version, since the payload is still in that format; labelling
    // it with the newest version would make the next read decode it wrongly. A failure is only
    // logged, as the loaded record is already in memory.
    if (!ek::WriteFileAtomically(file, SaveEnvelope::Encode(kind, backup.version, backup.payload),
                                 &error)) {
        spdlog::warn("Could not restore {} from its backup: {}", file.string(), error);
    }
}

// A backup that is damaged, or not a file at all (a folder in its place), is kept aside like
// any damaged save, so that the good copy about to be made can take its place.
void SetAsideUnusableBackup(const std::filesystem::path& backup, SaveKind kind, uint16_t version) {
    const FileCheck check = CheckFile(backup, kind, version, {});
    if (check.outcome == FileCheck::Outcome::kDamaged ||
        check.outcome == FileCheck::Outcome::kUnsupported) {
        SetAside(backup, check);
    }
}

// Keeps the file about to be replaced as the backup when it is good. False when a bad file
// stands in the way and could not be moved aside, so that it is not overwritten.
bool KeepPreviousAsBackup(const std::filesystem::path& file, SaveKind kind, uint16_t version) {
    FileCheck current = CheckFile(file, kind, version, {});
    switch (current.outcome) {
        case FileCheck::Outcome::kMissing:
        case FileCheck::Outcome::kEmpty:
            // Nothing to keep, and the existing backup stays untouched: an empty file must not
            // push out the last good copy.
            return true;
        case FileCheck::Outcome::kDamaged:
        case FileCheck::Outcome::kUnsupported:
            return SetAside(file, current);
        case FileCheck::Outcome::kGood:
            break;
    }
    const std::filesystem::path backup = SaveEnvelope::BackupOf(file);
    SetAsideUnusableBackup(backup, kind, version);
    std::string error;
    // Copied rather than renamed, so that there is never a moment without the save file.
    if (!ek::WriteFileAtomically(
            backup, SaveEnvelope::Encode(kind, current.version, current.payload), &error)) {
        // A failed backup does not stop the save; the new record is still written.
        spdlog::warn("Could not keep the backup {}: {}", backup.string(), error);
    }
    return true;
}

}  // namespace

uint32_t Crc32(std::string_view bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        // One lookup does the work of eight single-bit rounds. With no bytes the loop is skipped
        // and the two inversions cancel out, giving 0; the text "123456789" gives 0xCBF43926.
        crc = kCrcTable[(crc ^ static_cast<unsigned char>(byte)) & 0xFFu] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFu;
}

std::filesystem::path SaveEnvelope::BackupOf(const std::filesystem::path& file) {
    // The suffix is added to the full name and does not replace the extension: "a.dat" becomes
    // "a.dat.bak".
    return std::filesystem::path(file.string() + ".bak");
}

std::string SaveEnvelope::Encode(SaveKind kind, uint16_t version, std::string_view payload) {
    std::string bytes(kMagic);
    bytes.reserve(kHeaderSize + payload.size());
    // The order and widths of these four fields must match the offset constants above: 4 + 2 + 2 +
    // 4 + 4 = 16 bytes. The payload size is narrowed to 32 bits here without a check; Write keeps
    // it within kMaxPayloadSize beforehand.
    PutLittleEndian(bytes, version, 2);
    PutLittleEndian(bytes, static_cast<uint16_t>(kind), 2);
    PutLittleEndian(bytes, static_cast<uint32_t>(payload.size()), 4);
    PutLittleEndian(bytes, Crc32(payload), 4);
    bytes.append(payload);
    return bytes;
}

void SaveEnvelope::SetReadOnly(bool readOnly) {
    g_readOnly = readOnly;
}

bool SaveEnvelope::ReadOnly() {
    return g_readOnly;
}

bool SaveEnvelope::Write(const std::filesystem::path& file, SaveKind kind, uint16_t version,
                         std::string_view payload) {
    if (g_readOnly) {
        spdlog::debug("Not saving {}: the data folder is read-only in this run", file.string());
        return false;
    }
    if (payload.size() > kMaxPayloadSize) {
        spdlog::error("Could not save {}: the {} record is too large ({} bytes)", file.string(),
                      KindName(kind), payload.size());
        return false;
    }
    std::error_code ec;
    // The error is not examined here: if the folder is still absent, the atomic write below fails
    // and logs it.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // Must run while the old file is still in place. `version` also serves as the newest version
    // accepted from that old file, so one with a higher version is moved aside instead of becoming
    // the backup.
    if (!KeepPreviousAsBackup(file, kind, version)) {
        spdlog::error("Could not save {}: a damaged file is in the way", file.string());
        return false;
    }
    std::string error;
    if (!ek::WriteFileAtomically(file, Encode(kind, version, payload), &error)) {
        spdlog::error("Could not save {}: {}", file.string(), error);
        return false;
    }
    return true;
}

SaveReadResult SaveEnvelope::Read(const std::filesystem::path& file, SaveKind kind,
                                  uint16_t newestVersion, const Decoder& decode) {
    FileCheck main = CheckFile(file, kind, newestVersion, decode);
    if (main.outcome == FileCheck::Outcome::kGood) return Loaded(std::move(main), false);
    // No file is not damage: a removed save has no backup that should come back.
    if (main.outcome == FileCheck::Outcome::kMissing) return {};
    // An empty file holds nothing worth keeping, but its backup may hold the progress.
    if (main.outcome == FileCheck::Outcome::kEmpty) {
        spdlog::error("The save file {} is empty; its backup is tried", file.string());
    } else {
        SetAside(file, main);
    }

    const std::filesystem::path backupFile = BackupOf(file);
    // The backup has to pass the same checks, decoder included, before it is used.
    FileCheck backup = CheckFile(backupFile, kind, newestVersion, decode);
    if (backup.outcome == FileCheck::Outcome::kGood) {
        spdlog::warn("Using the backup {} in place of {}", backupFile.string(), file.string());
        // Has to precede the return, which moves the payload out of `backup`.
        RestoreFromBackup(file, kind, backup);
        return Loaded(std::move(backup), true);
    }
    if (backup.outcome == FileCheck::Outcome::kMissing ||
        backup.outcome == FileCheck::Outcome::kEmpty) {
        spdlog::error("There is no backup of {}: no {} record could be read", file.string(),
                      KindName(kind));
        // An empty file without a backup is a new player's start, as no file is.
        if (main.outcome == FileCheck::Outcome::kEmpty) return {};
    } else {
        SetAside(backupFile, backup);
    }
    // Reached when the file was unusable and no backup could replace it, and also when the file
    // was empty but its backup was bad: there, progress did exist, so it is not reported as a
    // fresh start.
    SaveReadResult result;
    result.status = SaveReadResult::Status::kDamaged;
    return result;
}

bool SaveEnvelope::Remove(const std::filesystem::path& file) {
    if (g_readOnly) return false;
    bool removedAll = true;
    // Both paths are tried even if the first fails, since a backup left behind could be picked up
    // by a later read.
    for (const auto& path : {file, BackupOf(file)}) {
        std::error_code ec;
        // A path that does not exist sets no error, so it counts as removed.
        std::filesystem::remove(path, ec);
        if (ec) {
            spdlog::error("Could not delete {}: {}", path.string(), ec.message());
            removedAll = false;
        }
    }
    return removedAll;
}

bool SaveEnvelope::Exists(const std::filesystem::path& file) {
    std::error_code ec;
    // A missing file sets the error code, so absence and failure to get a size both give false.
    const auto size = std::filesystem::file_size(file, ec);
    return !ec && size > 0;
}

}  // namespace keel
