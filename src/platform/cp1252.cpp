/*
 * Converts between the program's single-byte text and QString one character at a time. Bytes 0x80
 * to 0x9F go through the table and all other bytes keep their value, and the reverse search undoes
 * that. Paths skip the table and are read as UTF-8.
 */
#include "platform/cp1252.h"

#include <array>

namespace platform {

namespace {

// 0x80 to 0x9F; the unassigned codes map to U+0080 + offset.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char16_t CodeToUnicode(unsigned char byte) {
  // E.g. 0x85 reads kHigh[5], while 0x41 or 0xE9 falls through unchanged.
  if (byte >= 0x80 && byte <= 0x9F) return kHigh[byte - 0x80];
  return byte;
}

}  // namespace

QString ToQString(std::string_view bytes) {
  QString out;
  out.reserve(static_cast<qsizetype>(bytes.size()));
  for (char c : bytes) out.append(QChar(CodeToUnicode(static_cast<unsigned char>(c))));
  return out;
}

std::optional<char> ToByte(QChar c) {
  const char16_t u = c.unicode();
  // Other characters are found by a linear search of the 32 entries, so one above U+00FF maps only
  // if the table lists it.
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<char>(u);
  for (int i = 0; i < 32; ++i) {
    if (kHigh[i] == u) return static_cast<char>(0x80 + i);
  }
  return std::nullopt;
}

std::optional<std::string> FromQString(const QString& text) {
  std::string out;
  out.reserve(static_cast<std::size_t>(text.size()));
  for (QChar c : text) {
    const auto b = ToByte(c);
    // One unmappable character fails the whole string.
    if (!b) return std::nullopt;
    out.push_back(*b);
  }
  return out;
}

std::string FromQStringLossy(const QString& text) {
  std::string out;
  out.reserve(static_cast<std::size_t>(text.size()));
  for (QChar c : text) out.push_back(ToByte(c).value_or('?'));
  return out;
}

QString ShownPath(const std::string& path) { return QString::fromStdString(path); }

}  // namespace platform
