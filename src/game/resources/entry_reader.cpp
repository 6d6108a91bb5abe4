#include "game/resources/entry_reader.h"

#include <cmath>

namespace game::entry_reader {

bool text_form(const engine::Variant& value, std::string& out) {
    switch (value.type()) {
        case engine::Variant::Type::STRING:
        case engine::Variant::Type::BOOL:
        case engine::Variant::Type::INT:
        case engine::Variant::Type::REAL:
            out = value.to_string();
            return true;
        default:
            return false;
    }
}

std::string text(const engine::Dictionary& entry, const std::string& key,
                 const std::string& fallback) {
    std::string out;
    return text_form(entry.get(key), out) ? out : fallback;
}

double real(const engine::Dictionary& entry, const std::string& key, double fallback) {
    const engine::Variant value = entry.get(key);
    if (!value.is_number()) return fallback;
    const double out = value.as_real();
    return std::isfinite(out) ? out : fallback;
}

bool integer_part(const engine::Variant& value, int64_t& out) {
    if (value.type() == engine::Variant::Type::INT) {
        out = value.as_int();
        return true;
    }
    if (value.type() != engine::Variant::Type::REAL) return false;
    const double r = std::trunc(value.as_real());
    // Only values that an int64 holds convert without overflow.
    if (!std::isfinite(r) || r < -9.2e18 || r > 9.2e18) return false;
    out = static_cast<int64_t>(r);
    return true;
}

int64_t integer(const engine::Dictionary& entry, const std::string& key, int64_t fallback) {
    int64_t out = 0;
    return integer_part(entry.get(key), out) ? out : fallback;
}

bool flag(const engine::Dictionary& entry, const std::string& key, bool fallback) {
    const engine::Variant value = entry.get(key);
    return value.type() == engine::Variant::Type::BOOL ? value.as_bool() : fallback;
}

std::vector<std::string> text_list(const engine::Variant& values) {
    std::vector<std::string> out;
    if (!values.is_array()) return out;
    for (const auto& item : values.as_array()) {
        std::string text;
        out.push_back(text_form(item, text) ? text : item.to_string());
    }
    return out;
}

std::map<std::string, double> real_map(const engine::Variant& values) {
    std::map<std::string, double> out;
    if (!values.is_dictionary()) return out;
    for (const auto& [key, value] : values.as_dictionary()) {
        if (value.is_number() && std::isfinite(value.as_real())) out[key] = value.as_real();
    }
    return out;
}

std::string trim(const std::string& text) {
    const char* blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return "";
    const size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

}  // namespace game::entry_reader
