/*
 * Counts held values but keeps the text of the first alone, so memory use does not grow with the
 * number of faults.
 */
#include "game/resources/range_report.h"

#include <sstream>

namespace game {

namespace {
// A stream's default six significant digits keep 1e308 short, as "1e+308"; std::to_string would
// write out over three hundred digits.
std::string number_text(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}
}  // namespace

void RangeReport::note(const std::string& field, double value, double held) {
    if (count_++ == 0) first_ = field + " " + number_text(value) + " held to " + number_text(held);
}

std::string RangeReport::line(const std::string& path) const {
    if (count_ == 0) return "";
    const std::string values = count_ == 1 ? "1 value" : std::to_string(count_) + " values";
    return path + ": " + values + " out of range " + (count_ == 1 ? "was" : "were") + " held to " +
           (count_ == 1 ? "its" : "their") + " limits (first: " + first_ + ")";
}

}  // namespace game
