#pragma once
// CanvasItem: a positioned node that draws. `modulate` tints the item and its children,
// `self_modulate` the item only. Subclasses add their requests in `draw`.

#include "engine/core/color.h"
#include "engine/core/node_2d.h"
#include "engine/render/canvas.h"

namespace engine {

class CanvasItem : public Node2D {
public:
    CanvasItem() = default;
    explicit CanvasItem(std::string name) : Node2D(std::move(name)) {}

    const Color& get_modulate() const { return modulate_; }
    void set_modulate(const Color& color) { modulate_ = color; }
    const Color& get_self_modulate() const { return self_modulate_; }
    void set_self_modulate(const Color& color) { self_modulate_ = color; }
    // Opacity is the alpha of the modulate.
    void set_opacity(double alpha) { modulate_.a = static_cast<float>(alpha); }

    // `at.modulate` already holds the inherited tint times this item's modulate.
    virtual void draw(Canvas& canvas, const CanvasTransform& at) const = 0;

protected:
    Color item_color(const CanvasTransform& at, const Color& own) const {
        return own * at.modulate * self_modulate_;
    }

private:
    Color modulate_;
    Color self_modulate_;
};

}  // namespace engine
