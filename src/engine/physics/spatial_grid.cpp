/*
 * Keeps items in hashed square cells so that a box query looks at a few buckets instead of every
 * item. Setting an item files its number in the bucket of each cell its bounds cover, or in a side
 * list; removal walks the same stored cells to take it out again. Queries gather candidates from
 * the buckets and the side list, drop repeats by a per-query serial, and test the real bounds,
 * since unrelated cells can share a bucket.
 */
#include "engine/physics/spatial_grid.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Cells past this many from the origin are not counted (the conversion stays exact).
constexpr double MAX_CELL_INDEX = 1e12;

bool finite(const SpatialGrid::Box& b) {
    return std::isfinite(b.lo.x) && std::isfinite(b.lo.y) && std::isfinite(b.hi.x) &&
           std::isfinite(b.hi.y);
}
}  // namespace

// Leaves `out` untouched on failure. Rounding down keeps cells even across zero: with no slack, x
// from -10 to 70 covers cells -1 to 1, where a plain cast would put -10 in cell 0.
bool SpatialGrid::cells_of(const Box& box, double slack, Cells& out) {
    if (!finite(box)) return false;
    const double x0 = std::floor((box.lo.x - slack) / CELL_SIZE);
    const double y0 = std::floor((box.lo.y - slack) / CELL_SIZE);
    const double x1 = std::floor((box.hi.x + slack) / CELL_SIZE);
    const double y1 = std::floor((box.hi.y + slack) / CELL_SIZE);
    for (double c : {x0, y0, x1, y1}) {
        if (std::fabs(c) > MAX_CELL_INDEX) return false;
    }
    out = {static_cast<int64_t>(x0), static_cast<int64_t>(y0), static_cast<int64_t>(x1),
           static_cast<int64_t>(y1)};
    return true;
}

// Negative cells wrap as unsigned. The mask picks a valid bucket only while BUCKETS is a power of
// two.
size_t SpatialGrid::bucket_of(int64_t x, int64_t y) {
    const uint64_t h = static_cast<uint64_t>(x) * 0x9E3779B97F4A7C15ull ^
                       static_cast<uint64_t>(y) * 0xC2B2AE3D27D4EB4Full;
    return static_cast<size_t>((h ^ (h >> 29)) & (BUCKETS - 1));
}

template <class Fn>
void SpatialGrid::for_each_bucket(const Cells& cells, Fn&& fn) {
    for (int64_t y = cells.y0; y <= cells.y1; ++y) {
        for (int64_t x = cells.x0; x <= cells.x1; ++x) fn(buckets_[bucket_of(x, y)]);
    }
}

// Bounds exactly `slack` apart still count as touching.
bool SpatialGrid::touches(const Entry& e, const Box& box, double slack) const {
    if (!e.finite) return true;
    return !(box.hi.x + slack < e.box.lo.x || e.box.hi.x + slack < box.lo.x ||
             box.hi.y + slack < e.box.lo.y || e.box.hi.y + slack < box.lo.y);
}

// The query serial keeps running, so old marks in `seen_` can't match a later query.
void SpatialGrid::clear() {
    for (auto& bucket : buckets_) bucket.clear();
    entries_.clear();
    aside_.clear();
}

void SpatialGrid::set(uint32_t item, const Box& box) {
    // Most moves stay within the same cells: the buckets stay as they are.
    Cells cells;
    if (item < entries_.size() && entries_[item].present && !entries_[item].aside &&
        cells_of(box, 0.0, cells) && cells == entries_[item].cells) {
        entries_[item].box = box;
        entries_[item].finite = true;
        return;
    }
    // Must come before the entry changes: removal finds the buckets through the old cells and
    // `aside`.
    remove(item);
    if (entries_.size() <= item) entries_.resize(item + 1);
    Entry& e = entries_[item];
    e.present = true;
    e.box = box;
    e.finite = finite(box);
    e.aside = !cells_of(box, 0.0, e.cells) || e.cells.count() > MAX_ITEM_CELLS;
    if (e.aside) {
        aside_.push_back(item);
        return;
    }
    // Two cells of one item may share a bucket, which then lists it twice; removal drops one copy
    // per cell, so the counts match.
    for_each_bucket(e.cells, [item](std::vector<uint32_t>& bucket) { bucket.push_back(item); });
}

void SpatialGrid::remove(uint32_t item) {
    if (item >= entries_.size() || !entries_[item].present) return;
    Entry& e = entries_[item];
    auto drop_one = [item](std::vector<uint32_t>& list) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it == list.end()) return;
        *it = list.back();
        list.pop_back();
    };
    if (e.aside)
        drop_one(aside_);
    else
        for_each_bucket(e.cells, drop_one);
    e.present = false;
}

void SpatialGrid::query(const Box& box, double slack, std::vector<uint32_t>& out) {
    out.clear();
    // New marks start at 0, which no query uses, as the first serial is 1.
    if (seen_.size() < entries_.size()) seen_.resize(entries_.size(), 0);
    const uint64_t serial = ++query_serial_;
    auto consider = [&](uint32_t item) {
        if (seen_[item] == serial) return;
        seen_[item] = serial;
        if (touches(entries_[item], box, slack)) out.push_back(item);
    };
    Cells cells;
    if (cells_of(box, slack, cells) && cells.count() <= MAX_QUERY_CELLS) {
        for_each_bucket(cells, [&](std::vector<uint32_t>& bucket) {
            for (uint32_t item : bucket) consider(item);
        });
        for (uint32_t item : aside_) consider(item);
    } else {
        // A box over most of the world (or not finite): every item is a candidate.
        for (uint32_t item = 0; item < entries_.size(); ++item) {
            if (!entries_[item].present) continue;
            if (!finite(box) || touches(entries_[item], box, slack)) {
                seen_[item] = serial;
                out.push_back(item);
            }
        }
    }
    // Bucket order follows the hash and past removals, so only sorting makes the result
    // repeatable.
    std::sort(out.begin(), out.end());
}

}  // namespace engine
