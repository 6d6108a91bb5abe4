/*
 * Stamps short labels into an image from a fixed table of 3 x 5 glyphs. Measuring and drawing
 * share one grid, a cell of four columns per character including the gap, so a caller can size a
 * picture with text_width and then draw into it without further checks of the spacing.
 */
#include "pixel_font.h"

#include <map>

namespace {

// Each glyph: five rows of three cells, '#' set.
const std::map<char, const char*>& glyphs() {
    // Built on the first call and shared afterwards. Cells are stored row by row, 15 to a glyph;
    // there are no lowercase entries and no case conversion.
    static const std::map<char, const char*> table{
        {'A', ".#.#.#####.##.#"}, {'B', "##.#.###.#.###."}, {'C', ".###..#..#...##"},
        {'D', "##.#.##.##.###."}, {'E', "####..##.#..###"}, {'F', "####..##.#..#.."},
        {'G', ".###..#.##.#.##"}, {'H', "#.##.#####.##.#"}, {'I', "###.#..#..#.###"},
        {'J', "..#..#..##.#.#."}, {'K', "#.##.###.#.##.#"}, {'L', "#..#..#..#..###"},
        {'M', "#.########.##.#"}, {'N', "##.#.##.##.##.#"}, {'O', ".#.#.##.##.#.#."},
        {'P', "##.#.###.#..#.."}, {'Q', ".#.#.##.###..##"}, {'R', "##.#.###.#.##.#"},
        {'S', ".###...#...###."}, {'T', "###.#..#..#..#."}, {'U', "#.##.##.##.####"},
        {'V', "#.##.##.##.#.#."}, {'W', "#.##.########.#"}, {'X', "#.##.#.#.#.##.#"},
        {'Y', "#.##.#.#..#..#."}, {'Z', "###..#.#.#..###"}, {'0', "####.##.##.####"},
        {'1', ".#.##..#..#.###"}, {'2', "##...#.#.#..###"}, {'3', "##...#.#...###."},
        {'4', "#.##.####..#..#"}, {'5', "####..##...###."}, {'6', ".###..####.####"},
        {'7', "###..#.#..#..#."}, {'8', "####.#####.####"}, {'9', "####.####..###."},
        {'-', "......###......"}, {'?', "##...#.#.....#."}, {'!', ".#..#..#.....#."},
        {' ', "..............."},
    };
    return table;
}

}  // namespace

int PixelFont::text_width(const std::string& text, int scale) {
    // The gap after the last character is taken off: "CPU" at scale 2 is 3 * 4 * 2 - 2 = 22. Empty
    // text is handled apart because the formula would give -scale.
    return text.empty() ? 0 : static_cast<int>(text.size()) * 4 * scale - scale;
}

void PixelFont::draw(engine::Image& image, int x, int y, const std::string& text,
                     engine::Image::Rgba color, int scale) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto found = glyphs().find(text[i]);
        // A character without a glyph draws nothing but still takes its cell, because positions
        // come from the index i and not from a running cursor.
        if (found == glyphs().end()) continue;
        const std::string cells = found->second;
        for (int c = 0; c < 15 && c < static_cast<int>(cells.size()); ++c) {
            if (cells[c] != '#') continue;
            // c % 3 is the column and c / 3 the row: cell 7 is the middle one, column 1 of row 2.
            image.fill_rect(x + (static_cast<int>(i) * 4 + c % 3) * scale, y + (c / 3) * scale,
                            scale, scale, color);
        }
    }
}
