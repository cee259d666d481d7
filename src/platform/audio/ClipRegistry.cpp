/*
 * Checks clip files without throwing; a folder or an unreadable path counts as missing.
 */
#include "platform/audio/ClipRegistry.h"

#include <spdlog/spdlog.h>

namespace ek {

bool ClipFileExists(const std::filesystem::path& file) {
    std::error_code error;
    if (std::filesystem::is_regular_file(file, error)) return true;
    spdlog::error("audio: clip '{}' not found", file.string());
    return false;
}

}  // namespace ek
