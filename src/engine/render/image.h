#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// A picture in CPU memory: width x height pixels of 8-bit RGBA, row-major, top row first.
//
// It is what PNG files become before they are turned into textures, and what the palette
// recolouring and the asset tools work on. Reading outside the picture gives a transparent
// pixel and writing outside it does nothing, so drawing code can clip for free.
class Image {
  public:
    // One pixel, laid out as four bytes R, G, B, A (SDL_PIXELFORMAT_RGBA32).
    struct Rgba {
        std::uint8_t r = 0;
        std::uint8_t g = 0;
        std::uint8_t b = 0;
        std::uint8_t a = 0;

        friend bool operator==(const Rgba&, const Rgba&) = default;
        // Colour without alpha, as 0xRRGGBB: the key a palette matches on.
        std::uint32_t rgb() const { return (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b; }
    };

    static constexpr Rgba TRANSPARENT{0, 0, 0, 0};

    Image() = default;
    // A picture of the given size filled with `fill`; a negative size counts as 0.
    Image(int width, int height, Rgba fill = TRANSPARENT);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    Rgba get_pixel(int x, int y) const;
    void set_pixel(int x, int y, Rgba color);
    void fill(Rgba color);
    void fill_rect(int x, int y, int w, int h, Rgba color);

    // Draws `source` with its top-left corner at (x, y), composited over this picture
    // ("source over"); fully opaque and fully transparent pixels are exact.
    void blit(const Image& source, int x, int y);
    // Like blit, but copies the pixels as they are, alpha included.
    void copy_from(const Image& source, int x, int y);
    // The part of the picture inside the rectangle (clipped to the picture).
    Image sub_image(int x, int y, int w, int h) const;
    // The picture mirrored left to right.
    Image flipped_horizontally() const;
    // Every pixel repeated `factor` times in both directions (factor < 1 counts as 1).
    Image scaled(int factor) const;

    const std::vector<Rgba>& pixels() const { return pixels_; }
    // True when at least one pixel is not fully transparent.
    bool has_visible_pixels() const;

    // The widest and tallest picture load_png decodes (16 MB of pixels): the game's own art is
    // far smaller.
    static constexpr std::uint32_t MAX_SIDE_PIXELS = 2048;

    // Decodes a PNG file. A file that is no PNG, or whose picture is wider or taller than
    // MAX_SIDE_PIXELS, is refused before it is decoded. On failure the answer is empty and
    // `error`, when given, says why.
    static std::optional<Image> load_png(const std::string& path, std::string* error = nullptr);
    // Writes the picture as a PNG file; false (with `error`) when it cannot.
    bool save_png(const std::string& path, std::string* error = nullptr) const;

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Rgba> pixels_;
};

}  // namespace engine
