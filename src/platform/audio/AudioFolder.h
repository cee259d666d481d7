#pragma once
#include <filesystem>

namespace ek {

// The folder holding the game's "Music" and "Sounds": the data folder `assetDir` when they were
// installed there, else the build folder's audio (made at build time), else `assetDir` (the
// game then plays silently and says so when a clip is missing).
std::filesystem::path FindAudioFolder(const std::filesystem::path& assetDir);

}  // namespace ek
