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
    bool sole = false;
    if (const auto* array = std::get_if<std::shared_ptr<ArrayData>>(&value.value_)) {
        sole = array->use_count() == 1;
    } else if (const auto* dictionary = std::get_if<std::shared_ptr<DictionaryData>>(&value.value_)) {
        sole = dictionary->use_count() == 1;
    }
    if (!sole) return;
    list_->push_back(std::move(value));
    value = Variant();
}

}  // namespace engine::detail
