/*
 * Keeps two maps, the defaults and the current values: reads look only at the values, while the
 * type check on writes looks at the defaults.
 */
#include "engine/platform/project_settings.h"

#include <iostream>

namespace engine {

ProjectSettings& ProjectSettings::singleton() {
    static ProjectSettings settings;
    return settings;
}

ProjectSettings::ProjectSettings() {
    defaults_[MOBILE_CONTROLS_DEBUG_VISIBLE] = Variant(false);
    // Must follow the defaults, since reset copies them into the values.
    reset();
}

void ProjectSettings::reset() {
    values_ = defaults_;
}

Variant ProjectSettings::get_setting(const std::string& name, const Variant& fallback) const {
    auto it = values_.find(name);
    return it != values_.end() ? it->second : fallback;
}

bool ProjectSettings::get_bool(const std::string& name, bool fallback) const {
    auto it = values_.find(name);
    if (it == values_.end() || it->second.type() != Variant::Type::BOOL) return fallback;
    return it->second.as_bool(fallback);
}

bool ProjectSettings::set_setting(const std::string& name, const Variant& value) {
    auto known = defaults_.find(name);
    if (known != defaults_.end() && known->second.type() != value.type()) {
        std::cerr << "soccer: project setting " << name << " keeps its type; value refused\n";
        return false;
    }
    // A name without a default is stored with any type, and reset drops it again.
    values_[name] = value;
    return true;
}

}  // namespace engine
