#pragma once
// Conversion of parsed JSON into Variants (integers stay integers, objects keep their key order).

#include <nlohmann/json.hpp>

#include "engine/core/variant.h"

namespace engine {

Variant variant_from_json(const nlohmann::ordered_json& json);
nlohmann::ordered_json variant_to_json(const Variant& value);

}  // namespace engine
