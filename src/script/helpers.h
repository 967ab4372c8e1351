// Small procedures that many windows and file operations share.
#pragma once

#include <string>
#include <string_view>

#include "script/file_slots.h"

class QWidget;

namespace qm {

// Centres the window, frame included, on its screen; a window larger than
// the screen goes to negative coordinates so its middle stays the screen's.
void CenterForm(QWidget& window);

// The text before the last '/', or "" when there is none.
std::string GetPath(std::string_view path);

// True for a non-empty text of the digits 0 to 9 only.
bool IsDigits(std::string_view text);

// Closes every file slot but the log's (6).
void CloseAllFiles(FileSlots& files);

}  // namespace qm
