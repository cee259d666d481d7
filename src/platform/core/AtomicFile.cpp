/*
 * Reads and replaces whole files through POSIX calls, so that each step can be flushed and
 * checked. A write goes to a temporary file beside the target, is flushed, and only then takes the
 * target's name by rename. RemoveStaleTempFiles recognises leftovers by the name pattern that the
 * write uses, so the two must change together. MoveAside renames without overwriting. Failures
 * travel through errno, so messages are built before another call can change it.
 */
#include "platform/core/AtomicFile.h"

#include <fcntl.h>
#include <spdlog/spdlog.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <string>
#include <system_error>

namespace ek {
namespace {

constexpr int kMaxMoveAsideAttempts = 1000;

std::string ErrnoText(std::string_view what, const std::filesystem::path& path) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

bool WriteAll(int fd, std::span<const std::byte> data) {
    // write may take only part of the data: if 60 of 100 bytes go out, the span shrinks to the
    // last 40 and the loop goes on. A signal is retried, and a result of 0 counts as failure so
    // the loop cannot spin forever.
    while (!data.empty()) {
        const ssize_t written = write(fd, data.data(), data.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data = data.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes the rename itself durable. Some file systems cannot flush a folder (EINVAL); the new
// content is in place either way, so this only warns.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || (fsync(fd) != 0 && errno != EINVAL)) {
        spdlog::warn(ErrnoText("Could not flush the folder", folder));
    }
    if (fd >= 0) close(fd);
}

// Local time to the second, so two calls can give the same text; MoveAside copes with that by
// numbering.
std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Renames only when `to` does not exist yet. Falls back to a check before the rename on file
// systems without RENAME_NOREPLACE; the game is the only writer of its folder.
bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    struct stat info {};
    // lstat does not follow links, so a dangling link also counts as a taken name. Setting EEXIST
    // makes this path look like renameat2's own refusal, which MoveAside tests for.
    if (lstat(to.c_str(), &info) == 0) {
        errno = EEXIST;
        return false;
    }
    return rename(from.c_str(), to.c_str()) == 0;
}

constexpr std::string_view kTempMarker = ".tmp-";
constexpr std::size_t kTempSuffixLength = 6;  // the XXXXXX mkostemp fills in

// "save.dat.tmp-a1B2c3" matches: the marker starts at 8, and 8 + 5 + 6 is the full length, 19. The
// marker must not be at 0, because a write always puts the target's name before it.
bool IsTempFileName(const std::string& name) {
    const std::size_t marker = name.rfind(kTempMarker);
    return marker != std::string::npos && marker > 0 &&
           name.size() == marker + kTempMarker.size() + kTempSuffixLength;
}

}  // namespace

int RemoveStaleTempFiles(const std::filesystem::path& folder,
                         std::filesystem::file_time_type before) {
    int removed = 0;
    std::error_code ec;
    // A missing folder sets ec, so the loop does not run and the result is 0. An error while
    // moving on ends the scan, but one from a single entry skips only that entry.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        std::error_code entryError;
        // is_regular_file follows links, so links need their own test. entryError is checked last
        // because a failed last_write_time returns the earliest possible time, which would
        // otherwise pass as old.
        if (!IsTempFileName(it->path().filename().string()) || !it->is_regular_file(entryError) ||
            it->is_symlink(entryError) || it->last_write_time(entryError) >= before || entryError) {
            continue;
        }
        if (std::filesystem::remove(it->path(), entryError)) ++removed;
    }
    if (removed > 0) {
        spdlog::info("Removed {} temporary files left by interrupted saves in {}", removed,
                     folder.string());
    }
    return removed;
}

bool WriteFileAtomically(const std::filesystem::path& target, std::span<const std::byte> data,
                         std::string* error) {
    // The temporary file must share the target's folder, because rename cannot cross file systems.
    // A bare file name has no parent path, so "." is used.
    const std::filesystem::path folder =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    std::string temp = (folder / (target.filename().string() + ".tmp-XXXXXX")).string();
    // mkostemp writes the chosen letters into temp itself, so temp names the real file from here
    // on. It creates the file readable and writable by its owner only, and the target takes on
    // those permissions with the rename.
    const int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        SetError(error, ErrnoText("Could not create a temporary file in", folder));
        return false;
    }
    // Flushed before the rename; otherwise a power loss could leave the target's name on content
    // that never reached the disk.
    bool ok = WriteAll(fd, data) && fsync(fd) == 0;
    if (!ok) SetError(error, ErrnoText("Could not write", temp));
    // close can report a late write error, so it counts too. It runs even after a failure, and
    // testing ok keeps the first error message.
    if (close(fd) != 0 && ok) {
        ok = false;
        SetError(error, ErrnoText("Could not write", temp));
    }
    if (ok && rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        SetError(error, ErrnoText("Could not replace", target));
    }
    if (!ok) {
        unlink(temp.c_str());
        return false;
    }
    // The rename has already happened, so a failure to flush the folder does not turn the result
    // into false.
    SyncFolder(folder);
    return true;
}

bool WriteFileAtomically(const std::filesystem::path& target, std::string_view data,
                         std::string* error) {
    return WriteFileAtomically(target, std::as_bytes(std::span(data.data(), data.size())), error);
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::optional<std::string> content;
    struct stat info {};
    // Checked on the open descriptor, so the file tested is the one that is read. An empty regular
    // file gives an empty string, not nothing.
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        content.emplace();
        char buffer[65536];
        ssize_t got;
        while ((got = read(fd, buffer, sizeof buffer)) != 0) {
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) {
                // Drops what was read so far, so a caller never mistakes part of a file for the
                // whole.
                content.reset();
                break;
            }
            content->append(buffer, static_cast<std::size_t>(got));
        }
    }
    close(fd);
    return content;
}

std::filesystem::path MoveAside(const std::filesystem::path& file, std::string_view reason) {
    const std::string base = file.string() + "." + std::string(reason) + "-" + Timestamp();
    // The first attempt uses the bare name, the second adds "-2", and the last "-1000". Only a
    // taken name leads to another attempt; any other error would just repeat, so it ends the loop
    // with errno still set for the log.
    for (int attempt = 1; attempt <= kMaxMoveAsideAttempts; ++attempt) {
        const std::filesystem::path aside =
            attempt == 1 ? base : base + "-" + std::to_string(attempt);
        if (RenameNoReplace(file, aside)) return aside;
        if (errno != EEXIST) break;
    }
    spdlog::error(ErrnoText("Could not move aside", file));
    return {};
}

}  // namespace ek
