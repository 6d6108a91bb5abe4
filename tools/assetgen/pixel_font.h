#pragma once

#include <string>

#include "engine/render/image.h"

// A 3 x 5 capital-letter font for labels baked into art (props, stage titles, icons).
class PixelFont {
  public:
    static int text_width(const std::string& text, int scale = 1);
    static void draw(engine::Image& image, int x, int y, const std::string& text,
                     engine::Image::Rgba color, int scale = 1);
};
