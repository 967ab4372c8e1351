// Hexadecimal texts of the level page: a bit pattern as upper-case digits
// without leading zeros, and the mirror value as its box shows and takes
// it, a negative value as the digits of its 32-bit two's complement.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qm {

std::string HexDigits(std::uint32_t pattern);

std::string MirrorText(std::int32_t value);

// The value of a text of hexadecimal digits (either case) taken as a 32-bit
// two's-complement pattern; none for an empty text, another character, or
// more than eight significant digits.
std::optional<std::int32_t> MirrorValueOf(std::string_view text);

}  // namespace qm
