#pragma once
// Base of every engine object that can be referred to weakly (nodes, timers, tweens).
// An object owns a life token; handles and signal connections watch the token, so they
// read as dead the moment the object is destroyed.

#include <cstdint>
#include <memory>

namespace engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint64_t get_instance_id() const { return instance_id_; }
    std::weak_ptr<void> life_token() const { return life_; }

private:
    std::shared_ptr<int> life_;
    uint64_t instance_id_;
};

}  // namespace engine
