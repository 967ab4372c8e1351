// The messages that say why a level cannot be viewed or saved, from one
// table: the raw view gives the cause alone; a refused save names the level
// as the level list shows it, then the cause.
#pragma once

#include <string_view>

#include "script/level_encode.h"

namespace qm {

struct FileFault;
struct Language;

// The raw view's error box for the fault; nothing for None or NoSuchLevel.
// A fault of the scratch file names the program folder on a line of its
// own, then why, from `fileFault`.
void ShowLevelFault(const Language& language, LevelFault fault, const FileFault& fileFault);

// The save's error box for a level that stops it: "The level that stops the
// save is '<entry>'." and the cause on a line of its own; a fault of the
// scratch file, which is no fault of the level, gives the cause alone with
// the program folder, as the raw view does, but not why: the save's own
// message before it says that.
void ShowLevelStopsSave(const Language& language, LevelFault fault, std::string_view entryText);

}  // namespace qm
