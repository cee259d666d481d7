#pragma once
// Records stored in save files: encoded with cereal's portable binary archive (fixed
// little-endian layout on every machine) and wrapped in the save envelope. A record type
// lists its fields, in order, in a `serialize(Archive&)` member.
#include <cereal/archives/portable_binary.hpp>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "persistence/SaveEnvelope.h"

namespace keel {

template <class Record>
std::string EncodeRecord(const Record& record) {
    std::ostringstream stream(std::ios::binary);
    {
        cereal::PortableBinaryOutputArchive archive(stream);
        archive(record);
    }
    return std::move(stream).str();
}

// Decodes a whole payload into `record`; throws when it is not exactly one such record.
template <class Record>
void DecodeRecord(std::string_view payload, Record& record) {
    std::istringstream stream(std::string(payload), std::ios::binary);
    {
        cereal::PortableBinaryInputArchive archive(stream);
        archive(record);
    }
    if (stream.peek() != std::char_traits<char>::eof()) {
        throw std::runtime_error("unexpected bytes after the record");
    }
}

template <class Record>
bool WriteRecordFile(const std::filesystem::path& file, SaveKind kind, uint16_t version,
                     const Record& record) {
    return SaveEnvelope::Write(file, kind, version, EncodeRecord(record));
}

// Reads `record` from the file (or its backup). `record` is changed only when the status is kOk;
// otherwise the caller keeps or makes its defaults. Each decoding starts from a copy of `record`.
template <class Record>
SaveReadResult::Status ReadRecordFile(const std::filesystem::path& file, SaveKind kind,
                                      uint16_t newestVersion, Record& record) {
    Record decoded = record;
    const SaveReadResult result =
        SaveEnvelope::Read(file, kind, newestVersion, [&](std::string_view payload, uint16_t) {
            decoded = record;
            DecodeRecord(payload, decoded);
            return true;
        });
    if (result.Ok()) record = std::move(decoded);
    return result.status;
}

}  // namespace keel
