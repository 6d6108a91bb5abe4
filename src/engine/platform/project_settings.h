#pragma once
// ProjectSettings: the game's few named settings, each with a type fixed by its default.
// Reading an unknown name gives the caller's fallback; setting a known name with a value of
// another type is refused with a line on stderr.

#include <map>
#include <string>

#include "engine/core/variant.h"

namespace engine {

class ProjectSettings {
public:
    static constexpr const char* MOBILE_CONTROLS_DEBUG_VISIBLE =
        "quillfen/mobile_controls/debug_visible";

    static ProjectSettings& singleton();
    ProjectSettings();

    bool has_setting(const std::string& name) const { return values_.count(name) != 0; }
    Variant get_setting(const std::string& name, const Variant& fallback = Variant()) const;
    bool get_bool(const std::string& name, bool fallback = false) const;
    // True when stored.
    bool set_setting(const std::string& name, const Variant& value);
    // Puts every setting back to its default (tests).
    void reset();

private:
    std::map<std::string, Variant> defaults_;
    std::map<std::string, Variant> values_;
};

}  // namespace engine
