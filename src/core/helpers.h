// Small procedures that many windows and file operations share.
#pragma once

#include <string>
#include <string_view>

#include "core/file_slots.h"

namespace qm {

// The text before the last '/', or "" when there is none.
std::string GetPath(std::string_view path);

// True for a non-empty text of the digits 0 to 9 only.
bool IsDigits(std::string_view text);

// Closes every file slot but the log's (6).
void CloseAllFiles(FileSlots& files);

}  // namespace qm
