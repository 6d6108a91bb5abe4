#pragma once
// Base of shared, reference-counted engine objects (data records, rules objects) that can
// travel inside a Variant. Held by std::shared_ptr.

namespace engine {

class Resource {
public:
    virtual ~Resource() = default;
};

}  // namespace engine
