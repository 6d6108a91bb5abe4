#pragma once
// TextureRect: a texture fitted into a rectangle (top-left at the node's position).

#include <memory>

#include "engine/render/canvas_item.h"
#include "engine/render/texture.h"

namespace engine {

class TextureRect : public CanvasItem {
public:
    enum class StretchMode {
        SCALE,                 // stretched to the rectangle
        TILE,                  // repeated from the top-left corner
        KEEP,                  // natural size at the top-left corner
        KEEP_CENTERED,         // natural size, centred
        KEEP_ASPECT,           // as large as fits, aspect kept, at the top-left
        KEEP_ASPECT_CENTERED,  // as large as fits, aspect kept, centred
        KEEP_ASPECT_COVERED,   // covers the rectangle, aspect kept, centred and cropped
    };

    TextureRect() = default;
    explicit TextureRect(std::string name) : CanvasItem(std::move(name)) {}

    const std::shared_ptr<const Texture>& get_texture() const { return texture_; }
    void set_texture(std::shared_ptr<const Texture> texture) { texture_ = std::move(texture); }
    const Vector2& get_size() const { return size_; }
    void set_size(const Vector2& size) { size_ = size; }
    StretchMode get_stretch_mode() const { return stretch_mode_; }
    void set_stretch_mode(StretchMode mode) { stretch_mode_ = mode; }
    bool is_flipped_h() const { return flip_h_; }
    void set_flip_h(bool flip) { flip_h_ = flip; }
    bool is_flipped_v() const { return flip_v_; }
    void set_flip_v(bool flip) { flip_v_ = flip; }

    void draw(Canvas& canvas, const CanvasTransform& at) const override;

private:
    std::shared_ptr<const Texture> texture_;
    Vector2 size_;
    StretchMode stretch_mode_ = StretchMode::SCALE;
    bool flip_h_ = false;
    bool flip_v_ = false;
};

}  // namespace engine
