#pragma once
// The folder where the game keeps its saves, settings and log.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace ek {

struct DataDirResult {
    std::filesystem::path path;
    bool usable = false;    // exists, is a folder and a file could be written in it
    std::string error;      // why it is not usable; empty when usable
    bool readable = false;  // not usable, but a folder whose files can be read (read-only)
};

// $HOME, or the home folder of the user's account entry when $HOME is unset; empty without both.
std::string HomeFolder();

// Creates `dir` if missing and checks that a file can be written in it; `kind` names the folder
// in the error text ("data", "config", ...).
DataDirResult PrepareFolder(std::filesystem::path dir, std::string_view kind);

// The folder to use, without touching the disk: `override` when given, else
// `$XDG_DATA_HOME/evenkeel` (only when that is an absolute path), else
// `<home>/.local/share/evenkeel`. Empty when there is neither an override nor any home folder.
std::filesystem::path ChooseDataDirPath(const std::optional<std::filesystem::path>& override,
                                        const char* xdgDataHome, const char* home);

// Chooses the folder from the environment (see ChooseDataDirPath), creates it if missing and checks
// that it can be written. An unusable folder comes back with `usable` false and a clear `error`;
// the caller then switches to FallbackDataDir().
DataDirResult ResolveDataDir(std::optional<std::filesystem::path> override);

// A private folder under the system temp folder, for runs whose real data folder is unusable:
// "<tmp>/evenkeel-<uid>" (mode 0700), kept between runs. When that name is taken by something
// that is not this user's private folder (a symbolic link, another user's folder), a fresh
// "<tmp>/evenkeel-<uid>-XXXXXX" is made instead. Logs a warning, since what is saved there may
// not survive a reboot, or an error when not even that works (saves then fail with log lines).
std::filesystem::path FallbackDataDir();

}  // namespace ek
