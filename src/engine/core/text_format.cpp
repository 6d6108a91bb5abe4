/*
 * Fills placeholders in one left-to-right pass, taking the values in order. Both overloads pass a
 * pointer and a count to the same helper, so neither copies its list. Output is built aside, and a
 * mismatch at any point returns the whole pattern, never a half-filled text; "%%" then stays
 * doubled too.
 */
#include "engine/core/text_format.h"

#include <cmath>
#include <cstdio>

namespace engine {

namespace {

std::string format_values(const std::string& pattern, const Variant* values, size_t count) {
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c != '%') {
            out += c;
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        size_t j = i + 1;
        bool zero_pad = false;
        // Only a zero directly after the percent sign is the padding flag; later zeros belong to
        // the width, so "%010d" means width 10.
        if (j < pattern.size() && pattern[j] == '0') {
            zero_pad = true;
            ++j;
        }
        int width = 0;
        while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9') width = width * 10 + (pattern[j++] - '0');
        // -1 means no precision was given, which "%f" turns into six decimals; a bare "." means 0.
        int precision = -1;
        if (j < pattern.size() && pattern[j] == '.') {
            ++j;
            precision = 0;
            while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9') precision = precision * 10 + (pattern[j++] - '0');
        }
        if (j >= pattern.size()) return pattern;
        char conv = pattern[j];
        if (conv != 'd' && conv != 's' && conv != 'f') return pattern;
        if (next >= count) return pattern;
        const Variant& v = values[next++];
        std::string piece;
        if (conv == 'd') {
            if (!v.is_number()) return pattern;
            // A real is cut toward zero: 2.9 gives 2, -2.9 gives -2.
            long long n = v.type() == Variant::Type::INT ? v.as_int() : static_cast<long long>(std::trunc(v.as_real()));
            bool negative = n < 0;
            piece = std::to_string(negative ? -n : n);
            // Zeros go in before the sign, which counts toward the width: -5 with "%03d" becomes
            // "05", then "-05".
            if (zero_pad) {
                while (static_cast<int>(piece.size()) + (negative ? 1 : 0) < width) piece.insert(piece.begin(), '0');
            }
            if (negative) piece.insert(piece.begin(), '-');
        } else if (conv == 'f') {
            if (!v.is_number()) return pattern;
            char buf[64];
            std::snprintf(buf, sizeof buf, "%.*f", precision < 0 ? 6 : precision, v.as_real());
            piece = buf;
        } else {
            piece = v.is_string() ? v.as_string() : v.to_string();
        }
        while (static_cast<int>(piece.size()) < width) piece.insert(piece.begin(), zero_pad ? '0' : ' ');
        out += piece;
        // Leaves i on the conversion letter; the loop's own increment steps past it.
        i = j;
    }
    // Values left over are a mismatch as well, just like too few.
    if (next != count) return pattern;
    return out;
}

}  // namespace

std::string format_text(const std::string& pattern, const std::vector<Variant>& values) {
    return format_values(pattern, values.data(), values.size());
}

std::string format_text(const std::string& pattern, std::initializer_list<Variant> values) {
    return format_values(pattern, values.begin(), values.size());
}

}  // namespace engine
