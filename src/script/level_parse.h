// Readers of one level's stream, one per edition. They read record by
// record from the script file's current position and append to a blank
// level record; they never reposition the file.
#pragma once

#include <cstdint>

#include "core/file_slots.h"
#include "script/level_stream.h"
#include "script/model.h"

namespace qm {

enum class ParseEnd {
  Closed,        // closing record and end-of-data byte read
  LimitReached,  // `limit` records read without a closing record
  PastEnd,       // the stream ran out in the middle of a record
  OverCapacity,  // a record would go beyond its list's capacity
  NoEndOfData,   // the closing record is followed by another byte
};

// The reader without files or dialogs. Every record, a byte without a case
// included, counts once against `limit`. A record is stored whole or not at
// all; entries read before a failure stay in the record.
ParseEnd ParseLevelStream(ByteReader& in, Edition edition, int limit, LevelRecord& record);

// How the parse of one level in the script file ended, for the loader.
enum class LevelParse {
  Ok,           // closed, or `limit` records read
  Failed,       // a read past the end of the file or a record beyond a capacity
  NoEndOfData,  // the closing record is followed by another byte; the
                // program is to end after its message, which the window shows
};

// Reads one level's stream from the script file open for reading in file
// slot 1 into script.Levels[level] (expected blank).
LevelParse ParseLevelDataVD4(VDScript& script, FileSlots& files, std::int16_t level, std::int16_t limit);
LevelParse ParseLevelDataVD5(VDScript& script, FileSlots& files, std::int16_t level, std::int16_t limit);

}  // namespace qm
