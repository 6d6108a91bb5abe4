#include "engine/core/nested_release.h"

#include <utility>

#include "engine/core/array.h"
#include "engine/core/dictionary.h"

namespace engine::detail {

namespace {
// The work list of the release running on this thread, if any. A plain pointer: it must stay
// usable while statics die at exit.
thread_local std::vector<Variant>* running_list = nullptr;
}  // namespace

NestedRelease::NestedRelease() : list_(running_list), outermost_(running_list == nullptr) {
    if (outermost_) {
        list_ = &own_;
        running_list = list_;
    }
}

NestedRelease::~NestedRelease() {
    if (!outermost_) return;
    while (!own_.empty()) {
        // Dying here, the container hands its own sole containers to this list.
        Variant last = std::move(own_.back());
        own_.pop_back();
    }
    running_list = nullptr;
}

void NestedRelease::take(Variant& value) {
    // The copy made to look at the container counts as a second holder.
    bool sole = false;
    if (value.is_array()) {
        sole = value.as_array().data().use_count() == 2;
    } else if (value.is_dictionary()) {
        sole = value.as_dictionary().data().use_count() == 2;
    }
    if (!sole) return;
    list_->push_back(std::move(value));
    value = Variant();
}

}  // namespace engine::detail
