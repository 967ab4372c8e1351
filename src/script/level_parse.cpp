/*
 * Reads one level's opcode stream into a level record. The Read overloads and ReadAll take
 * fixed-width operands in argument order and stop at the first failed read. Parser::Run reads an
 * opcode, and Record dispatches it to a handler. Each handler reads its operands into locals and
 * stores them only when all have arrived, returning a ParseEnd to stop or nullopt to go on. The
 * closing records end the parse through EndOfData. ParseLevelData runs the parser on file slot 1
 * and turns its ParseEnd into a LevelParse.
 */
#include "script/level_parse.h"

#include <optional>
#include <string>

#include "core/log.h"

namespace qm {

namespace {

// Operand widths of 1, 2 and 4 bytes are picked by the type of the destination.
bool Read(ByteReader& in, std::uint8_t& value) { return in.ReadU8(value); }
bool Read(ByteReader& in, std::int16_t& value) { return in.ReadI16(value); }
bool Read(ByteReader& in, std::int32_t& value) { return in.ReadI32(value); }

// Arrays are read element by element and stop at the first failed read.
template <class T, std::size_t N>
bool Read(ByteReader& in, std::array<T, N>& values) {
  for (T& value : values) {
    if (!Read(in, value)) return false;
  }
  return true;
}

// The && fold reads left to right and stops at the first failure. A level record's operands, 1 + 2
// + 1 + 1 bytes, plus its opcode give kLevelRecordLength, 6.
template <class... T>
bool ReadAll(ByteReader& in, T&... values) {
  return (Read(in, values) && ...);
}

// Holds references to the reader and the record, so it must not outlive either.
class Parser {
 public:
  Parser(ByteReader& in, Edition edition, LevelRecord& record)
      : in_(in), edition_(edition), r_(record) {}

  // A limit of 0 or less returns LimitReached without reading a byte.
  ParseEnd Run(int limit) {
    for (int n = 0; n < limit; ++n) {
      std::uint8_t op = 0;
      if (!in_.ReadU8(op)) return ParseEnd::PastEnd;
      if (const auto end = Record(op)) return *end;
    }
    return ParseEnd::LimitReached;
  }

 private:
  // nullopt while the parse goes on.
  std::optional<ParseEnd> Record(std::uint8_t op) {
    const bool vd4 = edition_ == Edition::VD4;
    switch (op) {
      case OpFMV: return Single(r_.FMV);
      case OpLevel: return LevelRecordOperands();
      case OpTitle: return TitleRecordOperands();
      case OpCut: return Single(r_.Cut);
      case OpLayer1: return Flagged(r_.Layer1On, r_.Layer1Values);
      case OpLayer2: return Flagged(r_.Layer2On, r_.Layer2Values);
      // UVOn is set even when the value read is 0.
      case OpUVRotate: return Flagged(r_.UVOn, r_.UVRotate);
      // The operand of 0x90 is read and dropped; the encoder never writes this record back.
      case OpList90: {
        std::uint8_t dropped = 0;
        return Single(dropped);
      }
      // The rest exist in one edition only; in the other they fall through
      // to the item families or are bytes without a case.
      case OpLegend:
        if (vd4) return Flagged(r_.LegendOn, r_.Legend);
        break;
      case OpLensFlare:
        if (vd4) return LensFlare();
        break;
      case OpMirror:
        if (vd4) return Mirror();
        break;
      case OpFog:
        if (vd4) return Flagged(r_.FogOn, r_.FogValues);
        break;
      case OpLoadCamera:
        if (vd4) return LoadCamera();
        break;
      // In VD5, 0x92 is not ResetHUB but the first Key opcode, so it falls through to the item
      // families. VD5's 0x91 matches no family and is skipped.
      case OpResetHUB:
        if (vd4) return Single(r_.ResetHUBValue);
        break;
      case OpListD9:
        if (!vd4) return ListEntry(r_.ListD9Count, r_.ListD9);
        break;
      case OpListDA:
        if (!vd4) return ListEntry(r_.ListDACount, r_.ListDA);
        break;
      default: break;
    }
    // 0x84 itself is OpCut and is handled by the switch, so this range starts at slot 1.
    if (op >= OpLevelCutFirst && op <= OpLevelCutLast) return LevelCut(op);
    if (const ItemFamily* family = FamilyOf(edition_, op)) return ItemRecord(*family, op);
    return std::nullopt;  // a byte without a case: no operands, no effect
  }

  // Operands come in the encoder's order: name, option bits, file index, audio.
  std::optional<ParseEnd> LevelRecordOperands() {
    std::uint8_t name = 0, file = 0, audio = 0;
    std::int16_t bits = 0;
    if (!ReadAll(in_, name, bits, file, audio)) return ParseEnd::PastEnd;
    r_.NameIndex = name;
    r_.LevelOptionBits = bits;
    r_.FileIndex = file;
    r_.AudioTrack = audio;
    return EndOfData();
  }

  // The title has no name index; its file index is stored even though the encoder writes 0.
  std::optional<ParseEnd> TitleRecordOperands() {
    std::uint8_t file = 0, audio = 0;
    std::int16_t bits = 0;
    if (!ReadAll(in_, bits, file, audio)) return ParseEnd::PastEnd;
    r_.LevelOptionBits = bits;
    r_.FileIndex = file;
    r_.AudioTrack = audio;
    return EndOfData();
  }

  std::optional<ParseEnd> LensFlare() {
    std::array<std::int16_t, 3> words{};
    std::array<std::uint8_t, 3> bytes{};
    if (!ReadAll(in_, words, bytes)) return ParseEnd::PastEnd;
    r_.LensFlareWords = words;
    r_.LensFlareBytes = bytes;
    r_.LensOn = kTrue;
    return std::nullopt;
  }

  std::optional<ParseEnd> Mirror() {
    std::uint8_t room = 0;
    std::int32_t value = 0;
    if (!ReadAll(in_, room, value)) return ParseEnd::PastEnd;
    r_.MirrorRoom = room;
    r_.MirrorValue = value;
    r_.MirrorOn = kTrue;
    return std::nullopt;
  }

  std::optional<ParseEnd> LoadCamera() {
    std::array<std::int32_t, 6> camera{};
    std::uint8_t room = 0;
    if (!ReadAll(in_, camera, room)) return ParseEnd::PastEnd;
    r_.LoadCamera = camera;
    r_.LoadCameraRoom = room;
    return std::nullopt;
  }

  template <class T>
  std::optional<ParseEnd> Single(T& field) {
    // Reading into a local first leaves the field as it was on a short read.
    T value{};
    if (!Read(in_, value)) return ParseEnd::PastEnd;
    field = value;
    return std::nullopt;
  }

  template <class T>
  std::optional<ParseEnd> Flagged(Flag& flag, T& field) {
    // The flag is set only once the value is stored.
    if (const auto end = Single(field)) return end;
    flag = kTrue;
    return std::nullopt;
  }

  std::optional<ParseEnd> LevelCut(std::uint8_t op) {
    // Capacity is checked before the operand is read, so on OverCapacity its byte stays unread.
    if (r_.CutCount >= r_.Cuts.size()) return ParseEnd::OverCapacity;
    std::uint8_t number = 0;
    if (!Read(in_, number)) return ParseEnd::PastEnd;
    // Opcode 0x87 becomes slot 3.
    r_.Cuts[r_.CutCount] = CutEntry{static_cast<std::uint8_t>(op - OpLevelCutBase), number};
    ++r_.CutCount;
    return std::nullopt;
  }

  std::optional<ParseEnd> ListEntry(std::uint8_t& count, std::array<std::int16_t, kWordListCapacity>& list) {
    if (count >= list.size()) return ParseEnd::OverCapacity;
    std::int16_t value = 0;
    if (!Read(in_, value)) return ParseEnd::PastEnd;
    list[count] = value;
    ++count;
    return std::nullopt;
  }

  std::optional<ParseEnd> ItemRecord(const ItemFamily& family, std::uint8_t op) {
    // For VD4 KeyCombo (first 0xB2), op 0xB7 gives d = 5, number 3 and piece 2. For Key (first
    // 0x93), op 0x95 gives number 3, and the piece is dropped because those entries have no Piece.
    const int d = op - family.first;
    const auto number = static_cast<std::uint8_t>(family.combo ? d / 2 + 1 : d + 1);
    const auto piece = static_cast<std::uint8_t>(d % 2 + 1);
    return VisitCategory(r_, family.category, [&](std::uint8_t& count, auto entries) -> std::optional<ParseEnd> {
      if (count >= entries.size()) return ParseEnd::OverCapacity;
      std::int16_t stringIndex = 0;
      std::array<std::int16_t, 6> params{};
      // The item's operands are 14 bytes; with the opcode, its record is 15 bytes,
      // kItemRecordLength.
      if (!ReadAll(in_, stringIndex, params)) return ParseEnd::PastEnd;
      auto& entry = entries[count];
      entry.Number = number;
      entry.StringIndex = stringIndex;
      entry.Params = params;
      if constexpr (requires { entry.Piece; }) entry.Piece = piece;
      ++count;
      return std::nullopt;
    });
  }

  // The byte after a closing record's operands must be the end of data.
  ParseEnd EndOfData() {
    std::uint8_t next = 0;
    if (!in_.ReadU8(next)) return ParseEnd::PastEnd;
    // The byte read here is consumed whether or not it is the end-of-data byte.
    return next == OpEndOfData ? ParseEnd::Closed : ParseEnd::NoEndOfData;
  }

  ByteReader& in_;
  Edition edition_;
  LevelRecord& r_;
};

LevelParse ParseLevelData(VDScript& script, FileSlots& files, std::int16_t level, std::int16_t limit,
                          Edition edition) {
  const char* name = edition == Edition::VD4 ? "VD4" : "VD5";
  WriteLog(std::string("Parsing ") + name + " script data for level #" + std::to_string(level));
  // The level must index Levels, and slot 1 must already be open for reading.
  if (level < 0 || static_cast<std::size_t>(level) >= script.Levels.size()) return LevelParse::Failed;
  if (!files.IsOpen(1)) return LevelParse::Failed;
  switch (ParseLevelStream(files.Reader(1), edition, limit, script.Levels[level])) {
    case ParseEnd::Closed:
    // Reaching the limit counts as success, as does a proper close.
    case ParseEnd::LimitReached: return LevelParse::Ok;
    case ParseEnd::PastEnd:
    case ParseEnd::OverCapacity: return LevelParse::Failed;
    // NoEndOfData leaves the switch and is returned below, keeping its own meaning for the loader.
    case ParseEnd::NoEndOfData: break;
  }
  return LevelParse::NoEndOfData;
}

}  // namespace

ParseEnd ParseLevelStream(ByteReader& in, Edition edition, int limit, LevelRecord& record) {
  // The Parser is a temporary that lives only for this one Run.
  return Parser(in, edition, record).Run(limit);
}

// The two wrappers differ only in the edition passed.
LevelParse ParseLevelDataVD4(VDScript& script, FileSlots& files, std::int16_t level, std::int16_t limit) {
  return ParseLevelData(script, files, level, limit, Edition::VD4);
}

LevelParse ParseLevelDataVD5(VDScript& script, FileSlots& files, std::int16_t level, std::int16_t limit) {
  return ParseLevelData(script, files, level, limit, Edition::VD5);
}

}  // namespace qm
