// Number texts as the counters write and read them, in the invariant culture: "n<d>" groups
// thousands with commas and keeps d decimals ("n0": 1,234), "f<d>" keeps d decimals without
// grouping, "d" and "0" write whole numbers, and an empty format writes the shortest form.
// Parsing accepts an optional sign, digits with comma group separators and one decimal point,
// with spaces around; anything else throws engine::ArgumentError naming the text.
#pragma once

#include <string>
#include <string_view>

namespace core {

std::string FormatNumber(double value, std::string_view format);
double ParseNumber(std::string_view text);

}  // namespace core
