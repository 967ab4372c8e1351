// Saving the script model as a SCRIPT.DAT of its edition: each level's
// object list goes back into its item categories, every level is encoded,
// and the file is written whole through a temporary file, so a save that
// fails leaves the old file as it was. While the file slots hold their
// commits, the new file waits beside the old one until the caller puts the
// whole set in place.
#pragma once

#include <string>

#include "core/file_slots.h"
#include "script/level_encode.h"
#include "script/model.h"

namespace qm {

// What stopped a save.
enum class SaveStop {
  None,       // the file has been written
  Level,      // a level the save cannot write, and why
  FileNames,  // the file names pass the 32767 bytes of the name block
  File,       // the file could not be written, or the model's counts pass its tables
};

struct SaveResult {
  SaveStop stop = SaveStop::None;
  int level = 0;                        // Level: the index into Levels
  LevelFault fault = LevelFault::None;  // Level: why
  friend bool operator==(const SaveResult&, const SaveResult&) = default;
};

// Any stop but None leaves the old file untouched. Levels are checked in
// order: first whether each one's objects fit its categories (before any
// category changes), then, once the names are written, each is encoded; a
// level whose end passes the 32767 bytes of the level data stops the save
// with PastOffsetRange, and a scratch-file failure with FileError.
SaveResult SaveScript(VDScript& script, FileSlots& files, const std::string& path);

// The seven categories of a level from its object list, in list order;
// objects of an unknown type are left out. False, with the level
// unchanged, when a category would pass its capacity.
bool RebuildCategories(LevelRecord& level);

}  // namespace qm
