/*
 * Moves RGBA8 pixels between textures and image files. Textures keep their rows bottom to top
 * while image files run top to bottom, so saving and loading both pass through the same row flip.
 * Saving encodes into an already open stream through a callback, and loading reads the whole file
 * before decoding, so stb handles bytes and not paths. Failures are logged and returned as false
 * or nullptr.
 */
#include "platform/render/ImageIO.h"

#include <spdlog/spdlog.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace ek {

namespace {

// A failed write is not reported to stb; it stays in the stream's state, which SavePng tests after
// closing.
void WriteToStream(void* context, void* data, int size) {
    static_cast<std::ofstream*>(context)->write(static_cast<const char*>(data), size);
}

// Copies rows in the opposite order (bottom-up <-> top-down).
std::vector<std::uint8_t> FlipRows(const std::uint8_t* pixels, int width, int height) {
    const size_t stride = static_cast<size_t>(width) * 4;
    std::vector<std::uint8_t> flipped(stride * height);
    // Row y comes from row height - 1 - y: with three rows, row 0 is copied from row 2 and row 1
    // from itself.
    for (int y = 0; y < height; ++y)
        std::memcpy(flipped.data() + stride * y, pixels + stride * (height - 1 - y), stride);
    return flipped;
}

}  // namespace

bool SavePng(const std::filesystem::path& file, int width, int height,
             const std::uint8_t* rgbaBottomUpPixels) {
    // Tested before the flip, which computes its buffer in size_t: a negative size would turn into
    // a huge allocation there.
    if (width <= 0 || height <= 0 || !rgbaBottomUpPixels) {
        spdlog::error("png '{}': nothing to write ({} x {})", file.string(), width, height);
        return false;
    }
    const std::vector<std::uint8_t> topDown = FlipRows(rgbaBottomUpPixels, width, height);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        spdlog::error("png '{}': cannot open the file for writing", file.string());
        return false;
    }
    const int encoded =
        stbi_write_png_to_func(WriteToStream, &out, width, height, 4, topDown.data(), width * 4);
    // Closing flushes what is still buffered, so a late failure such as a full disk shows in the
    // stream's state before the test below.
    out.close();
    if (!encoded || !out) {
        spdlog::error("png '{}': writing failed", file.string());
        return false;
    }
    return true;
}

bool SavePng(const std::filesystem::path& file, const Texture& texture) {
    return SavePng(file, texture.Width(), texture.Height(), texture.Pixels().data());
}

TexturePtr LoadPng(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        spdlog::error("image '{}': file not found", file.string());
        return nullptr;
    }
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
    int width = 0, height = 0, channels = 0;
    // The last argument asks for four channels whatever the file holds, which is the row layout
    // FlipRows expects; channels only receives the file's own count.
    stbi_uc* decoded = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width,
                                             &height, &channels, 4);
    if (!decoded) {
        spdlog::error("image '{}': cannot decode ({})", file.string(), stbi_failure_reason());
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(width, height, file.stem().string());
    const std::vector<std::uint8_t> bottomUp = FlipRows(decoded, width, height);
    // FlipRows has made its own copy, so the decoder's buffer can go before the pixels reach the
    // texture.
    stbi_image_free(decoded);
    std::memcpy(texture->MutablePixels(), bottomUp.data(), bottomUp.size());
    return texture;
}

}  // namespace ek
