/*
 * Loads kit and skin colours from two text files into rows of fixed width and turns them into
 * lookup images for recolouring. The constructor does all the reading; afterwards the rows stay as
 * they are, so the index from kit_row is also the y of that kit in team_palette_image. Each row
 * has its full width and each table at least one row, which the image builders rely on when they
 * index without checks.
 */
#include "art_palette.h"

#include <iostream>

#include "pixel_painter.h"
#include "source_text.h"

namespace {

std::vector<engine::Image::Rgba> parse_colors(const std::vector<std::string>& words,
                                              std::size_t first, std::size_t count,
                                              const std::string& where) {
    std::vector<engine::Image::Rgba> out;
    for (std::size_t i = first; i < words.size() && out.size() < count; ++i) {
        out.push_back(
            PixelPainter::from_hex(static_cast<std::uint32_t>(std::stoul(words[i], nullptr, 16))));
    }
    if (out.size() != count) {
        std::cerr << "assetgen: " << where << " needs " << count << " colours, has " << out.size()
                  << "\n";
        // Magenta pads a short row so that colors[column] stays in range: a kit line with 6
        // colours gets 2 magenta ones, as KIT_COLUMNS is 8.
        out.resize(count, PixelPainter::rgb(255, 0, 255));
    }
    return out;
}

}  // namespace

ArtPalette::ArtPalette(const std::string& source_dir) {
    for (const auto& line : SourceText::lines(source_dir + "/palettes/kits.txt")) {
        const auto words = SourceText::words(line);
        if (words.size() < 2) continue;
        kits_.push_back({words[1], parse_colors(words, 2, KIT_COLUMNS, "kit " + words[1])});
    }
    for (const auto& line : SourceText::lines(source_dir + "/palettes/skins.txt")) {
        const auto words = SourceText::words(line);
        if (words.size() < 2) continue;
        skins_.push_back(parse_colors(words, 2, SKIN_COLUMNS, "skin " + words[1]));
    }
    // Row 0 has to exist even when the file gave nothing: it supplies the key colours and stands
    // in for countries without a kit.
    if (kits_.empty())
        kits_.push_back(
            {"DEFAULT", std::vector<Rgba>(KIT_COLUMNS, PixelPainter::rgb(128, 128, 128))});
    if (skins_.empty())
        skins_.push_back(std::vector<Rgba>(SKIN_COLUMNS, PixelPainter::rgb(200, 160, 120)));
}

int ArtPalette::kit_row(const std::string& country) const {
    // Row 0 is the answer for no match anyway, so the search starts at 1; of two rows for one
    // country the first wins.
    for (std::size_t i = 1; i < kits_.size(); ++i) {
        if (kits_[i].country == country) return static_cast<int>(i);
    }
    return 0;
}

engine::Image ArtPalette::team_palette_image() const {
    engine::Image image(KIT_COLUMNS, static_cast<int>(kits_.size()));
    for (int row = 0; row < image.height(); ++row) {
        for (int column = 0; column < KIT_COLUMNS; ++column)
            image.set_pixel(column, row, kits_[row].colors[column]);
    }
    return image;
}

engine::Image ArtPalette::skin_palette_image() const {
    engine::Image image(SKIN_COLUMNS, static_cast<int>(skins_.size()));
    for (int row = 0; row < image.height(); ++row) {
        for (int column = 0; column < SKIN_COLUMNS; ++column)
            image.set_pixel(column, row, skins_[row][column]);
    }
    return image;
}
