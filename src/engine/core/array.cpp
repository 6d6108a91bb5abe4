/*
 * Builds, searches, copies and compares the list behind an Array, and hands its items to
 * NestedRelease when the last owner goes.
 */
#include "engine/core/array.h"

#include "engine/core/nested_release.h"

namespace engine {

detail::ArrayData::~ArrayData() {
    detail::NestedRelease release;
    for (Variant& item : items) release.take(item);
}

Array::Array() : data_(std::make_shared<detail::ArrayData>()) {}

// The delegated constructor makes the list that is filled here.
Array::Array(std::initializer_list<Variant> items) : Array() { data_->items.assign(items.begin(), items.end()); }

bool Array::has(const Variant& v) const {
    for (const auto& item : data_->items) {
        if (item == v) return true;
    }
    return false;
}

Array Array::duplicate(bool deep) const {
    Array copy;
    copy.data_->items.reserve(size());
    for (const auto& item : data_->items) copy.data_->items.push_back(deep ? item.duplicate(true) : item);
    return copy;
}

bool Array::operator==(const Array& other) const {
    // One shared list equals itself without a walk over its items.
    if (data_ == other.data_) return true;
    return data_->items == other.data_->items;
}

}  // namespace engine
