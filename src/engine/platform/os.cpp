/*
 * Holds the one shared OS object, made on first use; its feature tags are fixed at construction,
 * while set_display replaces the display name and screen size.
 */
#include "engine/platform/os.h"

#include <algorithm>

namespace engine {

OS& OS::singleton() {
    static OS os;
    return os;
}

OS::OS() : features_{"pc", "linux"} {}

bool OS::has_feature(const std::string& tag) const {
    return std::find(features_.begin(), features_.end(), tag) != features_.end();
}

void OS::set_display(const std::string& display_server_name, const Vector2& screen_size) {
    display_server_ = display_server_name;
    screen_size_ = screen_size;
}

}  // namespace engine
