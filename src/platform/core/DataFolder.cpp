/*
 * Finds the folder for the game's data, creates it and proves with a test file that it can be
 * written. ResolveDataDir takes the path from ChooseDataDirPath, makes it absolute and hands it to
 * PrepareFolder, which reports trouble in a DataDirResult. FallbackDataDir is a separate step for
 * the caller to take when that result is unusable. The checking helpers return an error text, and
 * an empty text means success.
 */
#include "platform/core/DataFolder.h"

#include <fcntl.h>
#include <pwd.h>
#include <spdlog/spdlog.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/core/GameFolders.h"

namespace ek {
namespace {

constexpr const char* kFolderName = "evenkeel";

bool IsSet(const char* value) {
    return value != nullptr && value[0] != '\0';
}

// Call this straight after the failing system call: errno is read here, and another call in
// between may overwrite it.
std::string ErrnoText(std::string_view what, const std::filesystem::path& path) {
    return std::string(what) + " " + path.string() + ": " + strerror(errno);
}

}  // namespace

std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); IsSet(home)) return home;
    // getpwuid_r puts the strings of the entry in this buffer, so pw_dir is copied into the
    // returned string before the buffer goes away.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user id without an account entry also returns 0, but leaves `found` null, so both must be
    // checked.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        IsSet(found->pw_dir)) {
        return found->pw_dir;
    }
    return {};
}

namespace {

// Creating a file is the only reliable test: permissions, read-only mounts and quotas all show.
std::string ProbeWritable(const std::filesystem::path& dir, std::string_view kind = "data") {
    const std::filesystem::path probe = dir / (".write-test-" + std::to_string(getpid()));
    // O_EXCL makes the open fail on an existing file, so the unlink below only removes a file
    // created here.
    const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        return "The " + std::string(kind) + " folder " + dir.string() +
               " cannot be written: " + strerror(errno);
    }
    close(fd);
    unlink(probe.c_str());
    return {};
}

}  // namespace

DataDirResult PrepareFolder(std::filesystem::path dir, std::string_view kind) {
    DataDirResult result{std::move(dir), false, {}};
    const std::string name = std::string(kind) + " folder ";
    std::error_code ec;
    std::filesystem::create_directories(result.path, ec);
    if (ec) {
        result.error = "Could not create the " + name + result.path.string() + ": " + ec.message();
    } else if (!std::filesystem::is_directory(result.path, ec)) {
        result.error = "The " + name + result.path.string() + " is not a folder";
    } else {
        result.error = ProbeWritable(result.path, kind);
        // Only a folder that exists but failed the write test gets this far with an error. Reading
        // its files takes both the right to list it (R_OK) and the right to enter it (X_OK).
        result.readable = !result.error.empty() && access(result.path.c_str(), R_OK | X_OK) == 0;
    }
    result.usable = result.error.empty();
    return result;
}

namespace {

// The fallback lives in a folder everyone can write, so it must really be ours and private.
std::string CheckPrivateFolder(const std::filesystem::path& dir) {
    struct stat info {};
    // lstat looks at a symbolic link itself, so a link to a folder fails the S_ISDIR test below;
    // stat would follow it.
    if (lstat(dir.c_str(), &info) != 0) return ErrnoText("Could not inspect", dir);
    if (!S_ISDIR(info.st_mode) || info.st_uid != getuid()) {
        return dir.string() + " is not a private folder of this user";
    }
    // 077 covers every right of group and others: mode 0755 leaves 055 and is tightened to 0700,
    // while 0700 leaves 0 and is not touched.
    if ((info.st_mode & 077) != 0 && chmod(dir.c_str(), 0700) != 0) {
        return ErrnoText("Could not restrict the permissions of", dir);
    }
    return {};
}

// Creates `dir` (mode 0700) unless present; an error text unless it is a private, writable
// folder of this user.
std::string MakePrivateFolder(const std::filesystem::path& dir) {
    // An existing entry is no error, since the folder is kept between runs, but it may be
    // anything, hence the check that follows.
    if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return ErrnoText("Could not create", dir);
    std::string error = CheckPrivateFolder(dir);
    return error.empty() ? ProbeWritable(dir) : error;
}

}  // namespace

std::filesystem::path ChooseDataDirPath(const std::optional<std::filesystem::path>& override,
                                        const char* xdgDataHome, const char* home) {
    if (override && !override->empty()) return *override;
    return ChooseXdgFolder(xdgDataHome, home, ".local/share");
}

DataDirResult ResolveDataDir(std::optional<std::filesystem::path> override) {
    const std::string home = HomeFolder();
    std::filesystem::path dir = ChooseDataDirPath(override, std::getenv("XDG_DATA_HOME"),
                                                  home.empty() ? nullptr : home.c_str());
    if (dir.empty()) {
        DataDirResult result{
            {}, false, "No data folder: neither XDG_DATA_HOME nor a home folder is set"};
        spdlog::error(result.error);
        return result;
    }
    std::error_code ec;
    // Fixes a relative path to the current working directory, so a later change of directory
    // cannot move the folder. On failure the path stays as given.
    if (std::filesystem::path absolute = std::filesystem::absolute(dir, ec); !ec) dir = absolute;
    DataDirResult result = PrepareFolder(std::move(dir), "data");
    if (!result.usable) spdlog::error(result.error);
    return result;
}

std::filesystem::path FallbackDataDir() {
    std::error_code ec;
    std::filesystem::path tmp = std::filesystem::temp_directory_path(ec);
    if (ec) tmp = "/tmp";
    const std::string name = std::string(kFolderName) + "-" + std::to_string(getuid());
    std::string error = MakePrivateFolder(tmp / name);
    std::filesystem::path dir = tmp / name;
    if (!error.empty()) {
        spdlog::warn(error);
        // mkdtemp replaces the six X's in place, so `pattern` then holds the real name of the new
        // folder.
        std::string pattern = (tmp / (name + "-XXXXXX")).string();
        const bool made = mkdtemp(pattern.data()) != nullptr;
        error = made ? ProbeWritable(pattern) : ErrnoText("Could not create", pattern);
        dir = pattern;
    }
    // The path is returned even after a failure, so callers cannot take a non-empty result as
    // proof of a writable folder.
    if (!error.empty()) {
        spdlog::error("{}; nothing can be saved in this run", error);
    } else {
        spdlog::warn(
            "Using the temporary data folder {}; what is saved there may be lost when the "
            "computer restarts",
            dir.string());
    }
    return dir;
}

}  // namespace ek
