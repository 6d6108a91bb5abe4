#pragma once
// One thing to paint, in logical screen pixels (280 x 180), after the camera and the canvas
// layer have been applied. The Canvas sorts them by layer, then z-index, then tree order.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/rect2.h"
#include "engine/core/vector2.h"

namespace engine {

class Texture;

struct DrawRequest {
    enum class Kind { RECT, TEXTURE, TEXT, POLYLINE, POLYGON };
    Kind kind = Kind::RECT;

    int layer = 0;
    int z_index = 0;
    uint64_t order = 0;     // tree order, filled in by the Canvas
    std::string node_name;  // the node that asked, for tests and diagnostics

    Rect2 rect;          // RECT, TEXTURE, TEXT: destination (size may be 0 for TEXT)
    Color color;         // fill colour or modulate, alpha included
    bool filled = true;  // RECT: false draws the outline only
    double width = 1.0;  // RECT outline and POLYLINE width

    std::shared_ptr<const Texture> texture;  // TEXTURE
    Rect2 source;                            // TEXTURE: part of the texture, in texture pixels
    bool flip_h = false;
    bool flip_v = false;

    std::string text;  // TEXT: one line
    // TEXT: the point of the line's measured width that stays put when it is drawn at another
    // scale, a little wider or narrower: 0 its left end, 0.5 its middle, 1 its right end.
    double text_anchor = 0.0;
    int font_size = 12;
    int outline_size = 0;
    Color outline_color{0, 0, 0, 1};

    std::vector<Vector2> points;  // POLYLINE, POLYGON
};

}  // namespace engine
