// The start-up log: log.txt in the program folder holds one line, written
// when the program starts. Later log calls record nothing.
#pragma once

#include <string_view>

#include "core/file_slots.h"

namespace qm {

// Recreates log.txt with its start line and holds it in slot 6. Whatever
// stands at that name, a link included, is replaced; where nothing can be
// made in the program folder, a plain log.txt there is emptied and written
// instead. When neither can be done the program carries on without a log.
void OpenLog(FileSlots& files);

// Does nothing: the log keeps only its start line.
void WriteLog(std::string_view text);

}  // namespace qm
