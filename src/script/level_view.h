// One level's stream exactly as a save would write it, for viewing: the
// level's item categories are refilled from its object list, the level is
// encoded through scriptdata.tmp by its edition's encoder, and the file is
// read back. The level is refused exactly when the save would refuse it,
// its place in the level data included.
#pragma once

#include <cstdint>
#include <vector>

#include "core/file_slots.h"
#include "script/level_encode.h"
#include "script/model.h"

namespace qm {

// Refills the categories of script.Levels[level] and encodes it at the
// offset a save would give it (the encoded lengths of the levels before it;
// one that the save would refuse counts as none), leaving
// LevelOffsets[level] and [level + 1], RawLevel[level] and scriptdata.tmp
// as a save leaves them, and `stream` holding the bytes of scriptdata.tmp:
// None. Otherwise the fault that the save would meet at this level, or
// NoSuchLevel when the index names no record (nothing is done then). On
// TooManyObjects the model is untouched; on any other fault only the
// level's categories (and, on FileError, LevelOffsets[level]) have been
// set, which the next save does anyway.
// Every file slot but the log's is closed on return.
LevelFault ViewLevelData(VDScript& script, FileSlots& files, int level, std::vector<std::uint8_t>& stream);

}  // namespace qm
