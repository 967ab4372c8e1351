// Letter case of file names, the same in every locale: only the ASCII
// letters A to Z and a to z have a case here. The C library's toupper and
// tolower follow the user's locale, where 'i' need not become 'I' (Turkish),
// so no name is ever compared through them.
#pragma once

#include <string_view>

namespace qm {

constexpr char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Whether two names are the same, letter case aside.
constexpr bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
  }
  return true;
}

}  // namespace qm
