/*
 * Writes level-stream bytes with chained appenders, generates level records for round-trip tests,
 * and reports where two records differ. RandomLevel fills item categories, cutscenes, word lists
 * and options from one generator. Trim then lowers random counts until EncodeLevelStream's output
 * fits kRawLevelCapacity, and ClearUnused blanks the entries past each count. FullLevel forces
 * every option on and grows each list one entry at a time, keeping the last size that still
 * encodes within capacity. LevelDiff walks the record field by field through Differ's overloads,
 * which expand arrays and entry structs into named leaf comparisons.
 */
#include "support/level_bytes.h"

#include <limits>

#include "script/level_encode.h"

namespace testsupport {

using qm::Edition;
using qm::LevelRecord;

// Each appender writes through bytes_ and returns *this, so calls chain the way Level and Title
// use them.
LevelBytes& LevelBytes::U8(std::uint8_t value) {
  bytes_.WriteU8(value);
  return *this;
}

LevelBytes& LevelBytes::I16(std::int16_t value) {
  bytes_.WriteI16(value);
  return *this;
}

LevelBytes& LevelBytes::I32(std::int32_t value) {
  bytes_.WriteI32(value);
  return *this;
}

// A count of zero or less writes nothing; Repeat(0, 4) appends four 0 bytes.
LevelBytes& LevelBytes::Repeat(std::uint8_t value, int count) {
  for (int i = 0; i < count; ++i) U8(value);
  return *this;
}

// Fifteen bytes in all: the opcode, the two-byte StringIndex, then the six two-byte Params in
// array order.
LevelBytes& LevelBytes::Item(std::uint8_t opcode, std::int16_t stringIndex,
                             const std::array<std::int16_t, 6>& params) {
  Op(opcode).I16(stringIndex);
  for (std::int16_t p : params) I16(p);
  return *this;
}

LevelBytes& LevelBytes::Level(std::uint8_t nameIndex, std::int16_t bits, std::uint8_t fileIndex,
                              std::uint8_t audio) {
  // Six bytes: opcode, name index, the two-byte bits, file index, audio.
  return Op(qm::OpLevel).U8(nameIndex).I16(bits).U8(fileIndex).U8(audio);
}

LevelBytes& LevelBytes::Title(std::int16_t bits, std::uint8_t fileIndex, std::uint8_t audio) {
  // Like Level without the name index, so five bytes.
  return Op(qm::OpTitle).I16(bits).U8(fileIndex).U8(audio);
}

namespace {

template <class T>
T Any(std::mt19937& rng) {
  // The distribution spans T's whole range inclusive and is drawn as long long, so every type used
  // here fits and the cast back is exact; for std::uint8_t that is 0 to 255.
  std::uniform_int_distribution<long long> d(std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
  return static_cast<T>(d(rng));
}

// Both bounds are inclusive: Between(rng, 1, 2) yields 1 or 2.
int Between(std::mt19937& rng, int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }

// True and false at even odds.
bool Coin(std::mt19937& rng) { return Between(rng, 0, 1) == 1; }

template <class T, std::size_t N>
void FillAny(std::mt19937& rng, std::array<T, N>& values) {
  for (T& v : values) v = Any<T>(rng);
}

// A count that is often 0, sometimes full, otherwise anything in between.
int PickCount(std::mt19937& rng, int capacity) {
  // Rolls 0 to 2 give 0 (three in ten) and roll 9 gives capacity (one in ten); rolls 3 to 8 draw
  // uniformly from 1 to capacity, so with capacity 8 that draw can also land on 8.
  const int roll = Between(rng, 0, 9);
  if (roll < 3) return 0;
  if (roll == 9) return capacity;
  return Between(rng, 1, capacity);
}

void FillItems(std::mt19937& rng, LevelRecord& r, const qm::ItemFamily& family, int count) {
  // VisitCategory hands over the category's count by reference and its entries as a span; the
  // count is capped at the span's size, so a count above capacity fills every entry.
  qm::VisitCategory(r, family.category, [&](std::uint8_t& n, auto entries) {
    n = static_cast<std::uint8_t>(std::min<std::size_t>(count, entries.size()));
    for (auto& entry : entries.first(n)) {
      // Number stays within 1 to the family's slotCount, while StringIndex and Params take any
      // value.
      entry.Number = static_cast<std::uint8_t>(Between(rng, 1, family.slotCount));
      entry.StringIndex = Any<std::int16_t>(rng);
      FillAny(rng, entry.Params);
      // Only entry types with a Piece member get one, set to 1 or 2; the requires check drops this
      // statement at compile time for the others.
      if constexpr (requires { entry.Piece; }) entry.Piece = static_cast<std::uint8_t>(Between(rng, 1, 2));
    }
  });
}

int Capacity(const LevelRecord& r, const qm::ItemFamily& family) {
  // The visitor's return value comes back through VisitCategory: here the span's size, which is
  // the category's capacity.
  return qm::VisitCategory(r, family.category, [](auto, auto entries) { return static_cast<int>(entries.size()); });
}

void FillCuts(std::mt19937& rng, LevelRecord& r, int count) {
  // count bounds the index into Cuts directly, so it must not exceed that array's size; each cut
  // gets a slot from 1 to kCutSlots and any cut number.
  r.CutCount = static_cast<std::uint8_t>(count);
  for (int i = 0; i < count; ++i) {
    r.Cuts[i].Slot = static_cast<std::uint8_t>(Between(rng, 1, qm::kCutSlots));
    r.Cuts[i].CutNumber = Any<std::uint8_t>(rng);
  }
}

void FillWords(std::mt19937& rng, std::uint8_t& count, std::array<std::int16_t, qm::kWordListCapacity>& list, int n) {
  // n bounds the index into list directly, so it must not exceed kWordListCapacity.
  count = static_cast<std::uint8_t>(n);
  for (int i = 0; i < n; ++i) list[i] = Any<std::int16_t>(rng);
}

qm::Flag AnyFlag(std::mt19937& rng) { return Coin(rng) ? qm::kTrue : qm::kFalse; }

// Single-valued fields; zero is common so the encoder's leave-out rules get
// exercised.
template <class T>
T MaybeZero(std::mt19937& rng) {
  // Half the time zero, otherwise any value of T, which can also be zero.
  return Coin(rng) ? T{0} : Any<T>(rng);
}

void FillOptions(std::mt19937& rng, LevelRecord& r, Edition edition, bool title) {
  r.FMV = MaybeZero<std::uint8_t>(rng);
  r.Cut = MaybeZero<std::uint8_t>(rng);
  r.UVRotate = MaybeZero<std::uint8_t>(rng);
  // UVOn is derived rather than drawn: it is on exactly when UVRotate is nonzero.
  r.UVOn = r.UVRotate != 0 ? qm::kTrue : qm::kFalse;
  r.Layer1On = AnyFlag(rng);
  // A value array is drawn only when its flag is set; otherwise it keeps what the record already
  // held.
  if (qm::IsSet(r.Layer1On)) FillAny(rng, r.Layer1Values);
  r.Layer2On = AnyFlag(rng);
  if (qm::IsSet(r.Layer2On)) FillAny(rng, r.Layer2Values);
  r.LevelOptionBits = Any<std::int16_t>(rng);
  r.AudioTrack = Any<std::uint8_t>(rng);
  // For a title record NameIndex and FileIndex are left as constructed.
  if (!title) {
    r.NameIndex = Any<std::uint8_t>(rng);
    r.FileIndex = Any<std::uint8_t>(rng);
  }
  // Everything below is drawn only for VD4; other editions return here and leave those fields as
  // constructed.
  if (edition != Edition::VD4) return;
  r.LegendOn = AnyFlag(rng);
  if (qm::IsSet(r.LegendOn)) r.Legend = Any<std::uint8_t>(rng);
  r.LensOn = AnyFlag(rng);
  if (qm::IsSet(r.LensOn)) {
    FillAny(rng, r.LensFlareWords);
    FillAny(rng, r.LensFlareBytes);
  }
  r.FogOn = AnyFlag(rng);
  if (qm::IsSet(r.FogOn)) FillAny(rng, r.FogValues);
  r.MirrorOn = AnyFlag(rng);
  if (qm::IsSet(r.MirrorOn)) {
    r.MirrorRoom = Any<std::uint8_t>(rng);
    r.MirrorValue = Any<std::int32_t>(rng);
  }
  // LoadCamera has no flag of its own, so a coin decides whether its values and room are drawn.
  if (Coin(rng)) {
    FillAny(rng, r.LoadCamera);
    r.LoadCameraRoom = Any<std::uint8_t>(rng);
  }
  r.ResetHUBValue = MaybeZero<std::uint8_t>(rng);
}

std::size_t EncodedSize(const LevelRecord& r, Edition edition, bool title) {
  std::vector<std::uint8_t> out;
  // Any encoding failure reports SIZE_MAX, so a comparison against kRawLevelCapacity treats it as
  // too large rather than as fitting.
  return qm::EncodeLevelStream(r, edition, title, out) == qm::EncodeStatus::Ok ? out.size() : SIZE_MAX;
}

// Drops list entries from the back of a random list until the stream fits.
void Trim(std::mt19937& rng, LevelRecord& r, Edition edition, bool title) {
  // Each pass gathers pointers to every nonzero count among the edition's item categories, the
  // cuts and both word lists, lowers one chosen at random by one, then encodes again.
  while (EncodedSize(r, edition, title) > qm::kRawLevelCapacity) {
    std::vector<std::uint8_t*> counts;
    for (const auto& family : qm::ItemFamilies(edition)) {
      qm::VisitCategory(r, family.category, [&](std::uint8_t& n, auto) {
        if (n > 0) counts.push_back(&n);
      });
    }
    if (r.CutCount > 0) counts.push_back(&r.CutCount);
    if (r.ListD9Count > 0) counts.push_back(&r.ListD9Count);
    if (r.ListDACount > 0) counts.push_back(&r.ListDACount);
    std::uint8_t& n = *counts[Between(rng, 0, static_cast<int>(counts.size()) - 1)];
    --n;
  }
}

// Entries past a count are not part of the level; keep them blank so a
// whole-record comparison sees only what the stream carries.
void ClearUnused(LevelRecord& r) {
  // Goes over the kVD4Items families; the visitor takes the count by value since it only reads it,
  // and resets every entry from index n onward to its default.
  for (const auto& family : qm::kVD4Items) {
    qm::VisitCategory(r, family.category, [](std::uint8_t n, auto entries) {
      for (auto& entry : entries.subspan(n)) entry = {};
    });
  }
  // The cuts and both word lists are reset past their counts the same way.
  for (auto& cut : std::span(r.Cuts).subspan(r.CutCount)) cut = {};
  for (auto& w : std::span(r.ListD9).subspan(r.ListD9Count)) w = 0;
  for (auto& w : std::span(r.ListDA).subspan(r.ListDACount)) w = 0;
}

}  // namespace

// Order matters: counts are chosen before options, Trim runs after everything that adds bytes, and
// ClearUnused runs last because Trim only lowers counts and leaves the dropped entries filled.
LevelRecord RandomLevel(std::mt19937& rng, Edition edition, bool title) {
  LevelRecord r;
  // Each family's count comes from PickCount over that category's capacity, which Capacity reads
  // from the same record.
  for (const auto& family : qm::ItemFamilies(edition)) FillItems(rng, r, family, PickCount(rng, Capacity(r, family)));
  // Few cutscenes most of the time: a hundred would crowd out the rest.
  FillCuts(rng, r, Coin(rng) ? Between(rng, 0, 6) : PickCount(rng, qm::kCutsCapacity));
  // Only VD5 fills the ListD9 and ListDA word lists.
  if (edition == Edition::VD5) {
    FillWords(rng, r.ListD9Count, r.ListD9, PickCount(rng, qm::kWordListCapacity));
    FillWords(rng, r.ListDACount, r.ListDA, PickCount(rng, qm::kWordListCapacity));
  }
  FillOptions(rng, r, edition, title);
  Trim(rng, r, edition, title);
  ClearUnused(r);
  return r;
}

LevelRecord FullLevel(Edition edition, bool title) {
  // The fixed seed makes the Params and option values the same on every call, so FullLevel is
  // repeatable.
  std::mt19937 rng(1);
  LevelRecord r;
  FillOptions(rng, r, edition, title);
  // These assignments come after FillOptions, so they override its draws: each of these single
  // values is nonzero and each flag is on.
  r.FMV = 3;
  r.Cut = 4;
  r.UVRotate = 9;
  r.UVOn = qm::kTrue;
  r.Layer1On = r.Layer2On = qm::kTrue;
  if (edition == Edition::VD4) {
    r.LegendOn = r.LensOn = r.FogOn = r.MirrorOn = qm::kTrue;
    r.ResetHUBValue = 2;
  }
  // Grow one entry at a time, list by list, and keep the last size that fits.
  const auto grow = [&](std::uint8_t& count, int capacity, auto fill) {
    // Example: with count 3, fill(3) writes entry 3 and count becomes 4; if that encodes above
    // kRawLevelCapacity or fails, count drops back to 3 and this list stops, while the next list
    // still gets its own try.
    while (count < capacity) {
      fill(count);
      ++count;
      if (EncodedSize(r, edition, title) <= qm::kRawLevelCapacity) continue;
      --count;
      return;
    }
  };
  for (const auto& family : qm::ItemFamilies(edition)) {
    qm::VisitCategory(r, family.category, [&](std::uint8_t& count, auto entries) {
      grow(count, static_cast<int>(entries.size()), [&](int i) {
        auto& entry = entries[i];
        // Number cycles through 1 to slotCount and StringIndex counts up from 100, so entry i can
        // be told apart; Piece alternates 1 and 2 where the type has one.
        entry.Number = static_cast<std::uint8_t>(i % family.slotCount + 1);
        entry.StringIndex = static_cast<std::int16_t>(100 + i);
        FillAny(rng, entry.Params);
        if constexpr (requires { entry.Piece; }) entry.Piece = static_cast<std::uint8_t>(i % 2 + 1);
      });
    });
  }
  grow(r.CutCount, qm::kCutsCapacity, [&](int i) {
    // Slot cycles through 1 to kCutSlots, and CutNumber is the index truncated to a byte.
    r.Cuts[i] = {static_cast<std::uint8_t>(i % qm::kCutSlots + 1), static_cast<std::uint8_t>(i)};
  });
  if (edition == Edition::VD5) {
    // ListD9 holds 0, 1, 2 and so on, ListDA holds 0, -1, -2 and so on, so the two lists differ
    // from entry 1 on.
    grow(r.ListD9Count, qm::kWordListCapacity, [&](int i) { r.ListD9[i] = static_cast<std::int16_t>(i); });
    grow(r.ListDACount, qm::kWordListCapacity, [&](int i) { r.ListDA[i] = static_cast<std::int16_t>(-i); });
  }
  return r;
}

}  // namespace testsupport

namespace testsupport {

namespace {

// Collects one line for each leaf value that differs; the struct and array overloads expand into
// the scalar one, so a name can come out like Puzzle(3).Params(5).
class Differ {
 public:
  template <class T>
  void Field(const std::string& name, const T& expected, const T& actual) {
    // Equal leaves add nothing, so Result stays empty when every compared value matches.
    if (expected == actual) return;
    out_ += name + ": expected " + Text(expected) + ", got " + Text(actual) + "\n";
  }

  template <class T, std::size_t N>
  void Field(const std::string& name, const std::array<T, N>& expected, const std::array<T, N>& actual) {
    // Every element is compared, whatever count the record holds, and the index is appended to the
    // name in parentheses.
    for (std::size_t i = 0; i < N; ++i) Field(name + "(" + std::to_string(i) + ")", expected[i], actual[i]);
  }

  void Field(const std::string& name, const qm::ItemEntry& e, const qm::ItemEntry& a) {
    Field(name + ".Number", e.Number, a.Number);
    Field(name + ".StringIndex", e.StringIndex, a.StringIndex);
    Field(name + ".Params", e.Params, a.Params);
  }

  void Field(const std::string& name, const qm::ComboEntry& e, const qm::ComboEntry& a) {
    Field(name + ".Number", e.Number, a.Number);
    Field(name + ".Piece", e.Piece, a.Piece);
    Field(name + ".StringIndex", e.StringIndex, a.StringIndex);
    Field(name + ".Params", e.Params, a.Params);
  }

  void Field(const std::string& name, const qm::CutEntry& e, const qm::CutEntry& a) {
    Field(name + ".Slot", e.Slot, a.Slot);
    Field(name + ".CutNumber", e.CutNumber, a.CutNumber);
  }

  void Field(const std::string& name, const qm::ObjectEntry& e, const qm::ObjectEntry& a) {
    Field(name + ".Type", e.Type, a.Type);
    Field(name + ".Number", e.Number, a.Number);
    Field(name + ".StringIndex", e.StringIndex, a.StringIndex);
    Field(name + ".Piece", e.Piece, a.Piece);
    Field(name + ".Params", e.Params, a.Params);
  }

  const std::string& Result() const { return out_; }

 private:
  template <class T>
  static std::string Text(const T& value) {
    // Widened to long long so std::uint8_t fields print as numbers rather than as characters.
    return std::to_string(static_cast<long long>(value));
  }

  std::string out_;
};

}  // namespace

// Fields are compared in this fixed order, so the report lists its differences in that order.
std::string LevelDiff(const qm::LevelRecord& e, const qm::LevelRecord& a) {
  Differ d;
  d.Field("PuzzleCount", e.PuzzleCount, a.PuzzleCount);
  d.Field("Puzzle", e.Puzzle, a.Puzzle);
  d.Field("KeyCount", e.KeyCount, a.KeyCount);
  d.Field("Key", e.Key, a.Key);
  d.Field("PuzzleComboCount", e.PuzzleComboCount, a.PuzzleComboCount);
  d.Field("PuzzleCombo", e.PuzzleCombo, a.PuzzleCombo);
  d.Field("KeyComboCount", e.KeyComboCount, a.KeyComboCount);
  d.Field("KeyCombo", e.KeyCombo, a.KeyCombo);
  d.Field("PickupCount", e.PickupCount, a.PickupCount);
  d.Field("Pickup", e.Pickup, a.Pickup);
  d.Field("PickupComboCount", e.PickupComboCount, a.PickupComboCount);
  d.Field("PickupCombo", e.PickupCombo, a.PickupCombo);
  d.Field("ExamineCount", e.ExamineCount, a.ExamineCount);
  d.Field("Examine", e.Examine, a.Examine);
  d.Field("FMV", e.FMV, a.FMV);
  d.Field("Cut", e.Cut, a.Cut);
  d.Field("CutCount", e.CutCount, a.CutCount);
  d.Field("Cuts", e.Cuts, a.Cuts);
  d.Field("ResetHUBValue", e.ResetHUBValue, a.ResetHUBValue);
  d.Field("Layer1On", e.Layer1On, a.Layer1On);
  d.Field("Layer2On", e.Layer2On, a.Layer2On);
  d.Field("Layer1Values", e.Layer1Values, a.Layer1Values);
  d.Field("Layer2Values", e.Layer2Values, a.Layer2Values);
  d.Field("LensOn", e.LensOn, a.LensOn);
  d.Field("LensFlareWords", e.LensFlareWords, a.LensFlareWords);
  d.Field("LensFlareBytes", e.LensFlareBytes, a.LensFlareBytes);
  d.Field("MirrorRoom", e.MirrorRoom, a.MirrorRoom);
  d.Field("MirrorValue", e.MirrorValue, a.MirrorValue);
  d.Field("MirrorOn", e.MirrorOn, a.MirrorOn);
  d.Field("LoadCamera", e.LoadCamera, a.LoadCamera);
  d.Field("LoadCameraRoom", e.LoadCameraRoom, a.LoadCameraRoom);
  d.Field("NameIndex", e.NameIndex, a.NameIndex);
  d.Field("LevelOptionBits", e.LevelOptionBits, a.LevelOptionBits);
  d.Field("FileIndex", e.FileIndex, a.FileIndex);
  d.Field("AudioTrack", e.AudioTrack, a.AudioTrack);
  d.Field("UVRotate", e.UVRotate, a.UVRotate);
  d.Field("UVOn", e.UVOn, a.UVOn);
  d.Field("LegendOn", e.LegendOn, a.LegendOn);
  d.Field("Legend", e.Legend, a.Legend);
  d.Field("FogValues", e.FogValues, a.FogValues);
  d.Field("FogOn", e.FogOn, a.FogOn);
  d.Field("ObjCount", e.ObjCount, a.ObjCount);
  d.Field("Obj", e.Obj, a.Obj);
  d.Field("LevelClipboardFull", e.LevelClipboardFull, a.LevelClipboardFull);
  d.Field("ListD9", e.ListD9, a.ListD9);
  d.Field("ListD9Count", e.ListD9Count, a.ListD9Count);
  d.Field("ListDA", e.ListDA, a.ListDA);
  d.Field("ListDACount", e.ListDACount, a.ListDACount);
  return d.Result();
}

}  // namespace testsupport
