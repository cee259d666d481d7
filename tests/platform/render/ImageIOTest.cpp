/*
 * Writes textures as PNG files into a temporary folder and reads them back, then checks that bad
 * input is reported by a null texture or false.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/render/ImageIO.h"

namespace ek {
namespace {

class ImageIOTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test's name is part of the path, so tests in this suite don't share a folder.
        dir_ = std::filesystem::temp_directory_path() /
               ("ek_imageio_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

TEST_F(ImageIOTest, PngRoundTripKeepsPixelsAndRowOrder) {
    Texture original(3, 2, "mark");
    // The coloured pixels are placed asymmetrically, so flipping rows on just one side of the
    // round trip would show. The half-transparent one also reveals colours changed by alpha.
    original.SetPixel(0, 0, 255, 0, 0, 255);  // bottom-left
    original.SetPixel(2, 1, 0, 0, 255, 128);  // top-right, half transparent
    original.SetPixel(1, 1, 10, 200, 30, 255);
    const auto file = dir_ / "mark.png";
    ASSERT_TRUE(SavePng(file, original));

    const TexturePtr loaded = LoadPng(file);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Width(), 3);
    EXPECT_EQ(loaded->Height(), 2);
    EXPECT_EQ(loaded->Pixels(), original.Pixels());
    EXPECT_EQ(loaded->Name(), "mark");
}

TEST_F(ImageIOTest, BadInputIsRefusedWithoutCrashing) {
    EXPECT_EQ(LoadPng(dir_ / "missing.png"), nullptr);
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // LoadPng runs.
    std::ofstream(dir_ / "text.png") << "not an image";
    EXPECT_EQ(LoadPng(dir_ / "text.png"), nullptr);

    const std::uint8_t pixel[4] = {1, 2, 3, 4};
    EXPECT_FALSE(SavePng(dir_ / "empty.png", 0, 5, pixel));
    EXPECT_FALSE(SavePng(dir_ / "null.png", 1, 1, nullptr));
    EXPECT_FALSE(SavePng(dir_ / "no" / "such" / "folder.png", 1, 1, pixel));
}

}  // namespace
}  // namespace ek
