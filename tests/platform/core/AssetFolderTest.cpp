#include <gtest/gtest.h>

#include "TempDir.h"
#include "platform/core/AssetFolder.h"

namespace ek {
namespace {

// A prefix with an installed program and data, a build folder and a source tree, all with data.
class AssetFolderTest : public ::testing::Test {
  protected:
    AssetFolderTest() {
        for (const char* folder : {"prefix/bin", "prefix/share/evenkeel/i18n", "build",
                                   "source/assets/i18n", "other/i18n", "empty"}) {
            std::filesystem::create_directories(dir / folder);
        }
    }
    AssetSearch Search(const std::filesystem::path& program, const char* override = nullptr) {
        return {override, program, "../share/evenkeel", dir / "build", dir / "source/assets"};
    }
    test::TempDir dir;
};

TEST_F(AssetFolderTest, TheInstalledFolderBesideTheProgram) {
    EXPECT_EQ(FindAssetFolder(Search(dir / "prefix/bin")), dir / "prefix/share/evenkeel");
}

TEST_F(AssetFolderTest, AnOverrideWithDataWinsAndOneWithoutIsSkipped) {
    const std::string other = (dir / "other").string();
    EXPECT_EQ(FindAssetFolder(Search(dir / "prefix/bin", other.c_str())), dir / "other");
    const std::string empty = (dir / "empty").string();
    EXPECT_EQ(FindAssetFolder(Search(dir / "prefix/bin", empty.c_str())),
              dir / "prefix/share/evenkeel");
    EXPECT_EQ(FindAssetFolder(Search(dir / "prefix/bin", "")), dir / "prefix/share/evenkeel");
}

TEST_F(AssetFolderTest, OnlyAProgramInItsBuildFolderReadsTheSourceTree) {
    EXPECT_EQ(FindAssetFolder(Search(dir / "build")), dir / "source/assets");
    // A copy of the program elsewhere, with no data beside it, never reaches into the sources.
    EXPECT_EQ(FindAssetFolder(Search(dir / "empty")), dir / "share/evenkeel");
}

}  // namespace
}  // namespace ek
