#pragma once
// CanvasLayer: draws its children on a layer of their own above the world (the HUD, the
// touch overlay). The camera does not move them; `offset` does. Higher layers draw later.

#include "engine/core/node.h"
#include "engine/core/vector2.h"

namespace engine {

class CanvasLayer : public Node {
public:
    CanvasLayer() = default;
    explicit CanvasLayer(std::string name) : Node(std::move(name)) {}

    int get_layer() const { return layer_; }
    void set_layer(int layer) { layer_ = layer; }
    const Vector2& get_offset() const { return offset_; }
    void set_offset(const Vector2& offset) { offset_ = offset; }
    bool is_visible() const { return visible_; }
    void set_visible(bool visible) { visible_ = visible; }
    void show() { visible_ = true; }
    void hide() { visible_ = false; }

private:
    int layer_ = 1;
    Vector2 offset_;
    bool visible_ = true;
};

}  // namespace engine
