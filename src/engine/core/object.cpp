/*
 * Gives each object its own life token and the next id.
 */
#include "engine/core/object.h"

namespace engine {

namespace {
uint64_t next_instance_id = 1;
}

Object::Object() : life_(std::make_shared<int>(0)), instance_id_(next_instance_id++) {}

Object::~Object() = default;

}  // namespace engine
