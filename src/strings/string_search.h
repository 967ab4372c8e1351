// Finding a game string by its beginning, as the user types it: the object
// editor's search box and the find palette share it.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace qm {

// The upper-case form of a single-byte character, accented letters
// included (a-z, and the Windows-1252 letters with an upper-case partner).
char UpperCase(char c);

// The first index below `count` whose string begins with `text`, compared
// without regard to case; -1 when none does. A string that is shorter than
// the text never matches: its terminator matches no typed character.
int FindStringByBeginning(std::span<const std::string> strings, int count, std::string_view text);

}  // namespace qm
