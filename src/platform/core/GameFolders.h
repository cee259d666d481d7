#pragma once
// Where the game keeps each kind of file, after the XDG base directory rules: settings in the
// config folder, saves in the data folder, the log in the state folder, throwaway files in the
// cache folder. One folder given on the command line holds everything instead.
#include <filesystem>
#include <optional>

namespace ek {

// The environment values the folder choice reads; nullptr for an unset variable.
struct XdgEnvironment {
    const char* configHome = nullptr;  // XDG_CONFIG_HOME
    const char* dataHome = nullptr;    // XDG_DATA_HOME
    const char* stateHome = nullptr;   // XDG_STATE_HOME
    const char* cacheHome = nullptr;   // XDG_CACHE_HOME
    const char* home = nullptr;        // HOME, or the account's home folder

    static XdgEnvironment FromProcess();
};

struct GameFolders {
    std::filesystem::path config;  // settings.json
    std::filesystem::path data;    // saves, screenshots/
    std::filesystem::path state;   // evenkeel.log and the logs of earlier runs
    std::filesystem::path cache;   // files that may be deleted at any time
    // The data folder can be read but not written: its saves are played, nothing is kept.
    bool dataReadOnly = false;

    std::filesystem::path SettingsFile() const { return config / "settings.json"; }
    std::filesystem::path LogFile() const { return state / "evenkeel.log"; }
    std::filesystem::path ScreenshotFolder() const { return data / "screenshots"; }
};

// `<xdgValue>/evenkeel` when the value is an absolute path (unset, empty and relative values are
// ignored, as the rules say), else `<home>/<homeDefault>/evenkeel`; empty without either.
std::filesystem::path ChooseXdgFolder(const char* xdgValue, const char* home,
                                      const std::filesystem::path& homeDefault);

// The folders, without touching the disk. `oneFolder` (when given and not empty) is used for all.
// A folder that cannot be chosen (no home) comes back empty.
GameFolders ChooseGameFolders(const std::optional<std::filesystem::path>& oneFolder,
                              const XdgEnvironment& env);

// Chooses the folders from the process environment and creates them. The data folder falls back
// to FallbackDataDir() when unusable; any other unusable folder falls back to the data folder.
// Every fallback is logged and printed to stderr.
GameFolders ResolveGameFolders(const std::optional<std::filesystem::path>& oneFolder);

// Earlier versions kept settings.json in the data folder. Moves `oldFile` to `newFile` once,
// when the one exists and the other does not. Returns the file the settings are to be read
// from: `newFile`, or `oldFile` when the move failed (it is then kept where it is, and logged).
std::filesystem::path MoveOldSettingsFile(const std::filesystem::path& oldFile,
                                          const std::filesystem::path& newFile);

}  // namespace ek
