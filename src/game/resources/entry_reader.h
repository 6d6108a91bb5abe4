#pragma once
// Readers for the fields of a data-file entry. Every key is optional and a value of the wrong
// JSON type reads as the field's default, so one bad value never stops the game from loading.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/dictionary.h"
#include "engine/core/variant.h"

namespace game {
class RangeReport;
}

namespace game::entry_reader {

// The sane limits of a numeric field, both included.
struct Limits {
    double lowest;
    double highest;
};

// The text form of a scalar (a text as it stands, numbers and flags written out); false for
// nil, lists and objects.
bool text_form(const engine::Variant& value, std::string& out);

std::string text(const engine::Dictionary& entry, const std::string& key,
                 const std::string& fallback);
double real(const engine::Dictionary& entry, const std::string& key, double fallback);
// The integer part of a number; the fallback for a number out of the integer range too.
int64_t integer(const engine::Dictionary& entry, const std::string& key, int64_t fallback);
bool flag(const engine::Dictionary& entry, const std::string& key, bool fallback);

// Integer part of a number value; false when the value is no finite number in range.
bool integer_part(const engine::Variant& value, int64_t& out);

// A value held to its limits; one outside them is noted in `report` (when there is one) under
// `field`.
double hold(double value, Limits limits, RangeReport* report, const std::string& field);
// `real` and `integer` held to the limits. A number too large for an integer is held too, not
// replaced by the fallback.
double real_within(const engine::Dictionary& entry, const std::string& key, double fallback,
                   Limits limits, RangeReport* report, const std::string& field);
int64_t integer_within(const engine::Dictionary& entry, const std::string& key, int64_t fallback,
                       Limits limits, RangeReport* report, const std::string& field);

// The text forms of a list's entries, in order; empty for anything but a list.
std::vector<std::string> text_list(const engine::Variant& values);
// Keys as texts, values as reals; entries whose value is not a number are left out.
std::map<std::string, double> real_map(const engine::Variant& values);

// Blanks (spaces, tabs, line ends) removed from both ends.
std::string trim(const std::string& text);

}  // namespace game::entry_reader
