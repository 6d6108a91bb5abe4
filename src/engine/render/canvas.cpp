/*
 * Builds the frame's list of draw requests by walking the node tree, with position, scale, tint,
 * layer and z-index handed down from parent to child. Items get the canvas to draw on and reach
 * the list through `add`; the list is then sorted only if it is out of order.
 */
#include "engine/render/canvas.h"

#include <algorithm>
#include <numeric>

#include "engine/core/scene_tree.h"
#include "engine/render/camera.h"
#include "engine/render/canvas_item.h"
#include "engine/render/canvas_layer.h"
#include "engine/render/viewport.h"

namespace engine {

namespace {
// Z-indices beyond this range are held to it.
constexpr int Z_LIMIT = 4096;
}  // namespace

void Canvas::add(DrawRequest request, const CanvasTransform& at, const std::string& node_name) {
    request.layer = at.layer;
    request.z_index = at.z_index;
    request.order = next_order_++;
    request.node_name = node_name;
    requests_.push_back(std::move(request));
}

void Canvas::collect(const SceneTree& tree) {
    collect(tree.get_root());
}

void Canvas::collect(const Node* root) {
    requests_.clear();
    next_order_ = 0;
    camera_shift_ = {};
    Camera* camera = Viewport::singleton().get_current_camera();
    // Centres the camera's point: with a visible size of 200x100 and a camera centre of (150, 80)
    // the shift is (-50, -30), so that point lands at (100, 50).
    if (camera != nullptr && camera->is_inside_tree())
        camera_shift_ =
            Viewport::singleton().get_visible_size() / 2.0 - camera->get_screen_center_position();
    if (root == nullptr) return;
    CanvasTransform at;
    at.origin = camera_shift_;
    walk(root, at);
    auto before = [](const DrawRequest& a, const DrawRequest& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        return a.z_index < b.z_index;
    };
    if (std::is_sorted(requests_.begin(), requests_.end(), before)) return;
    // Requests are large: their places are sorted, and each is moved once.
    order_.resize(requests_.size());
    std::iota(order_.begin(), order_.end(), size_t{0});
    // Only layer and z-index are compared, so stability is what keeps tree order among equals.
    std::stable_sort(order_.begin(), order_.end(),
                     [&](size_t a, size_t b) { return before(requests_[a], requests_[b]); });
    sorted_.clear();
    sorted_.reserve(requests_.size());
    for (size_t i : order_) sorted_.push_back(std::move(requests_[i]));
    requests_.swap(sorted_);
}

void Canvas::walk(const Node* node, CanvasTransform at) {
    // Most nodes that draw are 2D nodes: asked first, they cost one cast less.
    if (const auto* node2d = dynamic_cast<const Node2D*>(node)) {
        // Returning here skips the children too.
        if (!node2d->is_visible()) return;
        // The position is in the parent's units, so it is applied before this node's own scale.
        // With origin 10, scale 2, position 5 and own scale 3, the origin becomes 20 and the scale
        // 6.
        at.origin = at.to_screen(node2d->get_position());
        at.scale = at.scale * node2d->get_scale();
        int z =
            node2d->is_z_relative() ? at.z_index + node2d->get_z_index() : node2d->get_z_index();
        at.z_index = std::clamp(z, -Z_LIMIT, Z_LIMIT);
        if (const auto* item = dynamic_cast<const CanvasItem*>(node)) {
            at.modulate = at.modulate * item->get_modulate();
            item->draw(*this, at);
        }
    } else if (const auto* layer = dynamic_cast<const CanvasLayer*>(node)) {
        if (!layer->is_visible()) return;
        // A layer starts afresh: camera shift, scale, tint and z-index from above are dropped for
        // everything below it.
        at = CanvasTransform{};
        at.origin = layer->get_offset();
        at.layer = layer->get_layer();
    }
    for (size_t i = 0; i < node->get_child_count(); ++i) walk(node->get_child(i), at);
}

}  // namespace engine
