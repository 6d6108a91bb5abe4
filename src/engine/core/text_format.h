#pragma once
// Substitutes "%d", "%s" (and the width forms "%02d", "%5s", plus "%.2f" and "%%") in a text
// with the given values, without printf. A text whose placeholders do not fit the values
// (count or type) comes back as it stands, so a wrong translation never breaks the screen.

#include <string>
#include <vector>

#include "engine/core/variant.h"

namespace engine {

std::string format_text(const std::string& pattern, const std::vector<Variant>& values);

}  // namespace engine
