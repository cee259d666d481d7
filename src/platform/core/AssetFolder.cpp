/*
 * Chooses the data folder by testing candidates in a fixed order for an "i18n" subfolder. Nothing
 * is cached, so each call looks at the disk again.
 */
#include "platform/core/AssetFolder.h"

#include <spdlog/spdlog.h>

#include <system_error>

namespace ek {
namespace {

bool HoldsGameData(const std::filesystem::path& dir) {
    std::error_code ec;
    // An empty path is refused first, since it would turn the test into a relative "i18n" in the
    // current directory. The error_code overload makes an unreadable folder count as false instead
    // of throwing.
    return !dir.empty() && std::filesystem::is_directory(dir / "i18n", ec);
}

// Compares folders by what they are on disk, so "build/." and a symbolic link count as the same.
bool SameFolder(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code ec;
    return !a.empty() && !b.empty() && std::filesystem::equivalent(a, b, ec);
}

}  // namespace

std::filesystem::path FindAssetFolder(const AssetSearch& search) {
    if (search.overrideDir != nullptr && search.overrideDir[0] != '\0') {
        if (HoldsGameData(search.overrideDir)) return search.overrideDir;
        spdlog::error("EVENKEEL_ASSET_DIR={} holds no game data (no i18n folder); it is ignored",
                      search.overrideDir);
    }
    const std::filesystem::path installed =
        (search.executableFolder / search.installedFromBinary).lexically_normal();
    if (HoldsGameData(installed)) return installed;
    // Keeps an installed copy from picking up the source tree on a machine that also has it.
    if (SameFolder(search.executableFolder, search.buildFolder) &&
        HoldsGameData(search.buildTreeAssets)) {
        return search.buildTreeAssets;
    }
    spdlog::error("The game's data files were not found in {}; texts will be empty",
                  installed.string());
    return installed;
}

std::filesystem::path ExecutableFolder() {
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        spdlog::error("Could not find the running program's folder: {}", ec.message());
        return {};
    }
    return program.parent_path();
}

}  // namespace ek
