#include "strings/language_format.h"

#include <algorithm>
#include <array>
#include <limits>

#include "core/byte_io.h"

namespace qm {

namespace {

constexpr int kHeaderSize = 12;
constexpr long kMax16 = std::numeric_limits<std::int16_t>::max();
constexpr long kMin16 = std::numeric_limits<std::int16_t>::min();

char DecodeCharacter(std::uint8_t stored) {
  return static_cast<char>(stored == 0 ? 0 : stored ^ kCharacterMask);
}

std::uint8_t EncodeCharacter(char c) {
  const auto code = static_cast<std::uint8_t>(c);
  return static_cast<std::uint8_t>(code == 0 ? 0 : code ^ kCharacterMask);
}

void AppendDecoded(std::span<const std::uint8_t> stored, std::string& text) {
  for (std::uint8_t b : stored) text.push_back(DecodeCharacter(b));
}

// How many bytes of its stretch the last string takes. Where the group
// lengths announce a string ending with a 0 byte inside the stretch, that
// is its end: a well-formed file's last string can hold a 0 byte of its own
// (the character 0xA5 is stored as 0). Otherwise it ends at its first 0
// byte, or takes the whole stretch when it has none.
std::size_t LastStringLength(std::span<const std::uint8_t> stretch, long announced) {
  if (announced > 0 && static_cast<std::size_t>(announced) <= stretch.size() &&
      stretch[static_cast<std::size_t>(announced) - 1] == 0) {
    return static_cast<std::size_t>(announced);
  }
  const auto terminator = std::ranges::find(stretch, std::uint8_t{0});
  return terminator == stretch.end() ? stretch.size()
                                     : static_cast<std::size_t>(terminator - stretch.begin()) + 1;
}

// The offset table holds entries 0 to 2048 whatever the file says.
void EnsureOffsetArray(LanguageTable& table) {
  if (table.Offsets.size() < kMaxGameStrings + 1) table.Offsets.resize(kMaxGameStrings + 1);
}

}  // namespace

LanguageParse ParseLanguageFile(std::span<const std::uint8_t> bytes, LanguageTable& table) {
  ByteReader in(bytes);
  std::array<std::int16_t, 3> counts{};
  for (std::int16_t& count : counts) {
    if (!in.ReadI16(count)) return LanguageParse::CountsRefused;
  }
  // A count may be negative; only a sum past the 16-bit range is refused.
  const long total = long{counts[0]} + counts[1] + counts[2];
  if (total > kMax16 || total < kMin16) return LanguageParse::CountsRefused;
  table.Count1 = counts[0];
  table.Count2 = counts[1];
  table.Count3 = counts[2];
  table.Total = static_cast<std::int16_t>(total);

  std::array<std::int16_t, 3> lengths{};
  for (std::int16_t& length : lengths) {
    if (!in.ReadI16(length)) return LanguageParse::Refused;
  }
  table.Len1 = lengths[0];
  table.Len2 = lengths[1];
  table.Len3 = lengths[2];
  const long lengthSum = long{lengths[0]} + lengths[1] + lengths[2];
  if (lengthSum > kMax16 || lengthSum < kMin16) return LanguageParse::Refused;
  // Counts that add up below zero leave no room for a single string.
  if (total < 0) return LanguageParse::Refused;

  table.Strings.assign(static_cast<std::size_t>(total) + 1, std::string());
  table.TrailingBytes.clear();
  if (total > kMaxGameStrings) return LanguageParse::Refused;
  EnsureOffsetArray(table);
  for (long i = 0; i < total; ++i) {
    if (!in.ReadI16(table.Offsets[i])) return LanguageParse::Refused;
  }

  // The group lengths are only summed: the strings are read by their
  // offsets, and only a read past the end of the file refuses it.
  // Strings before the last take the difference of their offsets; the
  // reader goes straight on and never seeks.
  for (long i = 0; i + 1 < total; ++i) {
    const long count = long{table.Offsets[i + 1]} - table.Offsets[i];
    if (count <= 0) continue;
    if (in.Remaining() < static_cast<std::size_t>(count)) return LanguageParse::Refused;
    AppendDecoded(*in.Take(static_cast<std::size_t>(count)), table.Strings[i]);
  }

  // The last string's stretch runs from its own offset to the end of the
  // file; one that reaches past the end is a read past it. The string ends
  // at its terminator and what follows is kept aside, so a write gives the
  // file back as it was. Offsets out of step (a first offset above 0) end
  // the stretch before the file ends: the string then reads on to its
  // terminator as in a well-formed file, and no byte is dropped.
  const std::size_t dataStart = kHeaderSize + 2 * static_cast<std::size_t>(total);
  if (total > 0) {
    const long stretch = static_cast<long>(bytes.size() - dataStart) - table.Offsets[total - 1];
    if (stretch > static_cast<long>(in.Remaining())) return LanguageParse::Refused;
    const long before = static_cast<long>(in.Position() - dataStart);
    const auto stored = *in.Take(in.Remaining());
    const auto kept = LastStringLength(stored, lengthSum - before);
    AppendDecoded(stored.first(kept), table.Strings[total - 1]);
    const auto rest = stored.subspan(kept);
    table.TrailingBytes.append(rest.begin(), rest.end());
  } else {
    const auto rest = *in.Take(in.Remaining());
    table.TrailingBytes.append(rest.begin(), rest.end());
  }
  return LanguageParse::Ok;
}

bool EncodeLanguageFile(LanguageTable& table, std::vector<std::uint8_t>& out) {
  out.clear();
  const std::array<std::int16_t, 3> counts{table.Count1, table.Count2, table.Count3};
  const long total = table.Total;
  const auto held = static_cast<long>(table.Strings.size());
  if (total < 0 || total > held || total > kMaxGameStrings) return false;
  EnsureOffsetArray(table);

  // Group lengths count characters, terminators included. Each group takes
  // the next strings by its count, as far as there are strings: a negative
  // count takes none, so every string is counted once at most. The three
  // together must fit in 16 bits too: the reader sums them and refuses a
  // file whose groups fit one by one but not together.
  std::array<std::int16_t*, 3> lengths{&table.Len1, &table.Len2, &table.Len3};
  long next = 0;
  long lengthSum = 0;
  for (std::size_t g = 0; g < counts.size(); ++g) {
    long sum = 0;
    for (int k = 0; k < counts[g] && next < total; ++k) sum += static_cast<long>(table.Strings[next++].size());
    lengthSum += sum;
    if (sum > kMax16 || lengthSum > kMax16) return false;
    *lengths[g] = static_cast<std::int16_t>(sum);
  }

  long offset = 0;
  for (long i = 0; i < total; ++i) {
    if (i > 0) offset += static_cast<long>(table.Strings[i - 1].size());
    if (offset > kMax16) return false;
    table.Offsets[i] = static_cast<std::int16_t>(offset);
  }

  ByteWriter w;
  for (std::int16_t c : counts) w.WriteI16(c);
  for (std::int16_t* length : lengths) w.WriteI16(*length);
  for (long i = 0; i < total; ++i) w.WriteI16(table.Offsets[i]);
  for (long i = 0; i < total; ++i) {
    for (char c : table.Strings[i]) w.WriteU8(EncodeCharacter(c));
  }
  w.WriteBytes(table.TrailingBytes);
  out = std::move(w).Take();
  return true;
}

}  // namespace qm
