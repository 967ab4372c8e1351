// The interface text table: every caption and message that is not a fixed
// literal is an entry of Lang, addressed by a fixed index. Lives for the
// whole run; filled at start-up from language.bin.
#pragma once

#include <array>
#include <string>

namespace qm {

inline constexpr int kLangEntries = 4097;  // indices 0 to 4096

struct Language {
  // Entry n is the text of Lang(n), single-byte characters, no NUL.
  std::array<std::string, kLangEntries> Lang;
  // Entry n describes Lang(n); read from interface.h.
  std::array<std::string, kLangEntries> IfaceNames;
};

// The fixed roles across the whole program.
inline constexpr int kErrorTitle = 0;         // title of every error box
inline constexpr int kConfirmationTitle = 20; // title of every confirmation

}  // namespace qm
