/*
 * Converts numbers to text and back without keeping any state. Formatting rounds the magnitude
 * first and then puts sign and separators around the digits; parsing checks every character and
 * drops the commas before converting.
 */
#include "core/tweens/number_format.h"

#include <fmt/format.h>

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "engine/base/errors.h"

namespace core {

namespace {
std::string Group(std::string digits) {
  // Works from the right so that positions still to come stay valid: 1234567 gets a comma at 4,
  // then at 1, giving 1,234,567. Stopping at 0 avoids a leading comma on 123.
  for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<size_t>(i), ",");
  return digits;
}
int Decimals(std::string_view format) {
  if (format.size() <= 1) return 0;
  int decimals = std::atoi(std::string(format.substr(1)).c_str());
  // Limits the count to 0 through 15; a format of one letter has already returned 0.
  return decimals < 0 ? 0 : decimals > 15 ? 15 : decimals;
}
}  // namespace

std::string FormatNumber(double value, std::string_view format) {
  if (format.empty()) return fmt::format("{}", value);
  char kind = static_cast<char>(std::tolower(static_cast<unsigned char>(format[0])));
  if (kind == 'd' || format == "0") return fmt::format("{:.0f}", std::round(value));
  int decimals = Decimals(format);
  // Halves round away from zero, as people write numbers.
  double scale = std::pow(10.0, decimals);
  // For -1234.567 with "n1" the magnitude scales to 12345.67, rounds to 12346 and prints as
  // 1234.6; grouping the part before the point and adding the sign gives -1,234.6.
  std::string fixed = fmt::format("{:.{}f}", std::round(std::abs(value) * scale) / scale, decimals);
  if (fixed.find_first_not_of("0.") == std::string::npos) value = 0;  // no "-0"
  std::string sign = value < 0 ? "-" : "";
  if (kind != 'n') return sign + fixed;
  size_t point = fixed.find('.');
  std::string whole = fixed.substr(0, point);
  std::string rest = point == std::string::npos ? "" : fixed.substr(point);
  return sign + Group(whole) + rest;
}

double ParseNumber(std::string_view text) {
  std::string cleaned;
  size_t begin = text.find_first_not_of(' '), end = text.find_last_not_of(' ');
  std::string_view body = begin == std::string_view::npos ? "" : text.substr(begin, end - begin + 1);
  bool digits = false, point = false;
  for (size_t i = 0; i < body.size(); ++i) {
    char c = body[i];
    if (std::isdigit(static_cast<unsigned char>(c)))
      digits = true, cleaned += c;
    else if ((c == '-' || c == '+') && i == 0)
      cleaned += c;
    else if (c == ',' && digits && !point)
      continue;
    else if (c == '.' && !point)
      point = true, cleaned += c;
    else
      throw engine::ArgumentError(fmt::format("\"{}\" is not a number", text));
  }
  // Empty or blank text, a lone sign and a lone point all pass the loop, so they are rejected
  // here.
  if (!digits) throw engine::ArgumentError(fmt::format("\"{}\" is not a number", text));
  return std::strtod(cleaned.c_str(), nullptr);
}

}  // namespace core
