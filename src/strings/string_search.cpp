/*
 * Builds a 256-entry upper-case table at compile time and finds the first game string that begins
 * with typed text, ignoring case. The typed text and each string's characters pass through the
 * same table, so a letter and its partner compare equal, while characters without a partner must
 * match exactly.
 */
#include "strings/string_search.h"

#include <algorithm>
#include <array>

namespace qm {

namespace {

constexpr std::array<unsigned char, 256> MakeUpperTable() {
  std::array<unsigned char, 256> table{};
  for (int c = 0; c < 256; ++c) table[static_cast<std::size_t>(c)] = static_cast<unsigned char>(c);
  for (int c = 'a'; c <= 'z'; ++c) table[static_cast<std::size_t>(c)] = static_cast<unsigned char>(c - 0x20);
  // à to þ, but not the division sign; ß has no single-byte partner.
  for (int c = 0xE0; c <= 0xFE; ++c) {
    if (c != 0xF7) table[static_cast<std::size_t>(c)] = static_cast<unsigned char>(c - 0x20);
  }
  table[0x9A] = 0x8A;  // š
  table[0x9C] = 0x8C;  // œ
  table[0x9E] = 0x8E;  // ž
  table[0xFF] = 0x9F;  // ÿ
  return table;
}

constexpr std::array<unsigned char, 256> kUpper = MakeUpperTable();

}  // namespace

char UpperCase(char c) { return static_cast<char>(kUpper[static_cast<unsigned char>(c)]); }

int FindStringByBeginning(std::span<const std::string> strings, int count, std::string_view text) {
  // A negative count searches nothing, and a count past the strings held stops at the last one: a
  // count of 10 over 4 strings searches indices 0 to 3.
  const auto last = std::min<std::size_t>(count < 0 ? 0 : static_cast<std::size_t>(count), strings.size());
  std::string upper(text);
  std::transform(upper.begin(), upper.end(), upper.begin(), UpperCase);
  const auto same = [](char wanted, char c) { return wanted == UpperCase(c); };
  for (std::size_t i = 0; i < last; ++i) {
    const std::string& s = strings[i];
    // The size check comes first because std::equal with three iterators reads as many characters
    // of s as upper has; an empty text matches index 0 whenever any string is searched.
    if (s.size() >= upper.size() && std::equal(upper.begin(), upper.end(), s.begin(), same)) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

}  // namespace qm
