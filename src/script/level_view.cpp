#include "script/level_view.h"

#include <limits>

#include "core/helpers.h"
#include "platform/program.h"
#include "script/level_encode.h"
#include "script/save_script.h"

namespace qm {

namespace {

constexpr int kViewSlot = 1;

// Where a save puts the level: after the streams of the levels before it,
// each encoded from its object list as the save refills it. A level before
// it that the save would refuse counts for nothing: however it is put
// right, it only adds bytes ahead of this one, so the start counted is the
// least this level can have, and a range refusal is this level's own.
long StartAsSaved(const VDScript& script, int level) {
  long start = 0;
  std::vector<std::uint8_t> bytes;
  for (int i = 0; i < level; ++i) {
    LevelRecord refilled = script.Levels[i];
    if (!RebuildCategories(refilled)) continue;
    if (EncodeLevelStream(refilled, EditionOf(script), i == 0, bytes) != EncodeStatus::Ok) continue;
    start += static_cast<long>(bytes.size());
  }
  return start;
}

bool ReadScratchFile(FileSlots& files, std::vector<std::uint8_t>& stream) {
  if (!files.OpenRead(kViewSlot, platform::ProgramFile("scriptdata.tmp"))) return false;
  ByteReader& in = files.Reader(kViewSlot);
  stream.resize(in.Remaining());
  for (std::uint8_t& byte : stream) {
    if (!in.ReadU8(byte)) return false;
  }
  return true;
}

LevelFault Encode(VDScript& script, FileSlots& files, int level, std::vector<std::uint8_t>& stream) {
  if (level < 0 || static_cast<std::size_t>(level) >= script.Levels.size()) return LevelFault::NoSuchLevel;
  if (!RebuildCategories(script.Levels[level])) return LevelFault::TooManyObjects;
  // Everything the save could refuse the level for is checked before the
  // scratch file is touched: the encoder then fails only on the file.
  std::vector<std::uint8_t> bytes;
  if (const LevelFault fault = FaultOf(EncodeLevelStream(script.Levels[level], EditionOf(script), level == 0, bytes));
      fault != LevelFault::None)
    return fault;
  const long start = StartAsSaved(script, level);
  if (start + static_cast<long>(bytes.size()) > std::numeric_limits<std::int16_t>::max())
    return LevelFault::PastOffsetRange;
  script.LevelOffsets[level] = static_cast<std::int16_t>(start);
  const LevelFault built =
      script.IsVD4() ? BuildLevelDataVD4(script, files, level) : BuildLevelDataVD5(script, files, level);
  if (built != LevelFault::None) return built;
  if (!ReadScratchFile(files, stream)) return LevelFault::FileError;
  return LevelFault::None;
}

}  // namespace

LevelFault ViewLevelData(VDScript& script, FileSlots& files, int level, std::vector<std::uint8_t>& stream) {
  stream.clear();
  const LevelFault fault = Encode(script, files, level, stream);
  CloseAllFiles(files);
  if (fault != LevelFault::None) stream.clear();
  return fault;
}

}  // namespace qm
