#pragma once
// One running copy of the game per data folder: an advisory lock on a lock file in the folder,
// held for the whole run and released by the kernel when the process ends in any way.
#include <filesystem>
#include <string>

namespace ek {

class FolderLock {
  public:
    static constexpr const char* kFileName = "evenkeel.lock";

    // Takes the lock of `folder` without waiting. Check Held() and Error() afterwards.
    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool Held() const { return fd_ >= 0; }
    // True when another running process holds the lock (as opposed to the lock file failing).
    bool HeldByAnother() const { return heldByAnother_; }
    // Why the lock is not held; empty when it is.
    const std::string& Error() const { return error_; }

  private:
    int fd_ = -1;
    bool heldByAnother_ = false;
    std::string error_;
};

}  // namespace ek
