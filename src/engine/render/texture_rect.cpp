/*
 * Works out, for the chosen stretch mode, which part of the texture goes where in the node's
 * rectangle, and submits each pair as a draw request.
 */
#include "engine/render/texture_rect.h"

#include <algorithm>

#include "engine/render/screen_rect.h"

namespace engine {

void TextureRect::draw(Canvas& canvas, const CanvasTransform& at) const {
    // An empty texture must stop here: the tile loops would never advance, and the aspect modes
    // would divide by zero.
    if (!texture_ || texture_->get_width() == 0 || texture_->get_height() == 0) return;
    if (size_.x <= 0 || size_.y <= 0) return;
    Vector2 tex = texture_->get_size();
    auto emit = [&](Rect2 dest, Rect2 source) {
        DrawRequest r;
        r.kind = DrawRequest::Kind::TEXTURE;
        r.rect = screen_rect(at, dest);
        r.texture = texture_;
        r.source = source;
        r.flip_h = flip_h_ != (at.scale.x < 0);
        r.flip_v = flip_v_ != (at.scale.y < 0);
        r.color = item_color(at, Color());
        canvas.add(std::move(r), at, get_name());
    };
    Rect2 whole({}, tex);
    switch (stretch_mode_) {
        case StretchMode::SCALE:
            emit(Rect2({}, size_), whole);
            break;
        case StretchMode::TILE:
            for (double y = 0; y < size_.y; y += tex.y)
                for (double x = 0; x < size_.x; x += tex.x) {
                    // The last column and row are cropped, not squeezed, as source and target
                    // shrink together: a 16 wide texture fills 40 with 16, 16 and 8.
                    Vector2 part{std::min(tex.x, size_.x - x), std::min(tex.y, size_.y - y)};
                    emit(Rect2({x, y}, part), Rect2({}, part));
                }
            break;
        case StretchMode::KEEP:
            emit(Rect2({}, tex), whole);
            break;
        case StretchMode::KEEP_CENTERED:
            // A texture larger than the rectangle gets a negative offset and sticks out equally on
            // both sides.
            emit(Rect2((size_ - tex) / 2.0, tex), whole);
            break;
        case StretchMode::KEEP_ASPECT:
        case StretchMode::KEEP_ASPECT_CENTERED: {
            // A 50 x 20 texture in a 100 x 60 rectangle gets min(2, 3) = 2 and shows at 100 x 40,
            // centred 10 down.
            double scale = std::min(size_.x / tex.x, size_.y / tex.y);
            Vector2 shown = tex * scale;
            Vector2 at_pos =
                stretch_mode_ == StretchMode::KEEP_ASPECT ? Vector2{} : (size_ - shown) / 2.0;
            emit(Rect2(at_pos, shown), whole);
            break;
        }
        case StretchMode::KEEP_ASPECT_COVERED: {
            // The same sizes give max(2, 3) = 3 here: about 33.3 x 20 of the texture is seen,
            // starting at x 8.3.
            double scale = std::max(size_.x / tex.x, size_.y / tex.y);
            Vector2 seen = size_ / scale;  // the part of the texture that fills the rectangle
            emit(Rect2({}, size_), Rect2((tex - seen) / 2.0, seen));
            break;
        }
    }
}

}  // namespace engine
