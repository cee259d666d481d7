/*
 * Takes an exclusive flock without waiting and keeps the descriptor open for as long as the lock
 * is held.
 */
#include "platform/core/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ek {

FolderLock::FolderLock(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / kFileName;
    // Without O_CLOEXEC a program started by the game would inherit the descriptor and could keep
    // the lock after the game ends.
    const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        error_ = "Could not open the lock file " + file.string() + ": " + std::strerror(errno);
        return;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // errno is read before close, which may change it.
        heldByAnother_ = errno == EWOULDBLOCK;
        error_ = heldByAnother_
                     ? "Another copy of the game is running on the data folder " + folder.string()
                     : "Could not lock " + file.string() + ": " + std::strerror(errno);
        close(fd);
        return;
    }
    fd_ = fd;
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) close(fd_);  // closing releases the lock
}

}  // namespace ek
