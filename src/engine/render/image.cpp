/*
 * Keeps RGBA pictures in CPU memory, draws and copies between them, and reads and writes them as
 * PNG through SDL_image. Drawing and copying go through get_pixel and set_pixel, whose bounds
 * check does the clipping, while fill and the PNG code work on the pixel vector directly. All of
 * it relies on that vector holding exactly width times height pixels.
 */
#include "engine/render/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

namespace engine {

// The pixel count is computed from the clamped `width_` and `height_`, so those must stay declared
// before `pixels_`. A picture with one zero side becomes 0 x 0: Image(5, 0) reports a width of 0.
Image::Image(int width, int height, Rgba fill)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill) {
    if (width_ == 0 || height_ == 0) {
        width_ = height_ = 0;
        pixels_.clear();
    }
}

Image::Rgba Image::get_pixel(int x, int y) const {
    if (!contains(x, y)) return TRANSPARENT;
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void Image::set_pixel(int x, int y, Rgba color) {
    if (!contains(x, y)) return;
    pixels_[static_cast<std::size_t>(y) * width_ + x] = color;
}

void Image::fill(Rgba color) {
    std::fill(pixels_.begin(), pixels_.end(), color);
}

void Image::fill_rect(int x, int y, int w, int h, Rgba color) {
    for (int py = std::max(0, y); py < std::min(height_, y + h); ++py) {
        for (int px = std::max(0, x); px < std::min(width_, x + w); ++px) set_pixel(px, py, color);
    }
}

namespace {

// Colours are not premultiplied, so each is weighted by its alpha and divided by the combined
// alpha, which the early returns keep above 0. A channel of 200 at alpha 128 over an opaque 100
// gives (200 * 128 + 100 * 127 + 127) / 255 = 150.
Image::Rgba blend_over(Image::Rgba src, Image::Rgba dst) {
    if (src.a == 255 || dst.a == 0) return src;
    if (src.a == 0) return dst;
    // Integer "over" in 0..255 fixed point; rounded so repeated drawing stays stable.
    const int sa = src.a;
    const int da = dst.a * (255 - sa) / 255;
    const int out_a = sa + da;
    auto mix = [&](int s, int d) {
        return static_cast<std::uint8_t>((s * sa + d * da + out_a / 2) / out_a);
    };
    return {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b),
            static_cast<std::uint8_t>(out_a)};
}

}  // namespace

void Image::blit(const Image& source, int x, int y) {
    for (int sy = 0; sy < source.height_; ++sy) {
        for (int sx = 0; sx < source.width_; ++sx) {
            if (!contains(x + sx, y + sy)) continue;
            set_pixel(x + sx, y + sy,
                      blend_over(source.get_pixel(sx, sy), get_pixel(x + sx, y + sy)));
        }
    }
}

void Image::copy_from(const Image& source, int x, int y) {
    for (int sy = 0; sy < source.height_; ++sy) {
        for (int sx = 0; sx < source.width_; ++sx)
            set_pixel(x + sx, y + sy, source.get_pixel(sx, sy));
    }
}

Image Image::sub_image(int x, int y, int w, int h) const {
    // The edges are clamped, not the size: x = -2 and w = 5 on a picture 10 wide give columns 0 to
    // 2, and a rectangle wholly outside gives an empty picture.
    const int left = std::clamp(x, 0, width_);
    const int top = std::clamp(y, 0, height_);
    const int right = std::clamp(x + std::max(0, w), 0, width_);
    const int bottom = std::clamp(y + std::max(0, h), 0, height_);
    Image out(right - left, bottom - top);
    for (int py = 0; py < out.height_; ++py) {
        for (int px = 0; px < out.width_; ++px)
            out.set_pixel(px, py, get_pixel(left + px, top + py));
    }
    return out;
}

Image Image::flipped_horizontally() const {
    Image out(width_, height_);
    for (int py = 0; py < height_; ++py) {
        for (int px = 0; px < width_; ++px) out.set_pixel(width_ - 1 - px, py, get_pixel(px, py));
    }
    return out;
}

Image Image::scaled(int factor) const {
    factor = std::max(1, factor);
    Image out(width_ * factor, height_ * factor);
    // Integer division sends a block of output pixels to one source pixel: at factor 3, columns 3
    // to 5 read source column 1.
    for (int py = 0; py < out.height_; ++py) {
        for (int px = 0; px < out.width_; ++px)
            out.set_pixel(px, py, get_pixel(px / factor, py / factor));
    }
    return out;
}

bool Image::has_visible_pixels() const {
    return std::any_of(pixels_.begin(), pixels_.end(), [](const Rgba& p) { return p.a != 0; });
}

namespace {
// The size a PNG file's header states (the decoder allocates by it); false when the bytes are
// not the start of a PNG file.
bool png_header_size(const std::uint8_t (&header)[24], std::uint32_t& width,
                     std::uint32_t& height) {
    static constexpr std::uint8_t SIGNATURE[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (std::memcmp(header, SIGNATURE, sizeof SIGNATURE) != 0 ||
        std::memcmp(header + 12, "IHDR", 4) != 0) {
        return false;
    }
    // Bytes are widened to 32 unsigned bits before the shift, as a byte of 128 or more shifted by
    // 24 would not fit a signed int. The bytes 0, 0, 1, 24 give 280.
    auto big_endian = [&](int at) {
        return (std::uint32_t{header[at]} << 24) | (std::uint32_t{header[at + 1]} << 16) |
               (std::uint32_t{header[at + 2]} << 8) | std::uint32_t{header[at + 3]};
    };
    width = big_endian(16);
    height = big_endian(20);
    return true;
}
}  // namespace

std::optional<Image> Image::load_png(const std::string& path, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = "could not load image " + path + ": " + why;
        return std::nullopt;
    };
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (file == nullptr) return fail(SDL_GetError());
    // The size is checked before decoding: a small file can unpack into gigabytes.
    std::uint8_t header[24] = {};
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    if (SDL_RWread(file, header, 1, sizeof header) != sizeof header ||
        !png_header_size(header, width, height)) {
        SDL_RWclose(file);
        return fail("not a PNG file");
    }
    // The sizes are unsigned, so a header value with its top bit set counts as huge, not negative,
    // and is refused.
    if (width > MAX_SIDE_PIXELS || height > MAX_SIDE_PIXELS) {
        SDL_RWclose(file);
        return fail(std::to_string(width) + " x " + std::to_string(height) +
                    " pixels, more than the " + std::to_string(MAX_SIDE_PIXELS) + " x " +
                    std::to_string(MAX_SIDE_PIXELS) + " an image may have");
    }
    // Reading the header moved the position, and the decoder needs the file from its start. The
    // argument 1 below hands the file over to SDL_image, which closes it even on failure, so
    // nothing closes it after this.
    SDL_RWseek(file, 0, RW_SEEK_SET);
    SDL_Surface* loaded = IMG_LoadTyped_RW(file, 1, "PNG");
    if (loaded == nullptr) return fail(IMG_GetError());
    // Whatever pixel format the PNG had, this gives the byte order of Rgba, which the row copies
    // below rely on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) {
        if (error) *error = "could not convert image " + path + ": " + SDL_GetError();
        return std::nullopt;
    }
    Image image(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Surface rows may be padded, so the source steps by `pitch` bytes while the picture's own
    // rows are packed.
    for (int y = 0; y < image.height_; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        std::memcpy(&image.pixels_[static_cast<std::size_t>(y) * image.width_], row,
                    static_cast<std::size_t>(image.width_) * sizeof(Rgba));
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

bool Image::save_png(const std::string& path, std::string* error) const {
    if (empty()) {
        if (error) *error = "cannot save an empty image to " + path;
        return false;
    }
    static_assert(sizeof(Rgba) == 4);
    // The surface borrows `pixels_` without copying or owning it, so the vector must stay in place
    // until the surface is freed, and freeing it leaves the pixels alone. The row length of
    // `width_ * 4` relies on the assertion above.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<Rgba*>(pixels_.data()), width_, height_, 32, width_ * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        if (error) *error = std::string("could not make a surface: ") + SDL_GetError();
        return false;
    }
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok && error) *error = "could not save " + path + ": " + IMG_GetError();
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace engine
