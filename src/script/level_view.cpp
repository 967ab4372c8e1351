#include "script/level_view.h"

#include <limits>

#include "core/helpers.h"
#include "platform/program.h"
#include "script/level_encode.h"
#include "script/save_script.h"

namespace qm {

namespace {

constexpr int kViewSlot = 1;

// Why the encoder would refuse the level: it only says that it did.
LevelViewStatus Refusal(const VDScript& script, int level) {
  std::vector<std::uint8_t> bytes;
  const Edition edition = script.IsVD4() ? Edition::VD4 : Edition::VD5;
  switch (EncodeLevelStream(script.Levels[level], edition, level == 0, bytes)) {
    case EncodeStatus::Ok: break;
    case EncodeStatus::TooLong: return LevelViewStatus::TooLong;
    case EncodeStatus::NoOpcode:
    case EncodeStatus::OverCapacity: return LevelViewStatus::NoCode;
  }
  const long end = script.LevelOffsets[level] + static_cast<long>(bytes.size());
  if (end > std::numeric_limits<std::int16_t>::max()) return LevelViewStatus::PastOffsetRange;
  return LevelViewStatus::FileError;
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

LevelViewStatus Encode(VDScript& script, FileSlots& files, int level, std::vector<std::uint8_t>& stream) {
  if (level < 0 || static_cast<std::size_t>(level) >= script.Levels.size()) return LevelViewStatus::NoSuchLevel;
  if (!RebuildCategories(script.Levels[level])) return LevelViewStatus::TooManyObjects;
  const Outcome built =
      script.IsVD4() ? BuildLevelDataVD4(script, files, level) : BuildLevelDataVD5(script, files, level);
  if (built != Outcome::Ok) return Refusal(script, level);
  if (!ReadScratchFile(files, stream)) return LevelViewStatus::FileError;
  return LevelViewStatus::Ok;
}

}  // namespace

LevelViewStatus ViewLevelData(VDScript& script, FileSlots& files, int level, std::vector<std::uint8_t>& stream) {
  stream.clear();
  const LevelViewStatus status = Encode(script, files, level, stream);
  CloseAllFiles(files);
  if (status != LevelViewStatus::Ok) stream.clear();
  return status;
}

}  // namespace qm
