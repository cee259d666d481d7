/*
 * Turns SVG text or files into textures, keeping the parsed document so that it can be drawn again
 * at another size. LoadPicture looks a name up on one shared shelf and otherwise reads it through
 * FromFile and FromText, which log a failure and return nullptr. Rasterise answers from the
 * picture's own small cache or calls Draw, which renders with librsvg into a Cairo surface and
 * copies the result into a Texture. The shelf and each picture have their own mutex, held while
 * loading or drawing.
 */
#include "platform/render/SvgPicture.h"

#include <cairo.h>
#include <librsvg/rsvg.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>

namespace ek {

namespace {

// 4 * 1048576 = 4194304 bytes; a file of exactly this size is still accepted.
constexpr std::uintmax_t kMaxSvgBytes = 4u << 20;
constexpr int kMaxSide = 4096;
constexpr size_t kCachedSizes = 4;

// Takes over the error: the message is copied before g_error_free releases it.
std::string TakeError(GError* error) {
    std::string text = error && error->message ? error->message : "unknown error";
    if (error) g_error_free(error);
    return text;
}

// Cairo's premultiplied native-endian ARGB, top row first, into straight RGBA, bottom row first.
void CopyCairoPixels(cairo_surface_t* surface, Texture& texture) {
    // Cairo may still hold pending drawing; the flush brings the pixel memory up to date before it
    // is read.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const int width = texture.Width();
    const int height = texture.Height();
    std::uint8_t* out = texture.MutablePixels();
    for (int y = 0; y < height; ++y) {
        // The stride is in bytes and may exceed width * 4, so rows are found by stride, not by
        // width.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        std::uint8_t* dst = out + static_cast<size_t>(height - 1 - y) * width * 4;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t argb = row[x];
            const std::uint32_t a = argb >> 24;
            // Undoes the premultiplication, rounding to nearest: c = 64 at a = 128 gives (16320 +
            // 64) / 128 = 128. Alpha 0 would divide by zero and gives 0; the cap keeps a colour
            // larger than its alpha from wrapping in the byte.
            auto straight = [a](std::uint32_t c) {
                return static_cast<std::uint8_t>(
                    a == 0 ? 0 : std::min<std::uint32_t>(255, (c * 255 + a / 2) / a));
            };
            dst[x * 4 + 0] = straight((argb >> 16) & 0xFF);
            dst[x * 4 + 1] = straight((argb >> 8) & 0xFF);
            dst[x * 4 + 2] = straight(argb & 0xFF);
            dst[x * 4 + 3] = static_cast<std::uint8_t>(a);
        }
    }
}

// Falls back from width/height to the viewBox; {0, 0} means neither gave a usable size, and
// FromText then refuses the picture.
Vec2 IntrinsicSize(RsvgHandle* handle) {
    gdouble width = 0.0;
    gdouble height = 0.0;
    if (rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height) && width > 0.0 &&
        height > 0.0)
        return {static_cast<float>(width), static_cast<float>(height)};
    gboolean hasViewBox = FALSE;
    RsvgRectangle viewBox{};
    rsvg_handle_get_intrinsic_dimensions(handle, nullptr, nullptr, nullptr, nullptr, &hasViewBox,
                                         &viewBox);
    if (hasViewBox && viewBox.width > 0.0 && viewBox.height > 0.0)
        return {static_cast<float>(viewBox.width), static_cast<float>(viewBox.height)};
    return {0.0f, 0.0f};
}

struct PictureShelf {
    std::mutex mutex;
    std::filesystem::path folder;
    // std::less<> lets a string_view be looked up without building a string.
    std::map<std::string, std::shared_ptr<const SvgPicture>, std::less<>> loaded;
    // Names that failed, so that each is tried and logged once until the folder is set again.
    std::set<std::string, std::less<>> reported;
};

PictureShelf& Shelf() {
    static PictureShelf shelf;
    return shelf;
}

}  // namespace

struct SvgPicture::Handle {
    RsvgHandle* rsvg = nullptr;
    ~Handle() {
        if (rsvg) g_object_unref(rsvg);
    }
};

SvgPicture::SvgPicture(std::unique_ptr<Handle> handle, std::string name, Vec2 naturalSize)
    : handle_(std::move(handle)), name_(std::move(name)), naturalSize_(naturalSize) {}

// Defined here because destroying the unique_ptr needs the complete Handle, which the header only
// declares.
SvgPicture::~SvgPicture() = default;

std::shared_ptr<const SvgPicture> SvgPicture::FromText(std::string_view svg, std::string name) {
    GError* error = nullptr;
    // Without a base file librsvg refuses every external reference.
    RsvgHandle* rsvg =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
    if (!rsvg) {
        spdlog::error("Picture '{}' is not a valid SVG: {}", name, TakeError(error));
        return nullptr;
    }
    // From here the Handle owns the librsvg object, so the early return below releases it too.
    auto handle = std::make_unique<Handle>();
    handle->rsvg = rsvg;
    const Vec2 size = IntrinsicSize(rsvg);
    if (size.x <= 0.0f || size.y <= 0.0f) {
        spdlog::error("Picture '{}' has no size (neither width/height nor a viewBox)", name);
        return nullptr;
    }
    // The constructor is private, so make_shared could not call it.
    return std::shared_ptr<const SvgPicture>(
        new SvgPicture(std::move(handle), std::move(name), size));
}

std::shared_ptr<const SvgPicture> SvgPicture::FromFile(const std::filesystem::path& file) {
    std::error_code error;
    // The size is checked before reading, so an oversized file is never loaded into memory.
    const std::uintmax_t bytes = std::filesystem::file_size(file, error);
    if (error || bytes > kMaxSvgBytes) {
        spdlog::error("Picture '{}' cannot be read ({})", file.string(),
                      error ? error.message() : "larger than 4 MiB");
        return nullptr;
    }
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) {
        spdlog::error("Picture '{}' cannot be read", file.string());
        return nullptr;
    }
    return FromText(text, file.stem().string());
}

TexturePtr SvgPicture::Rasterise(IVec2 pixels) const {
    pixels = glm::clamp(pixels, IVec2(1), IVec2(kMaxSide));
    // Held through Draw as well, so two threads asking for the same size draw it once and the
    // librsvg handle is used by one thread at a time.
    std::lock_guard lock(cacheMutex_);
    const std::pair<int, int> key{pixels.x, pixels.y};
    if (auto found = cache_.find(key); found != cache_.end()) return found->second;
    TexturePtr texture = Draw(pixels);
    // Making room before inserting keeps the map at four sizes or fewer. Callers holding the
    // dropped texture keep it alive through their own pointer.
    if (cache_.size() >= kCachedSizes) cache_.erase(cache_.begin());
    cache_.emplace(key, texture);
    return texture;
}

TexturePtr SvgPicture::Draw(IVec2 pixels) const {
    auto texture = std::make_shared<Texture>(pixels.x, pixels.y, name_);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixels.x, pixels.y);
    cairo_t* cairo = cairo_create(surface);
    // The smaller ratio fits the whole picture: 200x100 into 100x100 gives min(0.5, 1) = 0.5, so
    // it is drawn 100x50 with 25 pixels free above and below. FromText let no zero size through,
    // so the division holds.
    const double scale = std::min(pixels.x / naturalSize_.x, pixels.y / naturalSize_.y);
    const double width = naturalSize_.x * scale;
    const double height = naturalSize_.y * scale;
    const RsvgRectangle viewport{(pixels.x - width) / 2.0, (pixels.y - height) / 2.0, width,
                                 height};
    GError* error = nullptr;
    if (!rsvg_handle_render_document(handle_->rsvg, cairo, &viewport, &error))
        spdlog::error("Picture '{}' could not be drawn: {}", name_, TakeError(error));
    // Must come before the surface is destroyed, since it reads the surface's memory.
    CopyCairoPixels(surface, *texture);
    cairo_destroy(cairo);
    cairo_surface_destroy(surface);
    return texture;
}

void SetPictureFolder(const std::filesystem::path& folder) {
    PictureShelf& shelf = Shelf();
    std::lock_guard lock(shelf.mutex);
    shelf.folder = folder;
    // Both lists belong to the old folder. Pictures already handed out live on through their
    // shared pointers.
    shelf.loaded.clear();
    shelf.reported.clear();
}

std::shared_ptr<const SvgPicture> LoadPicture(std::string_view name) {
    PictureShelf& shelf = Shelf();
    std::lock_guard lock(shelf.mutex);
    if (auto found = shelf.loaded.find(name); found != shelf.loaded.end()) return found->second;
    if (shelf.reported.contains(name)) return nullptr;
    // A leading '/' would make the path absolute and replace the folder when joined, and ".."
    // could climb out of it. A name such as "icons/coin" passes.
    const bool safeName =
        !name.empty() && name.find("..") == std::string_view::npos && name.front() != '/';
    auto picture =
        safeName ? SvgPicture::FromFile(shelf.folder / (std::string(name) + ".svg")) : nullptr;
    if (!picture) {
        if (!safeName) spdlog::error("Picture name '{}' refused", name);
        shelf.reported.emplace(name);
        return nullptr;
    }
    shelf.loaded.emplace(std::string(name), picture);
    return picture;
}

}  // namespace ek
