#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace ek {

// A vector picture kept as its SVG source and rasterised on demand at the pixel size the screen
// needs, so icons and illustrations stay sharp at every window size and interface scale.
// External references in the SVG (files, links) are never followed.
class SvgPicture {
  public:
    // nullptr, with a log line, when the file is missing, too large or not a valid SVG.
    static std::shared_ptr<const SvgPicture> FromFile(const std::filesystem::path& file);
    static std::shared_ptr<const SvgPicture> FromText(std::string_view svg, std::string name);
    ~SvgPicture();

    const std::string& Name() const { return name_; }
    // The picture's own size in CSS pixels (from width/height or else its viewBox).
    Vec2 NaturalSize() const { return naturalSize_; }
    // An RGBA texture of exactly `pixels` (each side clamped to 1..4096) with the picture drawn
    // centred at its own aspect; transparent elsewhere. The last few sizes are cached.
    TexturePtr Rasterise(IVec2 pixels) const;

  private:
    struct Handle;
    SvgPicture(std::unique_ptr<Handle> handle, std::string name, Vec2 naturalSize);
    TexturePtr Draw(IVec2 pixels) const;

    std::unique_ptr<Handle> handle_;
    std::string name_;
    Vec2 naturalSize_;
    mutable std::mutex cacheMutex_;
    mutable std::map<std::pair<int, int>, TexturePtr> cache_;
};

// The game's pictures: "<asset folder>/pictures/<name>.svg", loaded once per run. nullptr, with
// one log line per name, when a picture is missing or broken (callers show a plain frame).
std::shared_ptr<const SvgPicture> LoadPicture(std::string_view name);
// Where LoadPicture looks; the engine sets it from its asset folder. Tests may point it elsewhere.
void SetPictureFolder(const std::filesystem::path& folder);

}  // namespace ek
