// One running copy per data folder.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "platform/core/FolderLock.h"
#include "platform/core/TempDir.h"

namespace ek {
namespace {

// Whether another process could take the lock of `folder` now.
bool AnotherProcessCanLock(const std::filesystem::path& folder) {
    const pid_t child = fork();
    // _exit ends the child here, so it neither runs on into its copy of the test nor flushes
    // output buffered by the parent.
    if (child == 0) _exit(FolderLock(folder).Held() ? 0 : 1);
    int status = 0;
    waitpid(child, &status, 0);
    // A child that was killed by a signal counts as unable to lock.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(FolderLockTest, HeldUntilReleasedAndRefusedToAnotherProcessMeanwhile) {
    const test::TempDir dir;
    auto lock = std::make_unique<FolderLock>(dir.Path());
    ASSERT_TRUE(lock->Held()) << lock->Error();
    EXPECT_FALSE(AnotherProcessCanLock(dir.Path()));
    // Release happens in the destructor, which is why the lock lives in a unique_ptr.
    lock.reset();
    EXPECT_TRUE(AnotherProcessCanLock(dir.Path()));
}

TEST(FolderLockTest, ALinkInThePlaceOfTheLockFileIsNotFollowed) {
    const test::TempDir dir;
    const test::TempDir outside;
    // The link's target does not exist, so an open that followed the link and created the file
    // would leave "elsewhere" in the other folder. The refusal must also be told apart from a lock
    // held by another process.
    std::filesystem::create_symlink(outside / "elsewhere", dir / FolderLock::kFileName);
    const FolderLock lock(dir.Path());
    EXPECT_FALSE(lock.Held());
    EXPECT_FALSE(lock.HeldByAnother());
    EXPECT_FALSE(lock.Error().empty());
    EXPECT_FALSE(std::filesystem::exists(outside / "elsewhere"));
}

}  // namespace
}  // namespace ek
