/*
 * Merges both palettes into one table from key colour to replacement, then passes each pixel of a
 * copy of the sheet through it once, so a replaced colour is not looked up again.
 */
#include "engine/render/palette_recolor.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace engine {

PaletteRecolor::PaletteRecolor(Image skin_palette, Image team_palette)
    : skin_palette_(std::move(skin_palette)), team_palette_(std::move(team_palette)) {}

namespace {

void add_replacements(const Image& palette, int row,
                      std::unordered_map<std::uint32_t, Image::Rgba>& table) {
    if (palette.empty()) return;
    // With 4 rows, row 9 becomes 3 and row -2 becomes 0.
    row = std::clamp(row, 0, palette.height() - 1);
    for (int column = 0; column < palette.width(); ++column) {
        const Image::Rgba key = palette.get_pixel(column, 0);
        if (key.a == 0) continue;
        // The first column with a key wins, as the shader tests the keys in column order.
        table.emplace(key.rgb(), palette.get_pixel(column, row));
    }
}

}  // namespace

Image PaletteRecolor::recolor(const Image& sheet, int skin_row, int kit_row) const {
    std::unordered_map<std::uint32_t, Image::Rgba> table;
    // Skin goes in first: emplace() keeps an existing entry, so a key found in both palettes takes
    // its skin replacement.
    add_replacements(skin_palette_, skin_row, table);
    add_replacements(team_palette_, kit_row, table);

    Image out = sheet;
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
            const Image::Rgba pixel = out.get_pixel(x, y);
            if (pixel.a == 0) continue;
            const auto found = table.find(pixel.rgb());
            if (found == table.end()) continue;
            Image::Rgba replaced = found->second;
            // The lookup ignores alpha, so the pixel's own alpha has to be put back.
            replaced.a = pixel.a;
            out.set_pixel(x, y, replaced);
        }
    }
    return out;
}

}  // namespace engine
