#pragma once
// Weak handle to an Object. Reads as null once the object is destroyed, so anything kept
// across frames (sessions, targets, records) holds one of these instead of a raw pointer.

#include <memory>

#include "engine/core/object.h"

namespace engine {

template <class T>
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(std::nullptr_t) {}
    ObjectRef(T* object) {
        if (object != nullptr) {
            ptr_ = object;
            life_ = static_cast<const Object*>(object)->life_token();
        }
    }
    template <class U>
    ObjectRef(const ObjectRef<U>& other) : ObjectRef(static_cast<T*>(other.get())) {}

    T* get() const { return life_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool is_valid() const { return get() != nullptr; }
    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }

    // Two handles are equal when they name the same live object (or are both null).
    bool operator==(const ObjectRef& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

    // Downcast; null when the object is gone or of another type.
    template <class U>
    U* as() const {
        return dynamic_cast<U*>(get());
    }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<void> life_;
};

}  // namespace engine
