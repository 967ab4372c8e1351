#include "script/load_script.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <span>

#include "core/helpers.h"
#include "script/level_parse.h"

namespace qm {

namespace {

constexpr int kScriptSlot = 1;

bool Read(ByteReader& in, std::uint8_t& value) { return in.ReadU8(value); }
bool Read(ByteReader& in, std::int16_t& value) { return in.ReadI16(value); }
bool Read(ByteReader& in, std::int32_t& value) { return in.ReadI32(value); }

bool Read(ByteReader& in, ExtensionField& field) {
  std::string bytes;
  if (!in.ReadBytes(field.size(), bytes)) return false;
  std::ranges::copy(bytes, field.begin());
  return true;
}

bool Skip(ByteReader& in, std::size_t count) {
  std::string dropped;
  return in.ReadBytes(count, dropped);
}

// The length of entry i of a block from the offsets, the last running to
// the block's size; nullopt when the difference does not fit in 16 bits.
std::optional<std::int16_t> Stretch(std::span<const std::int16_t> offsets, std::size_t i, std::int16_t blockSize) {
  const long next = i + 1 < offsets.size() ? offsets[i + 1] : blockSize;
  const long length = next - offsets[i];
  if (length < std::numeric_limits<std::int16_t>::min() || length > std::numeric_limits<std::int16_t>::max())
    return std::nullopt;
  return static_cast<std::int16_t>(length);
}

// Header fields after the reserved word, in file order.
bool ReadHeader(ByteReader& in, VDScript& s) {
  std::uint8_t reservedByte = 0;
  return Read(in, s.FrameRate) && Read(in, s.Security) && Read(in, s.NumLevels) && Read(in, s.NumFiles) &&
         Read(in, reservedByte) && Read(in, s.FileNamesSize) && Read(in, s.LevelDataSize) &&
         Read(in, s.PsxLevelExt) && Read(in, s.PsxFmvExt) && Read(in, s.PsxCutExt) &&
         Skip(in, ExtensionField{}.size()) && Read(in, s.PcLevelExt) && Read(in, s.PcFmvExt) &&
         Read(in, s.PcCutExt) && Skip(in, ExtensionField{}.size());
}

bool ReadOffsets(ByteReader& in, std::span<std::int16_t> offsets) {
  return std::ranges::all_of(offsets, [&](std::int16_t& offset) { return in.ReadI16(offset); });
}

bool ReadFileNames(ByteReader& in, VDScript& s, ScriptLoadSteps& steps) {
  s.FileNames.assign(std::size_t{s.NumFiles} + 1, std::string());
  const auto offsets = std::span(s.FileNameOffsets).first(s.NumFiles);
  if (!ReadOffsets(in, offsets)) return false;
  for (std::size_t i = 0; i < offsets.size(); ++i) {
    const auto length = Stretch(offsets, i, s.FileNamesSize);
    if (!length) return false;
    if (*length > 0 && !in.ReadBytes(static_cast<std::size_t>(*length), s.FileNames[i])) return false;
    steps.FileNameRead(s.FileNames[i]);
  }
  return true;
}

// Bytes left in the last level's stretch after its stream ended are
// padding: the language list starts where the level-data block ends. A
// block that ends before the stream did, or beyond the file, says nothing
// to trust, and the list is read from where the stream ended.
void SkipPaddingAfterLastLevel(ByteReader& in, std::size_t blockStart, std::int16_t blockSize) {
  if (blockSize < 0) return;
  const std::size_t blockEnd = blockStart + static_cast<std::size_t>(blockSize);
  if (blockEnd <= in.Position() || blockEnd > in.Length()) return;
  in.Take(blockEnd - in.Position());
}

std::optional<LoadResult> ReadLevels(VDScript& s, FileSlots& files, ByteReader& in) {
  s.Levels.assign(std::size_t{s.NumLevels} + 1, LevelRecord{});
  const auto offsets = std::span(s.LevelOffsets).first(s.NumLevels);
  if (!ReadOffsets(in, offsets)) return LoadResult::Failed;
  const std::size_t blockStart = in.Position();
  for (std::size_t i = 0; i < offsets.size(); ++i) {
    const auto count = Stretch(offsets, i, s.LevelDataSize);
    if (!count || *count == std::numeric_limits<std::int16_t>::min()) return LoadResult::Failed;
    const auto level = static_cast<std::int16_t>(i);
    const auto limit = static_cast<std::int16_t>(*count - 1);
    const LevelParse parsed =
        s.IsVD4() ? ParseLevelDataVD4(s, files, level, limit) : ParseLevelDataVD5(s, files, level, limit);
    if (parsed == LevelParse::NoEndOfData) return LoadResult::NoEndOfData;
    if (parsed != LevelParse::Ok) return LoadResult::Failed;
  }
  SkipPaddingAfterLastLevel(in, blockStart, s.LevelDataSize);
  return std::nullopt;
}

// Eight names, each up to and including its 0 byte. A file that ends
// inside the list leaves the names read so far and the rest empty; bytes
// after the eighth name are kept so a save writes them back.
void ReadLanguageNames(ByteReader& in, VDScript& s) {
  const std::size_t budget = in.Remaining();
  for (int k = 0; k < kLanguageNameCount; ++k) {
    std::string& name = s.LangFileNames[k];
    name.clear();
    std::uint8_t byte = 1;
    while (byte != 0 && name.size() < budget && in.ReadU8(byte)) name.push_back(static_cast<char>(byte));
  }
  s.TrailingBytes.clear();
  in.ReadBytes(in.Remaining(), s.TrailingBytes);
}

template <class Entry>
void AppendObjects(LevelRecord& level, ObjectType type, std::uint8_t count, std::span<const Entry> entries) {
  for (const Entry& entry : entries.first(std::min<std::size_t>(count, entries.size()))) {
    ObjectEntry& object = level.Obj[level.ObjCount++];
    object = ObjectEntry{};
    object.Type = type;
    object.Number = entry.Number;
    object.StringIndex = entry.StringIndex;
    object.Params = entry.Params;
    if constexpr (requires { entry.Piece; }) object.Piece = entry.Piece;
  }
}

LoadResult Fail(FileSlots& files, LoadResult result) {
  files.Close(kScriptSlot);
  return result;
}

}  // namespace

void BuildObjectList(LevelRecord& r) {
  r.ObjCount = 0;
  AppendObjects<ItemEntry>(r, kPuzzle, r.PuzzleCount, r.Puzzle);
  AppendObjects<ItemEntry>(r, kKey, r.KeyCount, r.Key);
  AppendObjects<ItemEntry>(r, kPickup, r.PickupCount, r.Pickup);
  AppendObjects<ComboEntry>(r, kPuzzleCombo, r.PuzzleComboCount, r.PuzzleCombo);
  AppendObjects<ComboEntry>(r, kKeyCombo, r.KeyComboCount, r.KeyCombo);
  AppendObjects<ComboEntry>(r, kPickupCombo, r.PickupComboCount, r.PickupCombo);
  AppendObjects<ItemEntry>(r, kExamine, r.ExamineCount, r.Examine);
}

LoadResult LoadScript(VDScript& s, FileSlots& files, const std::string& path, ScriptLoadSteps& steps) {
  s.Levels.assign(2, LevelRecord{});
  files.Close(kScriptSlot);
  steps.ChooseEdition(s);

  if (!files.OpenRead(kScriptSlot, path)) return LoadResult::Failed;
  ByteReader& in = files.Reader(kScriptSlot);
  if (!Read(in, s.ScriptFlags) || !Read(in, s.HeaderReserved)) return Fail(files, LoadResult::Failed);
  if (s.HeaderReserved != 0) return Fail(files, LoadResult::Refused);
  if (!ReadHeader(in, s)) return Fail(files, LoadResult::Failed);
  // The level list always holds the title entry; a script without it has
  // nothing the editor could show or save in its place.
  if (s.NumLevels == 0) return Fail(files, LoadResult::Failed);
  if (!ReadFileNames(in, s, steps)) return Fail(files, LoadResult::Failed);
  if (const auto ended = ReadLevels(s, files, in)) return Fail(files, *ended);
  ReadLanguageNames(in, s);
  CloseAllFiles(files);

  steps.ReadLanguagesBeside(GetPath(path));
  const std::size_t levels = std::min<std::size_t>(s.NumLevels, s.Levels.size());
  for (std::size_t i = 0; i < levels; ++i) BuildObjectList(s.Levels[i]);
  return LoadResult::Loaded;
}

}  // namespace qm
