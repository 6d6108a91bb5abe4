#pragma once
// Canvas: the frame's draw requests. `collect` walks the tree in order, lets every visible
// CanvasItem add its requests (in screen pixels: the current camera applies to the world,
// not to canvas layers), and sorts them by layer, z-index and tree order.

#include <vector>

#include "engine/core/color.h"
#include "engine/core/vector2.h"
#include "engine/render/draw_request.h"

namespace engine {

class Node;
class SceneTree;

// Where a CanvasItem draws: its transform to the screen and inherited state.
struct CanvasTransform {
    Vector2 origin;           // screen position of the node's local (0, 0)
    Vector2 scale{1.0, 1.0};  // screen pixels per local unit (x < 0: mirrored)
    Color modulate;           // inherited tint, the item's own included
    int layer = 0;
    int z_index = 0;  // resolved (absolute) z-index

    Vector2 to_screen(const Vector2& local) const { return origin + local * scale; }
};

class Canvas {
public:
    void clear() { requests_.clear(); }
    // Adds a request with the item's layer and z-index.
    void add(DrawRequest request, const CanvasTransform& at, const std::string& node_name);

    // Clears, walks the tree from its root and sorts.
    void collect(const SceneTree& tree);
    void collect(const Node* root);

    const std::vector<DrawRequest>& requests() const { return requests_; }

private:
    void walk(const Node* node, CanvasTransform at);

    std::vector<DrawRequest> requests_;
    std::vector<size_t> order_;  // for the sort, kept to spare the allocations
    std::vector<DrawRequest> sorted_;
    uint64_t next_order_ = 0;
    Vector2 camera_shift_;  // added to world positions: screen centre - camera centre
};

}  // namespace engine
