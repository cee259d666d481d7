/*
 * Appends one record per call to a log file and rotates the file when the record would not fit.
 * The file is opened and closed within each call and no state is kept between calls, so the size
 * on disk alone decides when to rotate. There is no locking here, so callers must not append to
 * the same file at the same time.
 */
#include "platform/core/CappedLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace ek {
namespace {

std::string ErrnoText(std::string_view what, const std::filesystem::path& path) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

std::filesystem::path Numbered(const std::filesystem::path& file, std::size_t number) {
    return std::filesystem::path(file.string() + "." + std::to_string(number));
}

// Renaming moves a link itself, never what it points at, so rotation cannot reach outside.
void Rotate(const std::filesystem::path& file, std::size_t keptFiles) {
    if (keptFiles == 0) {
        unlink(file.c_str());
        return;
    }
    unlink(Numbered(file, keptFiles).c_str());
    // Goes from the highest number down so that no file is overwritten before it has moved. With
    // keptFiles 2, ".2" is deleted, ".1" becomes ".2" and the current file becomes ".1". Numbers
    // that do not exist yet simply fail to rename.
    for (std::size_t number = keptFiles; number > 1; --number) {
        rename(Numbered(file, number - 1).c_str(), Numbered(file, number).c_str());
    }
    rename(file.c_str(), Numbered(file, 1).c_str());
}

int OpenForAppend(const std::filesystem::path& file) {
    // O_NOFOLLOW makes the open fail on a link, and O_NONBLOCK makes it fail on a fifo without a
    // reader instead of hanging.
    return open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                0600);
}

// The size of the open file, or -1 when it is not a regular file (a fifo, a device).
off_t RegularFileSize(int fd) {
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return -1;
    return info.st_size;
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t written = write(fd, data.data(), data.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

bool AppendCappedLine(const std::filesystem::path& file, std::string_view line,
                      const CappedLogLimits& limits, std::string* error) {
    const std::string record = std::string(line) + '\n';
    int fd = OpenForAppend(file);
    // With a cap of 100 and 90 bytes in the file, a 10-byte record still fits and an 11-byte one
    // rotates. An empty file is never rotated, so a record longer than the cap is written whole
    // into a fresh file.
    if (fd >= 0 && RegularFileSize(fd) > 0 &&
        static_cast<std::size_t>(RegularFileSize(fd)) + record.size() > limits.maxBytes) {
        close(fd);
        Rotate(file, limits.keptFiles);
        fd = OpenForAppend(file);
    }
    if (fd < 0) {
        if (error) *error = ErrnoText("Could not open", file);
        return false;
    }
    // Tested after a possible rotation, so it covers whichever descriptor is about to be written.
    if (RegularFileSize(fd) < 0) {
        close(fd);
        if (error) *error = file.string() + " is not a regular file";
        return false;
    }
    const bool written = WriteAll(fd, record);
    // The message is built before close, which could change errno.
    if (!written && error) *error = ErrnoText("Could not write", file);
    close(fd);
    return written;
}

}  // namespace ek
