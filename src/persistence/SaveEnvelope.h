#pragma once
// The one envelope around every save file of the game (progress, level snapshots, quest
// progress). Layout, all numbers little-endian:
//   offset  0  4 bytes  magic "EKSV"
//   offset  4  uint16   format version of the record inside (1 and up)
//   offset  6  uint16   record kind (SaveKind), so one kind of file is never read as another
//   offset  8  uint32   payload length in bytes
//   offset 12  uint32   CRC-32 (IEEE 802.3, as zlib and PNG) of the payload
//   offset 16  payload
// A file is written to a temporary file, flushed and renamed over the old one; the previous good
// copy is kept beside it as "<name>.bak". A file that cannot be used is moved aside, never
// overwritten or deleted, and the backup is tried.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace keel {

enum class SaveKind : uint16_t {
    kProgress = 1,       // the player progress record
    kLevelSnapshot = 2,  // a level left unfinished
    kQuestProgress = 3,  // the locomotive repairs
    kGameService = 4,    // achievements and leaderboards of the local game service
};

// Reading a save file: the payload, or why there is none.
struct SaveReadResult {
    enum class Status {
        kOk,       // `payload` holds the record
        kMissing,  // no file, or an empty one: start from the defaults
        kDamaged,  // neither the file nor its backup could be used (both kept aside, logged)
    };
    Status status = Status::kMissing;
    std::string payload;
    uint16_t version = 0;     // format version of the payload
    bool fromBackup = false;  // the file was damaged and its ".bak" was used instead

    bool Ok() const { return status == Status::kOk; }
};

class SaveEnvelope {
  public:
    static constexpr std::size_t kHeaderSize = 16;
    // Larger files are not read at all: no save of this game comes near it.
    static constexpr std::size_t kMaxPayloadSize = 64u << 20;

    // Checks and decodes a payload; returns false or throws when it cannot be decoded.
    using Decoder = std::function<bool(std::string_view payload, uint16_t version)>;

    // Replaces the file with an envelope around `payload`. The file it replaces, when it is a
    // good file of the same kind, becomes "<name>.bak" first; a bad one is moved aside. False
    // (with an error in the log) when the new file could not be written; the old one stays.
    static bool Write(const std::filesystem::path& file, SaveKind kind, uint16_t version,
                      std::string_view payload);

    // Reads the file, accepting format versions up to `newestVersion`. When `decode` is given,
    // a payload it rejects counts as damage like a bad checksum does. A damaged file is moved
    // aside as "<name>.damaged-<time>" (".unsupported-<time>" when it comes from a newer game)
    // and logged, and then "<name>.bak" is tried the same way.
    static SaveReadResult Read(const std::filesystem::path& file, SaveKind kind,
                               uint16_t newestVersion, const Decoder& decode = {});

    // Deletes the file and its backup; a file that is not there is not an error. False (logged)
    // when a file that exists could not be deleted.
    static bool Remove(const std::filesystem::path& file);

    // True when the file exists and is not empty (whether it is good is only known by reading).
    static bool Exists(const std::filesystem::path& file);

    static std::filesystem::path BackupOf(const std::filesystem::path& file);

    // A run on a data folder it may only read (the player is told once at the start): writes
    // and deletions are skipped, and files that cannot be used are read past, not moved aside.
    static void SetReadOnly(bool readOnly);
    static bool ReadOnly();

    // The bytes of a whole file: header and payload.
    static std::string Encode(SaveKind kind, uint16_t version, std::string_view payload);
};

// CRC-32 as used by zlib, PNG and Ethernet (reflected polynomial 0xEDB88320).
uint32_t Crc32(std::string_view bytes);

}  // namespace keel
