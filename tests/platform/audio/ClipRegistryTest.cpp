/*
 * Checks that a clip registry numbers existing files from 0 in loading order and calls the
 * caller's function for the data only on a file's first load.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/audio/ClipRegistry.h"
#include "platform/core/TempDir.h"

namespace ek {
namespace {

TEST(ClipRegistryTest, OneIdPerFileInLoadingOrderAndNoneForAMissingFile) {
    const test::TempDir dir;
    const auto horn = dir.Write("horn.ogg", "x");
    const auto click = dir.Write("click.wav", "x");
    ClipRegistry<std::string> clips;
    int made = 0;
    auto describe = [&made](const std::filesystem::path& file) {
        // Counts the calls, which shows that neither the repeated load nor the missing file
        // reached this function.
        ++made;
        return file.filename().string();
    };

    EXPECT_EQ(clips.Load(horn, describe), ClipId{0});
    EXPECT_EQ(clips.Load(click, describe), ClipId{1});
    EXPECT_EQ(clips.Load(horn, describe), ClipId{0}) << "a file loaded again keeps its id";
    EXPECT_FALSE(clips.Load(dir / "nothing.ogg", describe).Valid());
    EXPECT_EQ(made, 2) << "data is made once per file, never for a missing one";

    ASSERT_NE(clips.Find(ClipId{1}), nullptr);
    EXPECT_EQ(clips.Find(ClipId{1})->file, click);
    EXPECT_EQ(clips.Find(ClipId{1})->data, "click.wav");
    EXPECT_EQ(clips.Find(ClipId{}), nullptr);
    // Ids 0 and 1 are taken, so 2 is the first one past the end.
    EXPECT_EQ(clips.Find(ClipId{2}), nullptr);
}

}  // namespace
}  // namespace ek
