#pragma once

#include "engine/render/image.h"

namespace engine {

// Kit and skin colouring of the player sprite sheet, done on the CPU.
//
// The sheet is drawn in "key" colours. Each palette image holds one column per key colour:
// its row 0 gives the key colours themselves and row r their replacement for index r (so
// index 0 draws the sheet as it is). For every pixel of the sheet whose colour (alpha
// ignored) equals a key of the skin palette, the colour is taken from that column of the
// chosen skin row; likewise for the team palette and the kit row. Every other pixel, and
// every pixel's alpha, is kept. This is what a colour-replacing shader with the uniforms
// "skin_color" and "team_color" would do per fragment.
//
// A row outside a palette is clamped to its nearest row (like a clamped texture sample);
// a key column whose row-0 pixel is fully transparent is unused.
class PaletteRecolor {
  public:
    PaletteRecolor() = default;
    PaletteRecolor(Image skin_palette, Image team_palette);

    int skin_rows() const { return skin_palette_.height(); }
    int kit_rows() const { return team_palette_.height(); }

    // The sheet recoloured for (skin row, kit row).
    Image recolor(const Image& sheet, int skin_row, int kit_row) const;

  private:
    Image skin_palette_;
    Image team_palette_;
};

}  // namespace engine
