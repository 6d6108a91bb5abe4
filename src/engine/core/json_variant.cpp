/*
 * Walks a JSON value or a Variant recursively and builds its counterpart, one case per type. The
 * two directions match for nil, booleans, numbers, strings, arrays and dictionaries; other Variant
 * types go out as text and so come back as strings.
 */
#include "engine/core/json_variant.h"

#include "engine/core/array.h"
#include "engine/core/dictionary.h"

namespace engine {

Variant variant_from_json(const nlohmann::ordered_json& json) {
    switch (json.type()) {
        case nlohmann::ordered_json::value_t::null: return Variant();
        case nlohmann::ordered_json::value_t::boolean: return Variant(json.get<bool>());
        case nlohmann::ordered_json::value_t::number_integer: return Variant(json.get<int64_t>());
        case nlohmann::ordered_json::value_t::number_unsigned:
            // The nlohmann parser gives non-negative integers this type, so a plain 5 comes
            // through here and ends up as the same int type as -5.
            return Variant(static_cast<int64_t>(json.get<uint64_t>()));
        case nlohmann::ordered_json::value_t::number_float: return Variant(json.get<double>());
        case nlohmann::ordered_json::value_t::string: return Variant(json.get<std::string>());
        case nlohmann::ordered_json::value_t::array: {
            Array out;
            for (const auto& item : json) out.push_back(variant_from_json(item));
            return Variant(out);
        }
        case nlohmann::ordered_json::value_t::object: {
            Dictionary out;
            for (auto it = json.begin(); it != json.end(); ++it) out.set(it.key(), variant_from_json(it.value()));
            return Variant(out);
        }
        // Binary and discarded values become nil.
        default: return Variant();
    }
}

nlohmann::ordered_json variant_to_json(const Variant& value) {
    switch (value.type()) {
        case Variant::Type::NIL: return nullptr;
        case Variant::Type::BOOL: return value.as_bool();
        case Variant::Type::INT: return value.as_int();
        case Variant::Type::REAL: return value.as_real();
        case Variant::Type::STRING: return value.as_string();
        case Variant::Type::ARRAY: {
            // Starting from an explicit array keeps an empty list as [] rather than null; the
            // object below does the same for an empty dictionary.
            auto out = nlohmann::ordered_json::array();
            for (const auto& v : value.as_array()) out.push_back(variant_to_json(v));
            return out;
        }
        case Variant::Type::DICTIONARY: {
            auto out = nlohmann::ordered_json::object();
            for (const auto& [k, v] : value.as_dictionary()) out[k] = variant_to_json(v);
            return out;
        }
        default: return value.to_string();
    }
}

}  // namespace engine
