// The <LANGUAGE>.DAT string file format: three group counts, three group
// byte lengths, an offset table, then the strings, each character stored as
// its code XOR 0xA5 and each string ended by a 0 byte. Bytes in, table out
// and back; no files and no widgets.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "strings/language_table.h"

namespace qm {

inline constexpr std::uint8_t kCharacterMask = 0xA5;

enum class LanguageParse {
  Ok,
  // The counts are missing or add up beyond 16 bits; Total is not set.
  CountsRefused,
  // Total is set, but a later field is missing or beyond its limit.
  Refused,
};

// Reads a whole file's bytes into the table: counts, lengths, Total,
// offsets, strings (each keeping its terminator) and every byte after the
// last string's terminator (TrailingBytes). The group lengths are only
// summed; the strings are read by their offsets, and a file is refused
// only where a read would pass its end. What was read before a refusal
// stays in the table; nothing is made up for missing bytes.
LanguageParse ParseLanguageFile(std::span<const std::uint8_t> bytes, LanguageTable& table);

// Recomputes the table's group lengths and offsets, as a write stores
// them, and encodes the file into `out`; the counts are written as held.
// False when Total does not match the strings held or a group length, the
// three together or an offset passes 32767.
bool EncodeLanguageFile(LanguageTable& table, std::vector<std::uint8_t>& out);

}  // namespace qm
