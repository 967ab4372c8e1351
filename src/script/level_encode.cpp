/*
 * Turns a level record back into its opcode stream and stores it in the script model. EmitStream
 * writes into a ByteWriter in a fixed order: item families in the edition's table order, then
 * options, cuts, edition records and the closing record. EncodeLevelStream keeps the bytes only
 * when every step gives Ok and they fit a raw record. BuildLevelData encodes first and checks the
 * 16-bit offset range. Only then does it write the scratch file through slot 3, read it back, and
 * update the next level's offset and the raw record.
 */
#include "script/level_encode.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>

#include "platform/program.h"
#include "core/byte_io.h"
#include "core/log.h"

namespace qm {

namespace {

// The write and the read-back of the scratch file both go through this slot.
constexpr int kScratchSlot = 3;

// Writes one 15-byte record per used entry: opcode, StringIndex, then the six Params. A failure
// midway leaves earlier bytes in the writer, and EncodeLevelStream discards them. For VD4 KeyCombo
// (first 0xB2), number 3 piece 2 gives 0xB2 + 4 + 1 = 0xB7.
EncodeStatus EmitItems(const LevelRecord& r, const ItemFamily& family, ByteWriter& emit) {
  return VisitCategory(r, family.category, [&](std::uint8_t count, auto entries) {
    if (count > entries.size()) return EncodeStatus::OverCapacity;
    for (const auto& entry : entries.first(count)) {
      std::uint8_t piece = 1;
      // Entries without a Piece member keep piece 1, which Opcode ignores for families that are
      // not combinations.
      if constexpr (requires { entry.Piece; }) piece = entry.Piece;
      const std::uint8_t op = family.Opcode(entry.Number, piece);
      // Operands without their opcode would be read back as opcodes.
      if (op == 0) return EncodeStatus::NoOpcode;
      emit.WriteU8(op);
      emit.WriteI16(entry.StringIndex);
      emit.WriteAll(entry.Params);
    }
    return EncodeStatus::Ok;
  });
}

EncodeStatus EmitLevelCuts(const LevelRecord& r, ByteWriter& emit) {
  if (r.CutCount > r.Cuts.size()) return EncodeStatus::OverCapacity;
  for (const CutEntry& cut : std::span(r.Cuts).first(r.CutCount)) {
    // Slots 1 to 4 become 0x85 to 0x88, the range the reader maps back to cuts; slot 0 would give
    // 0x84, the OpCut opcode, so it is refused.
    if (cut.Slot < 1 || cut.Slot > kCutSlots) return EncodeStatus::NoOpcode;
    emit.WriteU8(static_cast<std::uint8_t>(OpLevelCutBase + cut.Slot));
    emit.WriteU8(cut.CutNumber);
  }
  return EncodeStatus::Ok;
}

EncodeStatus EmitWordList(std::uint8_t op, std::uint8_t count,
                          const std::array<std::int16_t, kWordListCapacity>& list, ByteWriter& emit) {
  // Each value becomes its own three-byte record, since the reader appends one value per opcode.
  if (count > list.size()) return EncodeStatus::OverCapacity;
  for (std::int16_t value : std::span(list).first(count)) {
    emit.WriteU8(op);
    emit.WriteI16(value);
  }
  return EncodeStatus::Ok;
}

void EmitCommonOptions(const LevelRecord& r, ByteWriter& emit) {
  // A zero FMV writes nothing, so in the stream 0 and an absent record look the same; Cut and
  // ResetHUBValue follow the same rule.
  if (r.FMV != 0) {
    emit.WriteU8(OpFMV);
    emit.WriteU8(r.FMV);
  }
  // The value alone decides: UVOn follows UVRotate when read back.
  if (r.UVRotate != 0) {
    emit.WriteU8(OpUVRotate);
    emit.WriteU8(r.UVRotate);
  }
  // Layers are written from their On flags, not their values, so a layer of all zeros still gets a
  // record.
  if (IsSet(r.Layer1On)) {
    emit.WriteU8(OpLayer1);
    emit.WriteAll(r.Layer1Values);
  }
  if (IsSet(r.Layer2On)) {
    emit.WriteU8(OpLayer2);
    emit.WriteAll(r.Layer2Values);
  }
}

void EmitCut(const LevelRecord& r, ByteWriter& emit) {
  if (r.Cut == 0) return;
  emit.WriteU8(OpCut);
  emit.WriteU8(r.Cut);
}

void EmitVD4Extras(const LevelRecord& r, ByteWriter& emit) {
  if (IsSet(r.LensOn)) {
    emit.WriteU8(OpLensFlare);
    emit.WriteAll(r.LensFlareWords);
    emit.WriteAll(r.LensFlareBytes);
  }
  if (IsSet(r.FogOn)) {
    emit.WriteU8(OpFog);
    emit.WriteAll(r.FogValues);
  }
  if (IsSet(r.MirrorOn)) {
    emit.WriteU8(OpMirror);
    emit.WriteU8(r.MirrorRoom);
    emit.WriteI32(r.MirrorValue);
  }
  // Always written, the title included.
  emit.WriteU8(OpLoadCamera);
  // Opcode, six 32-bit words and the room byte make 26 bytes, kLoadCameraRecordLength.
  emit.WriteAll(r.LoadCamera);
  emit.WriteU8(r.LoadCameraRoom);
  if (r.ResetHUBValue != 0) {
    emit.WriteU8(OpResetHUB);
    emit.WriteU8(r.ResetHUBValue);
  }
}

// The title keeps its option bits in both editions; its file index is
// always written as 0.
void EmitClosing(const LevelRecord& r, bool title, ByteWriter& emit) {
  // Title: opcode, option bits, file index and audio, 5 bytes; a level adds its name index for 6.
  // The field order matches the reader's closing-record handlers.
  if (title) {
    emit.WriteU8(OpTitle);
    emit.WriteI16(r.LevelOptionBits);
    emit.WriteU8(0);
    emit.WriteU8(r.AudioTrack);
  } else {
    emit.WriteU8(OpLevel);
    emit.WriteU8(r.NameIndex);
    emit.WriteI16(r.LevelOptionBits);
    emit.WriteU8(r.FileIndex);
    emit.WriteU8(r.AudioTrack);
  }
  // The end-of-data byte must follow straight after, or the reader reports NoEndOfData.
  emit.WriteU8(OpEndOfData);
}

// The first non-Ok status ends the stream, and the bytes written so far stay in the writer.
EncodeStatus EmitStream(const LevelRecord& r, Edition edition, bool title, ByteWriter& emit) {
  for (const ItemFamily& family : ItemFamilies(edition)) {
    if (const auto status = EmitItems(r, family, emit); status != EncodeStatus::Ok) return status;
  }
  EmitCommonOptions(r, emit);
  // The legend sits between the common options and the cut, and only VD4 has an opcode for it.
  if (edition == Edition::VD4 && IsSet(r.LegendOn)) {
    emit.WriteU8(OpLegend);
    emit.WriteU8(r.Legend);
  }
  EmitCut(r, emit);
  if (const auto status = EmitLevelCuts(r, emit); status != EncodeStatus::Ok) return status;
  if (edition == Edition::VD4) {
    EmitVD4Extras(r, emit);
  } else {
    // VD5 carries the two word lists where VD4 carries its extra records.
    if (const auto status = EmitWordList(OpListD9, r.ListD9Count, r.ListD9, emit); status != EncodeStatus::Ok)
      return status;
    if (const auto status = EmitWordList(OpListDA, r.ListDACount, r.ListDA, emit); status != EncodeStatus::Ok)
      return status;
  }
  EmitClosing(r, title, emit);
  return EncodeStatus::Ok;
}

// Writes the stream to scriptdata.tmp and reads it back: the file is what
// the raw view shows, and what was read back is what the save copies.
bool RoundTripScratchFile(FileSlots& files, const std::vector<std::uint8_t>& bytes, RawLevelRecord& raw) {
  const std::string path = platform::ProgramFile("scriptdata.tmp");
  // The scratch file is cleared before slot 3 opens it for writing.
  if (!files.ClearScratch(path)) return false;
  if (!files.OpenWrite(kScratchSlot, path)) return false;
  files.Writer(kScratchSlot).WriteBytes(std::span<const std::uint8_t>(bytes));
  if (!files.CommitScratch(kScratchSlot)) return false;

  const std::int64_t length = FileLength(path);
  // A length outside 0 to kRawLevelCapacity refuses the read-back, so the loop reads no more than
  // kRawLevelCapacity bytes into raw.Bytes.
  if (length < 0 || length > kRawLevelCapacity) return false;
  if (!files.OpenRead(kScratchSlot, path)) return false;
  ByteReader& in = files.Reader(kScratchSlot);
  const auto n = static_cast<std::size_t>(length);
  for (std::size_t i = 0; i < n; ++i) {
    if (!in.ReadU8(raw.Bytes[i])) {
      // A short read closes the slot before giving up, as the success path does.
      files.Close(kScratchSlot);
      return false;
    }
  }
  files.Close(kScratchSlot);
  raw.Size = static_cast<std::int16_t>(n);
  return true;
}

LevelFault BuildLevelData(VDScript& script, FileSlots& files, int level, Edition edition) {
  const char* name = edition == Edition::VD4 ? "VD4" : "VD5";
  WriteLog(std::string("Building ") + name + " script data for level #" + std::to_string(level));
  // All three tables must hold the index. LevelOffsets also needs room for level + 1, so level 2
  // needs at least four offsets.
  if (level < 0 || static_cast<std::size_t>(level) >= script.Levels.size()) return LevelFault::NoSuchLevel;
  if (static_cast<std::size_t>(level) + 1 >= script.LevelOffsets.size()) return LevelFault::NoSuchLevel;
  if (static_cast<std::size_t>(level) >= script.RawLevel.size()) return LevelFault::NoSuchLevel;

  // Everything that can refuse the level is checked before the scratch file
  // is touched.
  std::vector<std::uint8_t> bytes;
  // Level 0 is encoded with the title's closing record.
  if (const LevelFault fault = FaultOf(EncodeLevelStream(script.Levels[level], edition, level == 0, bytes));
      fault != LevelFault::None)
    return fault;
  const auto fits = [&](std::size_t length) {
    // The sum is taken in long so it cannot wrap: an offset of 32000 with 800 bytes gives 32800,
    // past 32767, hence PastOffsetRange.
    return script.LevelOffsets[level] + static_cast<long>(length) <= std::numeric_limits<std::int16_t>::max();
  };
  if (!fits(bytes.size())) return LevelFault::PastOffsetRange;

  RawLevelRecord raw;
  if (!RoundTripScratchFile(files, bytes, raw)) return LevelFault::FileError;
  const auto n = static_cast<std::size_t>(raw.Size);
  // What was read back is not what was written.
  if (!fits(n)) return LevelFault::FileError;

  // Only the stream's bytes are replaced; what lies beyond Size is no part
  // of the level.
  script.LevelOffsets[level + 1] = static_cast<std::int16_t>(script.LevelOffsets[level] + raw.Size);
  RawLevelRecord& target = script.RawLevel[level];
  std::copy_n(raw.Bytes.begin(), n, target.Bytes.begin());
  target.Size = raw.Size;
  return LevelFault::None;
}

}  // namespace

// TooLong is judged only after the whole stream is emitted, so a stream that fails for another
// reason reports that reason instead.
EncodeStatus EncodeLevelStream(const LevelRecord& record, Edition edition, bool title,
                               std::vector<std::uint8_t>& out) {
  ByteWriter emit(std::move(out));
  EncodeStatus status = EmitStream(record, edition, title, emit);
  out = std::move(emit).Take();
  if (status == EncodeStatus::Ok && out.size() > static_cast<std::size_t>(kRawLevelCapacity))
    status = EncodeStatus::TooLong;
  if (status != EncodeStatus::Ok) out.clear();
  return status;
}

// NoOpcode and OverCapacity both map to NoCode; the return after the switch covers values outside
// the enumeration.
LevelFault FaultOf(EncodeStatus status) {
  switch (status) {
    case EncodeStatus::Ok: return LevelFault::None;
    case EncodeStatus::TooLong: return LevelFault::TooLong;
    case EncodeStatus::NoOpcode:
    case EncodeStatus::OverCapacity: return LevelFault::NoCode;
  }
  return LevelFault::NoCode;
}

bool EditionStoresObject(Edition edition, const ObjectEntry& object) {
  // Unknown type codes are refused before ObjectTypeOf indexes the table with them.
  if (!IsKnownObjectType(object.Type)) return false;
  const ItemCategory category = ObjectTypeOf(object.Type).category;
  // A category with no family in the edition has no record: VD5 has none for Examine. A VD5 Key
  // numbered 9 finds its family, but Opcode gives 0 because that family has 8 slots.
  for (const ItemFamily& family : ItemFamilies(edition)) {
    if (family.category == category) return family.Opcode(object.Number, object.Piece) != 0;
  }
  return false;
}

bool EditionStoresLevel(Edition edition, const LevelRecord& level) {
  // An empty object list counts as stored.
  return std::ranges::all_of(ObjectList(level),
                             [edition](const ObjectEntry& object) { return EditionStoresObject(edition, object); });
}

// Both wrappers share BuildLevelData and differ only in the edition.
LevelFault BuildLevelDataVD4(VDScript& script, FileSlots& files, int level) {
  return BuildLevelData(script, files, level, Edition::VD4);
}

LevelFault BuildLevelDataVD5(VDScript& script, FileSlots& files, int level) {
  return BuildLevelData(script, files, level, Edition::VD5);
}

}  // namespace qm
