// interface.h: the descriptions of the interface text entries, one per
// entry in entry order, read field by field. A field ends at the next
// comma or at the end of its line; blanks before it are skipped; a field
// that starts with a double quote runs to the next double quote and may
// hold commas. An empty line is an empty description.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qm {

// The descriptions of a whole file's bytes, at most `limit` of them; the
// rest of the file is ignored. A quoted field whose closing quote is
// missing ends with its line, so one stray quote cannot swallow the
// descriptions of the lines after it.
std::vector<std::string> ReadDescriptions(std::string_view text, std::size_t limit);

}  // namespace qm
