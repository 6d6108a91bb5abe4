#pragma once
// NestedRelease: lets nested containers die without recursion. A dying array or dictionary
// frees its items, and a container among them frees its own, so a value nested some thousands
// deep would overflow the stack in its destructors. Instead each dying container's data hands
// the containers that only it holds to a NestedRelease; the outermost one on the thread frees
// them one at a time from a work list, and the ones made while it runs join that list.

#include <vector>

#include "engine/core/variant.h"

namespace engine::detail {

class NestedRelease {
public:
    NestedRelease();
    ~NestedRelease();
    NestedRelease(const NestedRelease&) = delete;
    NestedRelease& operator=(const NestedRelease&) = delete;

    // Moves `value` out (leaving nil) when it is an array or a dictionary that nothing else
    // holds; shared containers and other values stay where they are.
    void take(Variant& value);

private:
    std::vector<Variant> own_;
    std::vector<Variant>* list_;
    bool outermost_;
};

}  // namespace engine::detail
