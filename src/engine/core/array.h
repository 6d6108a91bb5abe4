/*
 * Forwards list operations to a std::vector held through a shared_ptr. Members use that pointer
 * without a null check, and a change made through one copy shows in the others; const protects
 * only access through that one Array.
 */
#pragma once
// Shared list of Variants. Copies of an Array refer to the same list; duplicate() copies.

#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/core/variant.h"

namespace engine {

namespace detail {
struct ArrayData {
    std::vector<Variant> items;
    // Frees nested containers without recursion (NestedRelease).
    ~ArrayData();
};
}  // namespace detail

class Array {
public:
    Array();
    Array(std::initializer_list<Variant> items);
    // Takes part in an existing list instead of making one; `data` must not be null.
    explicit Array(std::shared_ptr<detail::ArrayData> data) : data_(std::move(data)) {}

    size_t size() const { return data_->items.size(); }
    bool empty() const { return data_->items.empty(); }
    // Unchecked, unlike get(): `i` must be below size(). The reference ends when the list
    // reallocates.
    Variant& operator[](size_t i) { return data_->items[i]; }
    const Variant& operator[](size_t i) const { return data_->items[i]; }
    // Nil for an index out of range.
    Variant get(size_t i) const { return i < size() ? data_->items[i] : Variant(); }
    Array& push_back(Variant v) {
        data_->items.push_back(std::move(v));
        return *this;
    }
    // An index past the end appends: 9 in a list of 3 inserts at 3.
    void insert(size_t i, Variant v) { data_->items.insert(data_->items.begin() + static_cast<long>(std::min(i, size())), std::move(v)); }
    void remove_at(size_t i) {
        // An index out of range is ignored.
        if (i < size()) data_->items.erase(data_->items.begin() + static_cast<long>(i));
    }
    bool has(const Variant& v) const;
    void clear() { data_->items.clear(); }
    std::vector<Variant>::iterator begin() { return data_->items.begin(); }
    std::vector<Variant>::iterator end() { return data_->items.end(); }
    std::vector<Variant>::const_iterator begin() const { return data_->items.begin(); }
    std::vector<Variant>::const_iterator end() const { return data_->items.end(); }

    Array duplicate(bool deep = false) const;
    bool same_as(const Array& other) const { return data_ == other.data_; }
    bool operator==(const Array& other) const;

    const std::shared_ptr<detail::ArrayData>& data() const { return data_; }

private:
    std::shared_ptr<detail::ArrayData> data_;
};

}  // namespace engine
