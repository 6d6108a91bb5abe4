#pragma once
// RangeReport: the values of one data file that lay outside their field's sane limits and were
// held to them. The data store keeps one per file and reports it in a single line, so a file
// full of wild numbers says so once instead of once per value.

#include <cstddef>
#include <string>

namespace game {

class RangeReport {
public:
    // `field` names the value for a person ("FRANCE|Zed speed").
    void note(const std::string& field, double value, double held);
    std::size_t count() const { return count_; }
    // "<path>: 3 values out of range were held to their limits (first: FRANCE|Zed speed 1e+308
    // held to 200)"; "" when nothing was held.
    std::string line(const std::string& path) const;

private:
    std::size_t count_ = 0;
    std::string first_;
};

}  // namespace game
