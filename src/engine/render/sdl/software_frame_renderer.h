#pragma once
// SoftwareFrameRenderer: paints a frame into a picture with SDL's software renderer, with
// no window and no display (headless screenshots, tests).

#include <string>
#include <vector>

#include "engine/render/draw_request.h"
#include "engine/render/image.h"

namespace engine {

class SoftwareFrameRenderer {
public:
    // The frame of a width x height logical screen as a picture `scale` times as large (its
    // text drawn at that resolution); empty with `error` set when SDL fails.
    static Image render(const std::vector<DrawRequest>& requests, int width, int height,
                        const Color& background, std::string& error, int scale = 1);
};

}  // namespace engine
