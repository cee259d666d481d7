/*
 * Turns SVG text into textures of an asked size and checks the pixels, the refusal of unusable
 * pictures and loading by name from a set folder. The tests draw from one shared 2:1 picture and
 * read pixels back counted from the top. The picture folder outlives the call that sets it, so the
 * test that changes it also resets it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/render/SvgPicture.h"

namespace {

// A 20×10 picture: left half opaque red, right half transparent.
constexpr std::string_view kHalfRed =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 20 10">)"
    R"(<rect x="0" y="0" width="10" height="10" fill="#ff0000"/></svg>)";

std::array<int, 4> PixelAt(const ek::Texture& texture, int x, int yFromTop) {
    // Texture rows are stored bottom-up, so the row is flipped: 2 from the top of a 40-row texture
    // is stored row 37.
    const int row = texture.Height() - 1 - yFromTop;
    const std::uint8_t* p = texture.Pixels().data() + (row * texture.Width() + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

TEST(SvgPicture, RasterisesAtTheAskedSizeKeepingItsAspectCentred) {
    auto picture = ek::SvgPicture::FromText(kHalfRed, "half-red");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->NaturalSize(), ek::Vec2(20.0f, 10.0f));

    // A square box: the 2:1 picture fills the middle band, rows above and below stay empty.
    ek::TexturePtr square = picture->Rasterise({40, 40});
    ASSERT_EQ(square->Width(), 40);
    // The scale is 2, so the picture covers 40×20 pixels in rows 10 to 29. Column 5 lies in the
    // red half, column 30 in the transparent one, and row 2 above the band.
    EXPECT_EQ(PixelAt(*square, 5, 20), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(PixelAt(*square, 30, 20)[3], 0);
    EXPECT_EQ(PixelAt(*square, 5, 2)[3], 0);
    EXPECT_EQ(picture->Rasterise({40, 40}), square) << "a size drawn once is cached";
}

TEST(SvgPicture, BrokenOrSizelessPicturesAreRefused) {
    EXPECT_FALSE(ek::SvgPicture::FromText("<svg", "broken"));
    EXPECT_FALSE(ek::SvgPicture::FromText("not a picture", "text"));
    EXPECT_FALSE(ek::SvgPicture::FromText(R"(<svg xmlns="http://www.w3.org/2000/svg"/>)", "empty"));
}

TEST(SvgPicture, LoadPictureFindsNamesInsideThePictureFolderOnly) {
    const auto folder = std::filesystem::temp_directory_path() / "ek-svg-test";
    std::filesystem::create_directories(folder / "icons");
    std::ofstream(folder / "icons" / "dot.svg") << kHalfRed;
    ek::SetPictureFolder(folder);
    EXPECT_TRUE(ek::LoadPicture("icons/dot"));
    EXPECT_FALSE(ek::LoadPicture("icons/missing"));
    // This path leads back to the existing dot.svg, so it is refused for leaving the folder, not
    // because the file is missing.
    EXPECT_FALSE(ek::LoadPicture("../ek-svg-test/icons/dot"));
    EXPECT_FALSE(ek::LoadPicture("/etc/hostname"));
    ek::SetPictureFolder({});
    std::filesystem::remove_all(folder);
}

}  // namespace
