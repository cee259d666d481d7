/*
 * Chooses the audio folder by looking for its subfolders on disk.
 */
#include "platform/audio/AudioFolder.h"

namespace ek {

namespace {

// One subfolder is enough. The error code overloads make an unreadable path count as absent
// instead of throwing.
bool HoldsAudio(const std::filesystem::path& folder) {
    std::error_code error;
    return std::filesystem::is_directory(folder / "Music", error) ||
           std::filesystem::is_directory(folder / "Sounds", error);
}

}  // namespace

std::filesystem::path FindAudioFolder(const std::filesystem::path& assetDir) {
    if (HoldsAudio(assetDir)) return assetDir;
    const std::filesystem::path built = EVENKEEL_BUILD_AUDIO_DIR;
    return HoldsAudio(built) ? built : assetDir;
}

}  // namespace ek
