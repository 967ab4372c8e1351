/*
 * Converts between 32-bit values and upper-case hexadecimal text. Formatting goes through the
 * unsigned pattern, so a negative value comes out as its two's-complement digits. Parsing drops
 * leading zeros before it limits the text to eight digits.
 */
#include "windows/editor/mirror_text.h"

#include <charconv>

namespace qm {

std::string HexDigits(std::uint32_t pattern) {
  // Eight characters hold any 32-bit value in hexadecimal, so to_chars cannot run out of room.
  char text[8];
  const auto end = std::to_chars(std::begin(text), std::end(text), pattern, 16).ptr;
  std::string digits(text, end);
  for (char& c : digits) {
    if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
  }
  return digits;
}

// Example: -1 becomes the pattern 0xFFFFFFFF and the text "FFFFFFFF".
std::string MirrorText(std::int32_t value) { return HexDigits(static_cast<std::uint32_t>(value)); }

std::optional<std::int32_t> MirrorValueOf(std::string_view text) {
  if (text.empty() || text.find_first_not_of("0123456789ABCDEFabcdef") != std::string_view::npos) {
    return std::nullopt;
  }
  const auto significant = text.find_first_not_of('0');
  if (significant == std::string_view::npos) return 0;
  const std::string_view digits = text.substr(significant);
  // Leading zeros are already gone, so "000000FF" and "FF" both give 255, while nine significant
  // digits would not fit 32 bits.
  if (digits.size() > 8) return std::nullopt;
  std::uint32_t pattern = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), pattern, 16);
  return static_cast<std::int32_t>(pattern);
}

}  // namespace qm
