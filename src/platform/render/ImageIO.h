#pragma once
#include <cstdint>
#include <filesystem>

#include "platform/render/Texture.h"

namespace ek {

// Writes RGBA8 pixels whose rows run bottom to top (as GL reads them back) as a PNG.
// False, with a log line, when the size is bad or the file cannot be written.
bool SavePng(const std::filesystem::path& file, int width, int height,
             const std::uint8_t* rgbaBottomUpPixels);
bool SavePng(const std::filesystem::path& file, const Texture& texture);

// Reads a PNG (or any image stb_image knows) into a texture named after the file;
// nullptr, with a log line, when the file is missing or not an image.
TexturePtr LoadPng(const std::filesystem::path& file);

}  // namespace ek
