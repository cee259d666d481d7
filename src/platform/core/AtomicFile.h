#pragma once
// Whole-file reads and crash-safe writes for saves and settings.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace ek {

// Replaces `target` with `data` so that after a crash or power loss the file holds either the old
// or the new content, never a mix: the data goes to a temporary file in the same folder, is
// flushed to disk, renamed over the target, and the folder entry is flushed too. On failure the
// target is untouched, no temporary file is left behind, false is returned and `error` (when
// given) says why.
bool WriteFileAtomically(const std::filesystem::path& target, std::span<const std::byte> data,
                         std::string* error = nullptr);
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view data,
                         std::string* error = nullptr);

// Deletes the temporary files WriteFileAtomically leaves when the process is killed mid-write
// ("<name>.tmp-XXXXXX" directly in `folder`, regular files only) last changed before `before`,
// the start of this run, so that a write of this run in progress is never touched. Returns how
// many were removed.
int RemoveStaleTempFiles(const std::filesystem::path& folder,
                         std::filesystem::file_time_type before);

// The whole content of a regular file; nothing when it is missing, not a regular file or
// unreadable.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

// Renames a file that could not be used to "<name>.<reason>-<YYYYMMDD-HHMMSS>" beside it (adding
// "-2", "-3", ... when that name is taken), so that it is kept for inspection and never
// overwritten. Returns the new path, or an empty path (with an error in the log) when it could not
// be moved.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::string_view reason);

}  // namespace ek
