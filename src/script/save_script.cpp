/*
 * Writes the script model as a SCRIPT.DAT. SaveScript checks every level's objects against its
 * category capacities, rebuilds the categories, then WriteScriptFile lays out the header,
 * file-name offsets and names, level offsets and encoded streams, language names and trailing
 * bytes. The level-data size word is written as 0 and patched at the end; only a complete write is
 * committed.
 */
#include "script/save_script.h"

#include <algorithm>
#include <array>
#include <limits>
#include <span>
#include <type_traits>

#include "core/helpers.h"
#include "script/level_encode.h"

namespace qm {

namespace {

constexpr int kScriptSlot = 1;
// The header's 2 + 2 + 4 + 1 + 1 + 1 + 1 bytes, then FileNamesSize's 2, put LevelDataSize at byte
// 14.
constexpr std::size_t kLevelDataSizePosition = 14;
constexpr long kMax16 = std::numeric_limits<std::int16_t>::max();

bool FitsCategories(const LevelRecord& level) {
  std::array<int, kObjectTypes.size()> counts{};
  for (const ObjectEntry& object : ObjectList(level)) {
    // Unknown types are not counted, since RebuildCategories drops them; counts is indexed by
    // type, so only known types reach it.
    if (IsKnownObjectType(object.Type) && ++counts[object.Type] > ObjectTypeOf(object.Type).capacity) return false;
  }
  return true;
}

// The object goes into the next free entry of its category's array; a
// combination entry takes its piece as well.
template <class Entry, std::size_t N>
void Append(std::uint8_t& count, std::span<Entry, N> entries, const ObjectEntry& object) {
  // Post-increment: with count 2 the object fills entry 2 and count becomes 3; FitsCategories
  // keeps it inside the array.
  Entry& entry = entries[count++];
  entry.Number = object.Number;
  entry.StringIndex = object.StringIndex;
  entry.Params = object.Params;
  if constexpr (std::is_same_v<Entry, ComboEntry>) entry.Piece = object.Piece;
}

void WriteExtensions(ByteWriter& out, const VDScript& s) {
  const ExtensionField spare{};
  for (const ExtensionField* field : {&s.PsxLevelExt, &s.PsxFmvExt, &s.PsxCutExt, &spare, &s.PcLevelExt,
                                      &s.PcFmvExt, &s.PcCutExt, &spare}) {
    out.WriteBytes(std::string_view(field->data(), field->size()));
  }
}

SaveResult LevelStop(int level, LevelFault fault) { return {SaveStop::Level, level, fault}; }

SaveResult WriteScriptFile(VDScript& s, FileSlots& files, ByteWriter& out) {
  out.WriteI16(s.ScriptFlags);
  out.WriteI16(0);  // reserved word
  out.WriteI32(s.FrameRate);
  out.WriteU8(s.Security);
  out.WriteU8(s.NumLevels);
  out.WriteU8(s.NumFiles);
  out.WriteU8(0);  // reserved byte

  const auto names = std::span(s.FileNames).first(s.NumFiles);
  long namesSize = 0;
  for (const std::string& name : names) namesSize += static_cast<long>(name.size());
  if (namesSize > kMax16) return {SaveStop::FileNames};
  s.FileNamesSize = static_cast<std::int16_t>(namesSize);
  out.WriteI16(s.FileNamesSize);
  out.WriteI16(0);  // LevelDataSize, filled in once the levels are written
  WriteExtensions(out, s);

  std::int16_t offset = 0;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Each offset sums the earlier names' lengths: names of 5, 7 and 3 bytes give 0, 5 and 12; the
    // 32767 check above keeps them within 16 bits.
    if (i > 0) offset = static_cast<std::int16_t>(offset + names[i - 1].size());
    s.FileNameOffsets[i] = offset;
    out.WriteI16(offset);
  }
  for (const std::string& name : names) out.WriteBytes(name);

  s.LevelOffsets[0] = 0;
  for (int i = 0; i < s.NumLevels; ++i) {
    // The encoder fills RawLevel[i] and the level's offsets, so LevelOffsets[i] is written only
    // after it runs; a fault stops the save at level i.
    const LevelFault fault = s.IsVD4() ? BuildLevelDataVD4(s, files, i) : BuildLevelDataVD5(s, files, i);
    if (fault != LevelFault::None) return LevelStop(i, fault);
    out.WriteI16(s.LevelOffsets[i]);
  }
  long dataSize = 0;
  for (int i = 0; i < s.NumLevels; ++i) {
    const RawLevelRecord& raw = s.RawLevel[i];
    out.WriteBytes(std::span(raw.Bytes).first(static_cast<std::size_t>(raw.Size)));
    dataSize += raw.Size;
    // The first level whose bytes push the total past 32767 stops the save, and LevelDataSize
    // keeps the total of the levels before it.
    if (dataSize > kMax16) return LevelStop(i, LevelFault::PastOffsetRange);
    s.LevelDataSize = static_cast<std::int16_t>(dataSize);
  }

  for (int k = 0; k < kLanguageNameCount; ++k) out.WriteBytes(s.LangFileNames[k]);
  out.WriteBytes(s.TrailingBytes);

  // Patches the placeholder now that every level's size is known.
  out.Seek(kLevelDataSizePosition);
  out.WriteI16(s.LevelDataSize);
  return {};
}

}  // namespace

bool RebuildCategories(LevelRecord& r) {
  if (!FitsCategories(r)) return false;
  // Counts are zeroed only after the fit check, so a refused level keeps its categories.
  r.PuzzleCount = r.KeyCount = r.PickupCount = r.PuzzleComboCount = 0;
  r.KeyComboCount = r.PickupComboCount = r.ExamineCount = 0;
  for (const ObjectEntry& object : ObjectList(r)) {
    if (!IsKnownObjectType(object.Type)) continue;  // an unknown type is not saved
    VisitCategory(r, ObjectTypeOf(object.Type).category,
                  [&object](std::uint8_t& count, auto entries) { Append(count, entries, object); });
  }
  return true;
}

SaveResult SaveScript(VDScript& s, FileSlots& files, const std::string& path) {
  s.FileNamesSize = 0;
  s.LevelDataSize = 0;
  // Tables shorter than the counts stop the save before any level or file is touched.
  if (s.Levels.size() < s.NumLevels || s.FileNames.size() < s.NumFiles) return {SaveStop::File};

  // Every level is checked before any category changes, so a refused save
  // leaves the model as it was.
  const auto levels = std::span(s.Levels).first(s.NumLevels);
  if (const auto crowded = std::ranges::find_if_not(levels, FitsCategories); crowded != levels.end())
    return LevelStop(static_cast<int>(crowded - levels.begin()), LevelFault::TooManyObjects);
  for (LevelRecord& level : levels) RebuildCategories(level);

  if (!files.OpenWrite(kScriptSlot, path)) return {SaveStop::File};
  SaveResult result = WriteScriptFile(s, files, files.Writer(kScriptSlot));
  // Commit runs only after a complete write; any stop closes just the script slot, uncommitted.
  if (result.stop == SaveStop::None && !files.Commit(kScriptSlot)) result = {SaveStop::File};
  if (result.stop != SaveStop::None) {
    files.Close(kScriptSlot);
    return result;
  }
  CloseAllFiles(files);
  return result;
}

}  // namespace qm
