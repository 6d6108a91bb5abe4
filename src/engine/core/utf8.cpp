/*
 * Converts between UTF-8 bytes and 32-bit code points, and cuts or re-cases text in its byte form.
 * The lead byte gives the length of a sequence: decode() then checks the continuation bytes and
 * puts U+FFFD where they do not fit, while substr() just steps over byte offsets. length() costs a
 * full decode, and truncate() is substr() from the start. No state is kept between calls.
 */
#include "engine/core/utf8.h"

namespace engine::utf8 {

namespace {
// Length of the sequence starting with byte `c`; 1 for a stray continuation byte.
size_t sequence_length(unsigned char c) {
    if (c < 0x80) return 1;
    if ((c >> 5) == 0x6) return 2;
    if ((c >> 4) == 0xE) return 3;
    if ((c >> 3) == 0x1E) return 4;
    // Bytes from 0xF8 up also end here. The result is at least 1, so the loops that step by it
    // always move on.
    return 1;
}
}  // namespace

std::vector<uint32_t> decode(const std::string& text) {
    std::vector<uint32_t> out;
    size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        size_t n = sequence_length(c);
        // A sequence cut off by the end of the text shrinks to one byte, which keeps text[i + k]
        // below in range; its lead byte becomes U+FFFD.
        if (i + n > text.size()) n = 1;
        uint32_t cp;
        if (n == 1) {
            cp = c < 0x80 ? c : 0xFFFD;
        } else {
            // Strips the length bits from the lead byte. For E2 82 AC, n is 3 and the mask 0x0F,
            // leaving 2; the two continuation bytes then make it 0x82 and 0x20AC.
            cp = c & (0xFF >> (n + 1));
            bool ok = true;
            for (size_t k = 1; k < n; ++k) {
                auto cc = static_cast<unsigned char>(text[i + k]);
                if ((cc >> 6) != 0x2) {
                    ok = false;
                    break;
                }
                cp = (cp << 6) | (cc & 0x3F);
            }
            if (!ok) {
                cp = 0xFFFD;
                // Only the lead byte is consumed, so the byte that broke the sequence is read
                // again as a start: C3 41 gives U+FFFD and then 'A'.
                n = 1;
            }
        }
        out.push_back(cp);
        i += n;
    }
    return out;
}

std::string encode(uint32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        // 0xE9 becomes 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

std::string encode(const std::vector<uint32_t>& code_points) {
    std::string out;
    for (uint32_t cp : code_points) out += encode(cp);
    return out;
}

size_t length(const std::string& text) { return decode(text).size(); }

std::string substr(const std::string& text, size_t start, size_t count) {
    // Walk byte offsets so valid input is returned byte for byte.
    size_t i = 0, cp = 0;
    while (i < text.size() && cp < start) {
        size_t n = sequence_length(static_cast<unsigned char>(text[i]));
        i += std::min(n, text.size() - i);
        ++cp;
    }
    // A start past the end leaves begin at text.size(), for which std::string::substr returns an
    // empty string instead of throwing.
    size_t begin = i, taken = 0;
    while (i < text.size() && taken < count) {
        size_t n = sequence_length(static_cast<unsigned char>(text[i]));
        i += std::min(n, text.size() - i);
        ++taken;
    }
    return text.substr(begin, i - begin);
}

std::string truncate(const std::string& text, size_t count) { return substr(text, 0, count); }

std::string to_upper_ascii(const std::string& text) {
    std::string out = text;
    for (char& c : out) {
        // Bytes of multi-byte sequences lie outside 'a' to 'z' whether char is signed or not, so
        // they pass unchanged.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

std::string to_lower_ascii(const std::string& text) {
    std::string out = text;
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

bool is_cjk(uint32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FA1F);
}

}  // namespace engine::utf8
