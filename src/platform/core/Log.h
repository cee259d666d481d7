#pragma once
// Logging for the whole game goes through spdlog's default logger. Messages passed without
// arguments are written verbatim, so fixed error texts such as
//     spdlog::error("Error in UpdateHeightMap() - (");
// keep their exact wording, braces included.
#include <spdlog/spdlog.h>

#include <filesystem>

namespace ek {

// Makes the default logger write to stderr (coloured on a terminal) and to `logFile`. The file of
// the previous run is kept beside it as "<stem>.1<ext>", and older ones up to "<stem>.3<ext>".
// An empty path logs to the console only. If the file cannot be opened, logging goes to the
// console only, a warning says why, and false is returned. Warnings and errors are flushed at
// once so that they survive a crash. `verbose` adds debug messages.
bool InitLogging(const std::filesystem::path& logFile, bool verbose);

}  // namespace ek
