// Saving the script model as a SCRIPT.DAT of its edition: each level's
// object list goes back into its item categories, every level is encoded,
// and the file is written whole through a temporary file, so a save that
// fails leaves the old file as it was. While the file slots hold their
// commits, the new file waits beside the old one until the caller puts the
// whole set in place.
#pragma once

#include <string>

#include "core/file_slots.h"
#include "script/model.h"
#include "core/outcome.h"

namespace qm {

// Failed, with the old file untouched, when a level holds more objects of
// one category than it can (checked for every level before the categories
// change), the encoder refuses a level, a block passes 32767 bytes, or the
// file cannot be written.
Outcome SaveScript(VDScript& script, FileSlots& files, const std::string& path);

// The seven categories of a level from its object list, in list order;
// objects of an unknown type are left out. False, with the level
// unchanged, when a category would pass its capacity.
bool RebuildCategories(LevelRecord& level);

}  // namespace qm
