#pragma once
// A line-per-record log file in a folder the game owns (the analytics events): appended without
// following symbolic links, and rotated like the game's own log once it reaches its cap.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace ek {

struct CappedLogLimits {
    std::size_t maxBytes = 4 * 1024 * 1024;  // the current file rotates before it grows past this
    std::size_t keptFiles = 2;               // "<name>.1" ... "<name>.<keptFiles>"
};

// Appends `line` and a newline to `file`. A symbolic link, or anything that is not a regular
// file, in the file's place is refused, never written through. When the line would take the file
// past the cap, the file becomes "<name>.1" (the older ones move up one, the oldest goes) and a
// fresh file is started. False when nothing was written; `error` (when given) says why.
bool AppendCappedLine(const std::filesystem::path& file, std::string_view line,
                      const CappedLogLimits& limits = {}, std::string* error = nullptr);

}  // namespace ek
