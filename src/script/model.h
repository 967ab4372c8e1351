// The in-memory form of one open SCRIPT.DAT: header values, level file
// names, one LevelRecord per entry of the level list, the language names,
// the edition, and the level and object clipboards.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/flag.h"

namespace qm {

struct ItemEntry {
  std::array<std::int16_t, 6> Params{};
  std::uint8_t Number = 0;
  std::int16_t StringIndex = 0;

  bool operator==(const ItemEntry&) const = default;
};

struct ComboEntry {
  std::array<std::int16_t, 6> Params{};
  std::uint8_t Number = 0;
  std::int16_t StringIndex = 0;
  std::uint8_t Piece = 0;

  bool operator==(const ComboEntry&) const = default;
};

// Object type codes, in the order of the object editor's type list.
enum ObjectType : std::int32_t {
  kPuzzle = 0,
  kKey = 1,
  kPickup = 2,
  kPuzzleCombo = 3,
  kKeyCombo = 4,
  kPickupCombo = 5,
  kExamine = 6,
};

struct ObjectEntry {
  std::int32_t Type = 0;
  std::uint8_t Number = 0;
  std::int16_t StringIndex = 0;
  std::uint8_t Piece = 0;
  std::array<std::int16_t, 6> Params{};

  bool operator==(const ObjectEntry&) const = default;
};

struct CutEntry {
  std::uint8_t Slot = 0;
  std::uint8_t CutNumber = 0;

  bool operator==(const CutEntry&) const = default;
};

inline constexpr int kRawLevelCapacity = 1025;

struct RawLevelRecord {
  std::array<std::uint8_t, kRawLevelCapacity> Bytes{};
  std::int16_t Size = 0;
};

inline constexpr int kCategoryCapacity = 13;
inline constexpr int kExamineCapacity = 4;
inline constexpr int kCutsCapacity = 100;
inline constexpr int kObjCapacity = 145;
inline constexpr int kWordListCapacity = 33;

struct LevelRecord {
  std::uint8_t PuzzleCount = 0;
  std::array<ItemEntry, kCategoryCapacity> Puzzle{};
  std::uint8_t KeyCount = 0;
  std::array<ItemEntry, kCategoryCapacity> Key{};
  std::uint8_t PuzzleComboCount = 0;
  std::array<ComboEntry, kCategoryCapacity> PuzzleCombo{};
  std::uint8_t KeyComboCount = 0;
  std::array<ComboEntry, kCategoryCapacity> KeyCombo{};
  std::uint8_t PickupCount = 0;
  std::array<ItemEntry, kCategoryCapacity> Pickup{};
  std::uint8_t PickupComboCount = 0;
  std::array<ComboEntry, kCategoryCapacity> PickupCombo{};
  std::uint8_t ExamineCount = 0;
  std::array<ItemEntry, kExamineCapacity> Examine{};
  std::uint8_t FMV = 0;
  std::uint8_t Cut = 0;
  std::uint8_t CutCount = 0;
  std::array<CutEntry, kCutsCapacity> Cuts{};
  std::uint8_t ResetHUBValue = 0;
  Flag Layer1On = kFalse;
  Flag Layer2On = kFalse;
  std::array<std::uint8_t, 4> Layer1Values{};
  std::array<std::uint8_t, 4> Layer2Values{};
  Flag LensOn = kFalse;
  std::array<std::int16_t, 3> LensFlareWords{};
  std::array<std::uint8_t, 3> LensFlareBytes{};
  std::uint8_t MirrorRoom = 0;
  std::int32_t MirrorValue = 0;
  Flag MirrorOn = kFalse;
  std::array<std::int32_t, 6> LoadCamera{};
  std::uint8_t LoadCameraRoom = 0;
  std::uint8_t NameIndex = 0;
  std::int16_t LevelOptionBits = 0;
  std::uint8_t FileIndex = 0;
  std::uint8_t AudioTrack = 0;
  std::uint8_t UVRotate = 0;
  Flag UVOn = kFalse;
  Flag LegendOn = kFalse;
  std::uint8_t Legend = 0;
  std::array<std::uint8_t, 3> FogValues{};
  Flag FogOn = kFalse;
  std::int16_t ObjCount = 0;
  std::array<ObjectEntry, kObjCapacity> Obj{};
  Flag LevelClipboardFull = kFalse;
  std::array<std::int16_t, kWordListCapacity> ListD9{};
  std::uint8_t ListD9Count = 0;
  std::array<std::int16_t, kWordListCapacity> ListDA{};
  std::uint8_t ListDACount = 0;

  bool operator==(const LevelRecord&) const = default;
};

// Level option bits the editor names; every other bit passes through.
enum LevelOption : std::uint16_t {
  kYoungMira = 0x0001,
  kHorizon = 0x0004,
  kLayer1 = 0x0008,
  kLayer2 = 0x0010,
  kStarField = 0x0020,
  kLightning = 0x0040,
  kTrain = 0x0080,
  kPulse = 0x0100,
  kHorizonHalo = 0x0200,
  kResetHUB = 0x0400,
  kLensFlare = 0x0800,
  kTimer = 0x1000,
  kRemoveAmulet = 0x4000,
  kNoLevel = 0x8000,
};

// Script option bits edited by the main options dialog.
enum ScriptOption : std::uint16_t {
  kFlyCheat = 0x0001,
  kLoadSave = 0x0002,
  kTitle = 0x0004,
  kPlayAnyLevel = 0x0008,
};

// A five-byte extension field of the header, held as five characters.
using ExtensionField = std::array<char, 5>;

inline constexpr int kMaxLevels = 255;
inline constexpr int kMaxFiles = 255;
inline constexpr int kLanguageNameCount = 8;

// The script module's state: lives for the whole run, zero or empty at start.
struct VDScript {
  std::uint8_t ScriptVariant = 0;  // 4 is VD4, every other value VD5
  std::int16_t ScriptFlags = 0;
  std::int16_t HeaderReserved = 0;
  std::int32_t FrameRate = 0;
  std::uint8_t Security = 0;
  std::uint8_t NumLevels = 0;
  std::uint8_t NumFiles = 0;
  std::int16_t FileNamesSize = 0;
  std::int16_t LevelDataSize = 0;
  ExtensionField PsxLevelExt{}, PsxFmvExt{}, PsxCutExt{};
  ExtensionField PcLevelExt{}, PcFmvExt{}, PcCutExt{};
  std::vector<LevelRecord> Levels;
  // Names hold their bytes as stored, the terminating NUL included.
  std::vector<std::string> FileNames;
  std::array<std::int16_t, 256> FileNameOffsets{};
  std::array<std::int16_t, 256> LevelOffsets{};
  std::vector<RawLevelRecord> RawLevel = std::vector<RawLevelRecord>(256);
  // Entries 0 to 7 are the script's language file names with their NUL;
  // entry 8 is never used.
  std::array<std::string, 9> LangFileNames;
  // Whatever a SCRIPT.DAT carried after its eighth language name; written
  // back after the names so a load and save loses nothing.
  std::string TrailingBytes;
  LevelRecord LevelClipboard{};
  ObjectEntry ObjectClipboard{};

  bool IsVD4() const { return ScriptVariant == 4; }
};

// The objects of the level's list: Obj(0) to Obj(ObjCount - 1), a count
// outside the array's range taken as far as it goes.
std::span<const ObjectEntry> ObjectList(const LevelRecord& level);

// Copies every field of source into destination except LevelClipboardFull,
// which keeps the destination's value.
void CopyLevel(const LevelRecord& source, LevelRecord& destination);

}  // namespace qm
