// The encoders: one level record back into its stream, in the table order
// of its edition, through scriptdata.tmp in the program folder.
#pragma once

#include <cstdint>
#include <vector>

#include "core/file_slots.h"
#include "script/level_stream.h"
#include "script/model.h"

namespace qm {

enum class EncodeStatus {
  Ok,
  NoOpcode,      // an item or cutscene entry whose slot or piece has no opcode
  OverCapacity,  // a count larger than its array
  TooLong,       // more than a raw level record holds
};

// Why a level cannot be saved or viewed: the one list that the save and the
// raw view report from.
enum class LevelFault {
  None,
  NoSuchLevel,      // the index names no record
  TooManyObjects,   // more objects of one type than its category holds
  NoCode,           // an entry the edition has no opcode for, or a count past its array
  TooLong,          // a stream longer than a raw level record holds
  PastOffsetRange,  // the level would end past the 16-bit offset range
  FileError,        // scriptdata.tmp could not be written or read back
};

// The fault behind an encoder status; None for Ok.
LevelFault FaultOf(EncodeStatus status);

// The stream of one level, without files. `title` picks the closing record
// (OpTitle for level 0). On any status but Ok, `out` is left empty: a
// refused level never yields a partial stream.
EncodeStatus EncodeLevelStream(const LevelRecord& record, Edition edition, bool title,
                               std::vector<std::uint8_t>& out);

// Whether the edition's encoder has an opcode for the object's type, item
// number and piece, so a save writes it: VD5 has no Examine, KeyCombo or
// PickupCombo records and its Key and Puzzle slots end at 8. An object of
// an unknown type is never stored.
bool EditionStoresObject(Edition edition, const ObjectEntry& object);
// Whether the edition stores every object of the level's list.
bool EditionStoresLevel(Edition edition, const LevelRecord& level);

// Encodes script.Levels[level] through scriptdata.tmp using file slot 3;
// sets LevelOffsets[level + 1] and RawLevel[level], and gives None. When
// the level cannot be encoded (NoCode, TooLong) or its end would pass the
// 16-bit offset range (PastOffsetRange), the model and scriptdata.tmp are
// untouched; on FileError the model is untouched; an index outside the
// tables gives NoSuchLevel.
LevelFault BuildLevelDataVD4(VDScript& script, FileSlots& files, int level);
LevelFault BuildLevelDataVD5(VDScript& script, FileSlots& files, int level);

}  // namespace qm
