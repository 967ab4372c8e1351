// One level's stream exactly as a save would write it, for viewing: the
// level's item categories are refilled from its object list, the level is
// encoded through scriptdata.tmp by its edition's encoder, and the file is
// read back. The level is refused exactly when the save would refuse it,
// its place in the level data included.
#pragma once

#include <cstdint>
#include <vector>

#include "core/file_slots.h"
#include "script/model.h"

namespace qm {

enum class LevelViewStatus {
  Ok,
  NoSuchLevel,      // the index names no record: nothing is done
  TooManyObjects,   // more objects of one type than its category holds
  NoCode,           // an entry the edition has no opcode for, or a count past its array
  TooLong,          // a stream longer than a raw level record holds
  PastOffsetRange,  // the level would end past the 16-bit offset range
  FileError,        // scriptdata.tmp could not be written or read back
};

// Refills the categories of script.Levels[level] and encodes it at the
// offset a save would give it (the encoded lengths of the levels before it;
// one that the save would refuse counts as none), leaving
// LevelOffsets[level] and [level + 1], RawLevel[level] and scriptdata.tmp
// as a save leaves them, and `stream` holding the bytes of scriptdata.tmp.
// On TooManyObjects the model is untouched; on any other failure only the
// level's categories (and, on FileError, LevelOffsets[level]) have been
// set, which the next save does anyway.
// Every file slot but the log's is closed on return.
LevelViewStatus ViewLevelData(VDScript& script, FileSlots& files, int level, std::vector<std::uint8_t>& stream);

}  // namespace qm
