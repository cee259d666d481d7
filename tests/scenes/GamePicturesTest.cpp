/*
 * Rasterises each SVG found under the asset folder's pictures directory and looks for ink in it,
 * then checks that a list of names resolves to pictures. The first test opens files directly by
 * path. The second goes through the folder given to SetPictureFolder, so that must be set before
 * the lookups and is emptied again afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/render/SvgPicture.h"

namespace {

const std::filesystem::path kPictures = std::filesystem::path(EVENKEEL_ASSET_DIR) / "pictures";

bool HasInk(const ek::Texture& texture) {
    const auto& pixels = texture.Pixels();
    // Alpha is the fourth byte of a pixel, so the scan starts at 3 and steps by 4.
    for (size_t i = 3; i < pixels.size(); i += 4)
        if (pixels[i] > 0) return true;
    return false;
}

TEST(GamePictures, EveryPictureParsesAndDrawsSomething) {
    int checked = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kPictures)) {
        if (entry.path().extension() != ".svg") continue;
        SCOPED_TRACE(entry.path().string());
        auto picture = ek::SvgPicture::FromFile(entry.path());
        ASSERT_TRUE(picture);
        EXPECT_GT(std::min(picture->NaturalSize().x, picture->NaturalSize().y), 0.0f);
        const ek::TexturePtr drawn = picture->Rasterise({48, 48});
        ASSERT_TRUE(drawn);
        EXPECT_TRUE(HasInk(*drawn));
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

// The names the hangar asks for by path.
TEST(GamePictures, TheHangarsPicturesAreThere) {
    ek::SetPictureFolder(kPictures);
    for (const char* name :
         {"questImages/Henry", "Medals/Quest2", "Medals/Quest3", "icons/hangar", "icons/map",
          "icons/book", "icons/settings", "icons/play", "icons/back", "icons/lock", "icons/coin"})
        EXPECT_TRUE(ek::LoadPicture(name)) << name;
    ek::SetPictureFolder({});
}

}  // namespace
