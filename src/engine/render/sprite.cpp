/*
 * Cuts one frame out of a sheet and submits it to the canvas as a textured rectangle, with
 * mirroring carried in flip flags.
 */
#include "engine/render/sprite.h"

#include <algorithm>
#include <cmath>

namespace engine {

Vector2 Sprite::get_frame_size() const {
    if (!texture_) return {};
    return {std::floor(texture_->get_width() / double(hframes_)),
            std::floor(texture_->get_height() / double(vframes_))};
}

Rect2 Sprite::get_rect() const {
    Vector2 size = get_frame_size();
    Vector2 top_left = offset_;
    // Half the size is floored so that an odd frame starts on a whole pixel: 15 wide begins at -7.
    if (centered_) top_left -= Vector2(std::floor(size.x / 2.0), std::floor(size.y / 2.0));
    return {top_left, size};
}

void Sprite::draw(Canvas& canvas, const CanvasTransform& at) const {
    if (!texture_ || texture_->get_width() == 0 || texture_->get_height() == 0) return;
    Vector2 size = get_frame_size();
    if (size.x <= 0 || size.y <= 0) return;
    int frame = std::clamp(frame_, 0, hframes_ * vframes_ - 1);
    Rect2 local = get_rect();
    Vector2 a = at.to_screen(local.position);
    Vector2 b = at.to_screen(local.end());
    DrawRequest r;
    r.kind = DrawRequest::Kind::TEXTURE;
    // Under a negative scale `b` lies left of or above `a`, so the corners are sorted to keep the
    // size positive.
    r.rect =
        Rect2(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
    r.texture = texture_;
    // With 4 columns, frame 6 is column 2 of row 1.
    r.source = Rect2((frame % hframes_) * size.x, (frame / hframes_) * size.y, size.x, size.y);
    r.flip_h = flip_h_ != (at.scale.x < 0);
    r.flip_v = flip_v_ != (at.scale.y < 0);
    r.color = item_color(at, Color());
    canvas.add(std::move(r), at, get_name());
}

}  // namespace engine
