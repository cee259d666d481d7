#include "platform/core/GameFolders.h"

#include <spdlog/spdlog.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/core/AtomicFile.h"
#include "platform/core/DataFolder.h"

namespace ek {
namespace {

bool IsSet(const char* value) {
    return value != nullptr && value[0] != '\0';
}

void Report(const std::string& problem) {
    spdlog::error(problem);
    std::fprintf(stderr, "evenkeel: %s\n", problem.c_str());
}

// The data folder as chosen (read-only when it can only be read), or the private temporary one
// when it cannot be used at all.
std::filesystem::path UsableDataFolder(const std::filesystem::path& chosen, bool& readOnly) {
    const DataDirResult result = ResolveDataDir(chosen);  // logs why it is unusable
    readOnly = false;
    if (result.usable) return result.path;
    std::fprintf(stderr, "evenkeel: %s\n", result.error.c_str());
    if (result.readable) {
        // Its saves are the player's: better played without keeping progress than hidden.
        Report("The saves in " + result.path.string() +
               " are played, but progress cannot be kept in this run: nothing is written there");
        readOnly = true;
        return result.path;
    }
    std::filesystem::path fallback = FallbackDataDir();
    std::fprintf(stderr, "evenkeel: saving to %s instead for this run\n", fallback.c_str());
    return fallback;
}

// `chosen` when it can be used, else the data folder (logged).
std::filesystem::path UsableFolderOr(const std::filesystem::path& chosen, std::string_view kind,
                                     const std::filesystem::path& dataFolder) {
    if (chosen.empty() || chosen == dataFolder) return dataFolder;
    const DataDirResult result = PrepareFolder(chosen, kind);
    if (result.usable) return result.path;
    Report(result.error + "; the data folder " + dataFolder.string() + " is used instead");
    return dataFolder;
}

std::filesystem::path Absolute(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    return ec || path.empty() ? path : absolute;
}

}  // namespace

XdgEnvironment XdgEnvironment::FromProcess() {
    // Kept for the whole run: the environment does not change while the game runs.
    static const std::string home = HomeFolder();
    return {std::getenv("XDG_CONFIG_HOME"), std::getenv("XDG_DATA_HOME"),
            std::getenv("XDG_STATE_HOME"), std::getenv("XDG_CACHE_HOME"),
            home.empty() ? nullptr : home.c_str()};
}

std::filesystem::path ChooseXdgFolder(const char* xdgValue, const char* home,
                                      const std::filesystem::path& homeDefault) {
    constexpr const char* kFolderName = "evenkeel";
    // Relative values of XDG variables are invalid and must be ignored.
    if (IsSet(xdgValue) && std::filesystem::path(xdgValue).is_absolute()) {
        return std::filesystem::path(xdgValue) / kFolderName;
    }
    if (IsSet(home)) return std::filesystem::path(home) / homeDefault / kFolderName;
    return {};
}

GameFolders ChooseGameFolders(const std::optional<std::filesystem::path>& oneFolder,
                              const XdgEnvironment& env) {
    if (oneFolder && !oneFolder->empty()) return {*oneFolder, *oneFolder, *oneFolder, *oneFolder};
    return {ChooseXdgFolder(env.configHome, env.home, ".config"),
            ChooseXdgFolder(env.dataHome, env.home, ".local/share"),
            ChooseXdgFolder(env.stateHome, env.home, ".local/state"),
            ChooseXdgFolder(env.cacheHome, env.home, ".cache")};
}

GameFolders ResolveGameFolders(const std::optional<std::filesystem::path>& oneFolder) {
    const GameFolders chosen = ChooseGameFolders(oneFolder, XdgEnvironment::FromProcess());
    GameFolders folders;
    folders.data = UsableDataFolder(chosen.data, folders.dataReadOnly);
    folders.config = UsableFolderOr(Absolute(chosen.config), "config", folders.data);
    folders.state = UsableFolderOr(Absolute(chosen.state), "state", folders.data);
    folders.cache = UsableFolderOr(Absolute(chosen.cache), "cache", folders.data);
    return folders;
}

std::filesystem::path MoveOldSettingsFile(const std::filesystem::path& oldFile,
                                          const std::filesystem::path& newFile) {
    std::error_code ec;
    if (oldFile == newFile ||
        !std::filesystem::exists(std::filesystem::symlink_status(oldFile, ec)) ||
        std::filesystem::exists(std::filesystem::symlink_status(newFile, ec))) {
        return newFile;
    }
    std::filesystem::rename(oldFile, newFile, ec);
    if (ec) {
        // Another file system: copy, and remove the old file only once the copy is complete.
        const std::optional<std::string> text = ReadWholeFile(oldFile);
        std::string error = ec.message();
        if (!text || !WriteFileAtomically(newFile, *text, &error)) {
            spdlog::error("Could not move the settings file {} to {} ({}); it stays where it is",
                          oldFile.string(), newFile.string(), error);
            return oldFile;
        }
        std::filesystem::remove(oldFile, ec);
    }
    spdlog::info("The settings file {} moved to {}", oldFile.string(), newFile.string());
    return newFile;
}

}  // namespace ek
