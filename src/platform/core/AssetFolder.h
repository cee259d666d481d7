#pragma once
// Finds the folder of the game's data files (translations, icons) at run time, so that the same
// program runs from the build folder, from an installed prefix, and from a moved prefix.
#include <filesystem>

namespace ek {

struct AssetSearch {
    const char* overrideDir = nullptr;          // EVENKEEL_ASSET_DIR; wins when it holds data
    std::filesystem::path executableFolder;     // where the running program lives
    std::filesystem::path installedFromBinary;  // e.g. "../share/evenkeel", relative to the above
    std::filesystem::path buildFolder;          // the build folder the program was made in
    std::filesystem::path buildTreeAssets;      // the source tree's assets, for builds only
};

// The first of: the override, the installed folder beside the program, and (only for a program
// that still sits in its build folder) the source tree's assets, that holds an "i18n" folder.
// A bad override is logged and skipped; when nothing is found, an error is logged and the
// installed folder comes back (texts then stay empty).
std::filesystem::path FindAssetFolder(const AssetSearch& search);

// The folder of the running program (from /proc/self/exe); empty, with a log line, when unknown.
std::filesystem::path ExecutableFolder();

}  // namespace ek
