// The level stream: one opcode byte per record, then fixed-width
// little-endian operands. The two editions share 0x80 to 0x8B and 0x90 and
// differ in the rest; every opcode value and item-family table of both
// lives here so the readers and the encoder cannot drift apart.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "script/model.h"

namespace qm {

enum class Edition { VD4, VD5 };

// The edition the script is read and written in: VD4 only when it says 4.
inline Edition EditionOf(const VDScript& script) { return script.IsVD4() ? Edition::VD4 : Edition::VD5; }

// Records both editions share.
inline constexpr std::uint8_t OpFMV = 0x80;
inline constexpr std::uint8_t OpLevel = 0x81;
inline constexpr std::uint8_t OpTitle = 0x82;
inline constexpr std::uint8_t OpEndOfData = 0x83;
inline constexpr std::uint8_t OpCut = 0x84;
inline constexpr std::uint8_t OpLevelCutBase = 0x84;  // + Slot 1..4
inline constexpr std::uint8_t OpLevelCutFirst = 0x85;
inline constexpr std::uint8_t OpLevelCutLast = 0x88;
inline constexpr std::uint8_t OpLayer1 = 0x89;
inline constexpr std::uint8_t OpLayer2 = 0x8A;
inline constexpr std::uint8_t OpUVRotate = 0x8B;
inline constexpr std::uint8_t OpList90 = 0x90;

// VD4 only.
inline constexpr std::uint8_t OpLegend = 0x8C;
inline constexpr std::uint8_t OpLensFlare = 0x8D;
inline constexpr std::uint8_t OpMirror = 0x8E;
inline constexpr std::uint8_t OpFog = 0x8F;
inline constexpr std::uint8_t OpLoadCamera = 0x91;
inline constexpr std::uint8_t OpResetHUB = 0x92;

// VD5 only.
inline constexpr std::uint8_t OpListD9 = 0xD9;
inline constexpr std::uint8_t OpListDA = 0xDA;

inline constexpr int kCutSlots = 4;

// Record lengths, opcode included.
inline constexpr int kItemRecordLength = 15;  // opcode, StringIndex, Params(0..5)
inline constexpr int kLevelRecordLength = 6;
inline constexpr int kTitleRecordLength = 5;
inline constexpr int kLoadCameraRecordLength = 26;

// The seven item categories of a level record.
enum class ItemCategory { Key, Puzzle, Pickup, Examine, KeyCombo, PuzzleCombo, PickupCombo };

// What each object type is to the script, by type code: the category a
// save files it into and how many of it that category holds. The one
// place that knows which object types exist.
struct ObjectTypeInfo {
  ObjectType type;
  ItemCategory category;
  int capacity;
};

inline constexpr std::array<ObjectTypeInfo, 7> kObjectTypes{{
    {kPuzzle, ItemCategory::Puzzle, kCategoryCapacity},
    {kKey, ItemCategory::Key, kCategoryCapacity},
    {kPickup, ItemCategory::Pickup, kCategoryCapacity},
    {kPuzzleCombo, ItemCategory::PuzzleCombo, kCategoryCapacity},
    {kKeyCombo, ItemCategory::KeyCombo, kCategoryCapacity},
    {kPickupCombo, ItemCategory::PickupCombo, kCategoryCapacity},
    {kExamine, ItemCategory::Examine, kExamineCapacity},
}};

// Row k is type code k, and every code of the enumeration has its row.
constexpr bool ObjectTypesFollowTheirCodes() {
  for (std::size_t k = 0; k < kObjectTypes.size(); ++k) {
    if (kObjectTypes[k].type != static_cast<std::int32_t>(k)) return false;
  }
  return kObjectTypes.size() == static_cast<std::size_t>(kExamine) + 1;
}
static_assert(ObjectTypesFollowTheirCodes());

// Whether the type code names one of the object types; any other is never
// saved.
constexpr bool IsKnownObjectType(std::int32_t type) {
  return type >= 0 && type < static_cast<std::int32_t>(kObjectTypes.size());
}

// The row of a known type code.
constexpr const ObjectTypeInfo& ObjectTypeOf(std::int32_t type) {
  return kObjectTypes[static_cast<std::size_t>(type)];
}

// Whether objects of the type carry a piece, 1 or 2.
constexpr bool IsCombinationType(std::int32_t type) {
  if (!IsKnownObjectType(type)) return false;
  const ItemCategory category = ObjectTypeOf(type).category;
  return category == ItemCategory::PuzzleCombo || category == ItemCategory::KeyCombo ||
         category == ItemCategory::PickupCombo;
}

// One item family: the opcodes of slots 1..slots (combination families:
// two per slot, piece 1 on the even offsets).
struct ItemFamily {
  ItemCategory category;
  std::uint8_t first;  // opcode of slot 1 (piece 1)
  std::uint8_t slotCount;  // (not "slots": Qt defines that word)
  bool combo;

  constexpr int OpcodeCount() const { return combo ? 2 * slotCount : slotCount; }
  constexpr bool Holds(std::uint8_t op) const { return op >= first && op < first + OpcodeCount(); }
  // 0 when the slot or piece has no opcode in this family.
  constexpr std::uint8_t Opcode(std::uint8_t number, std::uint8_t piece) const {
    if (number < 1 || number > slotCount) return 0;
    if (!combo) return static_cast<std::uint8_t>(first + number - 1);
    if (piece < 1 || piece > 2) return 0;
    return static_cast<std::uint8_t>(first + 2 * (number - 1) + (piece - 1));
  }
};

// In the encoder's order.
inline constexpr std::array<ItemFamily, 7> kVD4Items{{
    {ItemCategory::Key, 0x93, 12, false},
    {ItemCategory::Puzzle, 0x9F, 12, false},
    {ItemCategory::Pickup, 0xAB, 4, false},
    {ItemCategory::Examine, 0xAF, 3, false},
    {ItemCategory::KeyCombo, 0xB2, 8, true},
    {ItemCategory::PuzzleCombo, 0xC2, 8, true},
    {ItemCategory::PickupCombo, 0xD2, 4, true},
}};

inline constexpr std::array<ItemFamily, 4> kVD5Items{{
    {ItemCategory::Key, 0x92, 8, false},
    {ItemCategory::Puzzle, 0x9E, 8, false},
    {ItemCategory::Pickup, 0xAA, 4, false},
    {ItemCategory::PuzzleCombo, 0xC1, 8, true},
}};

constexpr std::span<const ItemFamily> ItemFamilies(Edition edition) {
  if (edition == Edition::VD4) return kVD4Items;
  return kVD5Items;
}

// The family whose opcodes include op, or nullptr.
constexpr const ItemFamily* FamilyOf(Edition edition, std::uint8_t op) {
  for (const ItemFamily& family : ItemFamilies(edition)) {
    if (family.Holds(op)) return &family;
  }
  return nullptr;
}

// Calls f(count, entries) with the count and the whole entry array of one
// category; entries are ItemEntry or ComboEntry (const with a const record).
template <class Record, class F>
constexpr decltype(auto) VisitCategory(Record& record, ItemCategory category, F&& f) {
  switch (category) {
    case ItemCategory::Key: return f(record.KeyCount, std::span(record.Key));
    case ItemCategory::Puzzle: return f(record.PuzzleCount, std::span(record.Puzzle));
    case ItemCategory::Pickup: return f(record.PickupCount, std::span(record.Pickup));
    case ItemCategory::Examine: return f(record.ExamineCount, std::span(record.Examine));
    case ItemCategory::KeyCombo: return f(record.KeyComboCount, std::span(record.KeyCombo));
    case ItemCategory::PuzzleCombo: return f(record.PuzzleComboCount, std::span(record.PuzzleCombo));
    case ItemCategory::PickupCombo: break;
  }
  return f(record.PickupComboCount, std::span(record.PickupCombo));
}

}  // namespace qm
