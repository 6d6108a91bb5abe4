/*
 * Turns loosely typed dictionary values into plain C++ values, with a default wherever a value
 * does not fit. text_form and integer_part test the type and tell by their return value whether
 * they filled the output; the readers built on them choose what to use on failure. The limited
 * readers pass their number through hold, so a fallback outside the limits is clamped and noted
 * like a value from the entry.
 */
#include "game/resources/entry_reader.h"

#include <algorithm>
#include <cmath>

#include "game/resources/range_report.h"

namespace game::entry_reader {

namespace {
// Reals that convert to an int64 without overflow.
constexpr double INT64_LOWEST = -9.2e18;
// Both bounds lie just inside the int64 range (about 9.223e18 either way), since casting a double
// from beyond that range is undefined behaviour.
constexpr double INT64_HIGHEST = 9.2e18;
}  // namespace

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
    // Cuts towards zero: 2.9 gives 2 and -2.9 gives -2.
    const double r = std::trunc(value.as_real());
    // Only values that an int64 holds convert without overflow.
    if (!std::isfinite(r) || r < INT64_LOWEST || r > INT64_HIGHEST) return false;
    out = static_cast<int64_t>(r);
    return true;
}

int64_t integer(const engine::Dictionary& entry, const std::string& key, int64_t fallback) {
    int64_t out = 0;
    return integer_part(entry.get(key), out) ? out : fallback;
}

double hold(double value, Limits limits, RangeReport* report, const std::string& field) {
    // std::clamp requires lowest to be no greater than highest. A value equal to a limit passes
    // unreported.
    const double held = std::clamp(value, limits.lowest, limits.highest);
    if (held != value && report != nullptr) report->note(field, value, held);
    return held;
}

double real_within(const engine::Dictionary& entry, const std::string& key, double fallback,
                   Limits limits, RangeReport* report, const std::string& field) {
    return hold(real(entry, key, fallback), limits, report, field);
}

int64_t integer_within(const engine::Dictionary& entry, const std::string& key, int64_t fallback,
                       Limits limits, RangeReport* report, const std::string& field) {
    // Works in double because integer would answer 1e30 with the fallback. With a highest limit of
    // 10000, 1e30 becomes 10000 and is noted. With a lowest limit of minus infinity, -1e300 passes
    // hold unchanged and the last clamp brings it to -9.2e18 without a note.
    const engine::Variant value = entry.get(key);
    double number = static_cast<double>(fallback);
    if (value.type() == engine::Variant::Type::INT) {
        number = static_cast<double>(value.as_int());
    } else if (value.type() == engine::Variant::Type::REAL && std::isfinite(value.as_real())) {
        number = std::trunc(value.as_real());
    }
    // An open limit still leaves the number within what an int64 holds.
    return static_cast<int64_t>(
        std::clamp(hold(number, limits, report, field), INT64_LOWEST, INT64_HIGHEST));
}

bool flag(const engine::Dictionary& entry, const std::string& key, bool fallback) {
    const engine::Variant value = entry.get(key);
    // Nothing is converted: the number 1 or the text "true" gives the fallback.
    return value.type() == engine::Variant::Type::BOOL ? value.as_bool() : fallback;
}

std::vector<std::string> text_list(const engine::Variant& values) {
    std::vector<std::string> out;
    if (!values.is_array()) return out;
    for (const auto& item : values.as_array()) {
        std::string text;
        // An item that is no scalar still gets an entry, so the result keeps the input's length
        // and positions.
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
    // Since first was found, last exists too; for " ab " they are 1 and 2, giving a length of 2.
    return text.substr(first, last - first + 1);
}

}  // namespace game::entry_reader
