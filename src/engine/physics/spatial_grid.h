#pragma once
// SpatialGrid: the physics' broad phase. Items, numbered by their owner, are kept with their
// bounds in a grid of square cells hashed into a fixed table of buckets, so the field may be of
// any size; an item that spans very many cells, or whose bounds are not finite, is kept aside
// and offered to every query. A query finds the items whose bounds come within `slack` of a
// box, each once, in increasing number (the owner's creation order).

#include <cstdint>
#include <vector>

#include "engine/core/vector2.h"

namespace engine {

class SpatialGrid {
public:
    struct Box {
        Vector2 lo, hi;
    };
    // About a player's reach across.
    static constexpr double CELL_SIZE = 64.0;

    void clear();
    // Inserts the item, or moves it to its new bounds.
    void set(uint32_t item, const Box& box);
    void remove(uint32_t item);
    // Appends nothing to `out` but the items found, sorted; `out` is cleared first.
    void query(const Box& box, double slack, std::vector<uint32_t>& out);

private:
    static constexpr size_t BUCKETS = 1024;
    // More cells than this: kept aside (an item) or answered by going through every item (a query).
    static constexpr int64_t MAX_ITEM_CELLS = 64;
    static constexpr int64_t MAX_QUERY_CELLS = 1024;

    struct Cells {
        int64_t x0 = 0, y0 = 0, x1 = -1, y1 = -1;
        int64_t count() const { return (x1 - x0 + 1) * (y1 - y0 + 1); }
        bool operator==(const Cells&) const = default;
    };
    struct Entry {
        bool present = false;
        bool aside = false;
        bool finite = true;  // of the box, found once when it is set
        Box box;
        Cells cells;
    };

    // False when the box's cells cannot be counted (not finite, or too far out).
    static bool cells_of(const Box& box, double slack, Cells& out);
    static size_t bucket_of(int64_t x, int64_t y);
    template <class Fn>
    void for_each_bucket(const Cells& cells, Fn&& fn);
    bool touches(const Entry& e, const Box& box, double slack) const;

    std::vector<Entry> entries_;
    std::vector<std::vector<uint32_t>> buckets_ = std::vector<std::vector<uint32_t>>(BUCKETS);
    std::vector<uint32_t> aside_;
    std::vector<uint64_t> seen_;
    uint64_t query_serial_ = 0;
};

}  // namespace engine
