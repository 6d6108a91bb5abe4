#pragma once
// Substitutes "%d", "%s" (and the width forms "%02d", "%5s", plus "%.2f" and "%%") in a text
// with the given values, without printf. A text whose placeholders do not fit the values
// (count or type) comes back as it stands, so a wrong translation never breaks the screen.

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/variant.h"

namespace engine {

std::string format_text(const std::string& pattern, const std::vector<Variant>& values);
// The same for a braced list of values, which needs no list of its own (the HUD formats some
// of its texts every frame).
std::string format_text(const std::string& pattern, std::initializer_list<Variant> values);

}  // namespace engine
