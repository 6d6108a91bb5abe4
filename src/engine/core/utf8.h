#pragma once
// UTF-8 text by code point: lengths, cuts and case never split a character.

#include <cstdint>
#include <string>
#include <vector>

namespace engine::utf8 {

std::vector<uint32_t> decode(const std::string& text);
std::string encode(const std::vector<uint32_t>& code_points);
std::string encode(uint32_t code_point);
size_t length(const std::string& text);
// `count` code points from code point `start` (clamped to the text).
std::string substr(const std::string& text, size_t start, size_t count = std::string::npos);
// The first `count` code points.
std::string truncate(const std::string& text, size_t count);
// ASCII letters upper-cased; every other character kept as it is.
std::string to_upper_ascii(const std::string& text);
std::string to_lower_ascii(const std::string& text);
bool is_cjk(uint32_t code_point);

}  // namespace engine::utf8
