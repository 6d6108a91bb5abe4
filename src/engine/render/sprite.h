#pragma once
// Sprite: draws one frame of a texture. The texture is cut into a grid of hframes x vframes
// frames, numbered row by row. Centred sprites draw around their position; `offset` moves
// the picture; a negative x scale (here or on a parent) mirrors it, like flip_h.

#include <algorithm>
#include <memory>

#include "engine/render/canvas_item.h"
#include "engine/render/texture.h"

namespace engine {

class Sprite : public CanvasItem {
public:
    Sprite() = default;
    explicit Sprite(std::string name) : CanvasItem(std::move(name)) {}

    const std::shared_ptr<const Texture>& get_texture() const { return texture_; }
    void set_texture(std::shared_ptr<const Texture> texture) { texture_ = std::move(texture); }

    int get_hframes() const { return hframes_; }
    void set_hframes(int n) { hframes_ = std::max(1, n); }
    int get_vframes() const { return vframes_; }
    void set_vframes(int n) { vframes_ = std::max(1, n); }
    int get_frame() const { return frame_; }
    // A frame outside the grid draws the grid's last frame.
    void set_frame(int frame) { frame_ = std::max(0, frame); }

    bool is_flipped_h() const { return flip_h_; }
    void set_flip_h(bool flip) { flip_h_ = flip; }
    bool is_flipped_v() const { return flip_v_; }
    void set_flip_v(bool flip) { flip_v_ = flip; }
    const Vector2& get_offset() const { return offset_; }
    void set_offset(const Vector2& offset) { offset_ = offset; }
    bool is_centered() const { return centered_; }
    void set_centered(bool centered) { centered_ = centered; }

    // Size of one frame in texture pixels (0 without a texture).
    Vector2 get_frame_size() const;
    // The frame's rectangle in the sprite's own coordinates.
    Rect2 get_rect() const;

    void draw(Canvas& canvas, const CanvasTransform& at) const override;

private:
    std::shared_ptr<const Texture> texture_;
    int hframes_ = 1;
    int vframes_ = 1;
    int frame_ = 0;
    bool flip_h_ = false;
    bool flip_v_ = false;
    Vector2 offset_;
    bool centered_ = true;
};

}  // namespace engine
