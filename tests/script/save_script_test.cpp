// Saving the model as SCRIPT.DAT: the categories rebuilt from the object
// lists, the bytes written, the refusals that leave the old file whole, and
// the round trips through the loader.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "script/level_encode.h"
#include "script/load_script.h"
#include "script/save_script.h"
#include "script/script_set_fixture.h"
#include "support/list_entries.h"
#include "support/failing_writes.h"
#include "support/level_bytes.h"
#include "support/script_bytes.h"

namespace qm {

// gtest finds this overload through argument-dependent lookup, so it has to sit in qm beside
// SaveResult. A failed comparison then prints the stop, level and fault as plain integers instead
// of raw bytes.
void PrintTo(const SaveResult& r, std::ostream* os) {
  *os << "stop " << static_cast<int>(r.stop) << ", level " << r.level << ", fault " << static_cast<int>(r.fault);
}

}  // namespace qm

namespace {

using testsupport::Held;
using qm::Edition;
using qm::LevelRecord;
using qm::LevelFault;
using qm::LoadResult;
using qm::ObjectEntry;
using qm::SaveResult;
using qm::SaveStop;
using testsupport::LevelBytes;
using testsupport::ScriptFields;
using testsupport::ScriptFileBytes;
using testsupport::WellFormedScript;

using Bytes = std::vector<std::uint8_t>;

// A value-initialized result. Every successful save in these tests is asserted equal to it.
const SaveResult kSaved{};

// The result of a save refused while handling Levels[level]. The title is level 0, as the cases
// below show.
SaveResult LevelStop(int level, LevelFault fault) { return {SaveStop::Level, level, fault}; }


// Params are always 1 to 6, so every encoded item can be matched against a LevelBytes Item built
// with the same six values.
ObjectEntry Object(std::int32_t type, std::uint8_t number, std::int16_t stringIndex, std::uint8_t piece = 0) {
  ObjectEntry o;
  o.Type = type;
  o.Number = number;
  o.StringIndex = stringIndex;
  o.Piece = piece;
  o.Params = {1, 2, 3, 4, 5, 6};
  return o;
}

// The caller must keep objects.size() within Obj's size, since copy writes from begin() with no
// bound. Entries past the new count keep whatever they held before.
void SetObjects(LevelRecord& level, const std::vector<ObjectEntry>& objects) {
  level.ObjCount = static_cast<std::int16_t>(objects.size());
  std::ranges::copy(objects, level.Obj.begin());
}

// The field is zero-initialized and takes at most five characters. A four-character text such as
// ".PSX" therefore leaves the last byte zero.
qm::ExtensionField Extension(std::string_view text) {
  qm::ExtensionField field{};
  std::ranges::copy(text.substr(0, 5), field.begin());
  return field;
}

// Builds models in app.script, builds the file bytes those models must produce, and saves through
// the app's file slots.
class SaveScriptTest : public testsupport::ScriptSetTest {
 protected:
  // A small script set: one file name, a title and one level, the eight
  // default language names, and header values in every field.
  void SmallModel(Edition edition) {
    qm::VDScript& s = app.script;
    // The variant is 4 for VD4 and 5 for anything else.
    s.ScriptVariant = edition == Edition::VD4 ? 4 : 5;
    s.ScriptFlags = 0x000F;
    s.HeaderReserved = 0x0505;  // never written
    s.FrameRate = -2;
    s.Security = 0x42;
    s.NumFiles = 1;
    s.FileNames = {Held("DATA\\A"), ""};
    s.PsxLevelExt = Extension(".PSX");
    s.PsxFmvExt = Extension(".STR");
    s.PsxCutExt = Extension(".CUT");
    s.PcLevelExt = Extension(".LEV");
    s.PcFmvExt = Extension(".VID");
    s.PcCutExt = Extension(".CUT");
    // Two levels, the title and level 1, with one spare record past the last. RandomModel keeps
    // the same levels + 1 layout.
    s.NumLevels = 2;
    s.Levels.assign(3, LevelRecord{});
    // These option bits and this audio track come back in SmallFile as title.Title(0x0105, 0, 9).
    s.Levels[0].LevelOptionBits = 0x0105;
    s.Levels[0].AudioTrack = 9;
    // Name index 3 and audio track 2 reappear in SmallFile as level.Level(3, 0, 0, 2).
    s.Levels[1].NameIndex = 3;
    s.Levels[1].AudioTrack = 2;
    // Key slot 1 with string 9. The expected item is 0x93 for VD4 and 0x92 for VD5, and only VD4
    // also expects the camera op and its 25 zeros.
    SetObjects(s.Levels[1], {Object(qm::kKey, 1, 9)});
    const auto names = testsupport::DefaultLanguageNames();
    std::ranges::copy(names, s.LangFileNames.begin());
  }

  // The same set as the file should hold it.
  static ScriptFields SmallFile(Edition edition, std::optional<Bytes> level1 = std::nullopt) {
    LevelBytes title, level;
    if (edition == Edition::VD4) {
      title.Op(qm::OpLoadCamera).Repeat(0, 25);
      level.Item(0x93, 9, {1, 2, 3, 4, 5, 6}).Op(qm::OpLoadCamera).Repeat(0, 25);
    } else {
      level.Item(0x92, 9, {1, 2, 3, 4, 5, 6});
    }
    title.Title(0x0105, 0, 9).End();
    level.Level(3, 0, 0, 2).End();
    ScriptFields f = WellFormedScript({"DATA\\A"}, {title.bytes(), level1.value_or(level.bytes())});
    f.ScriptFlags = 0x000F;
    f.FrameRate = -2;
    f.Security = 0x42;
    return f;
  }

  // The save writes through app.files, so the tests can check afterwards which slots it left open.
  SaveResult Save(const std::string& path) { return qm::SaveScript(app.script, app.files, path); }

  // A level with every record kind and random ones, their object lists
  // matching their categories.
  void RandomModel(std::mt19937& rng, Edition edition, int levels) {
    qm::VDScript& s = app.script;
    s.ScriptVariant = edition == Edition::VD4 ? 4 : 5;
    s.ScriptFlags = 0x7FF1;
    s.FrameRate = 30;
    s.NumFiles = 3;
    s.FileNames = {Held("DATA\\ONE"), Held("DATA\\TWO"), Held(""), ""};
    // The cast to uint8_t limits levels to 255.
    s.NumLevels = static_cast<std::uint8_t>(levels);
    s.Levels.assign(levels + 1, LevelRecord{});
    for (int i = 0; i < levels; ++i) {
      // Level 0 is a random title and level 1 holds every record kind. The save rebuilds
      // categories from the object list, so BuildObjectList must first make each list agree with
      // its level's categories.
      s.Levels[i] = i == 1 ? testsupport::FullLevel(edition, false) : testsupport::RandomLevel(rng, edition, i == 0);
      qm::BuildObjectList(s.Levels[i]);
    }
    const auto names = testsupport::DefaultLanguageNames();
    std::ranges::copy(names, s.LangFileNames.begin());
    // The (pointer, length) constructor keeps the leading NUL. A plain literal would stop there
    // and give an empty string.
    s.TrailingBytes = std::string("\x00tail\xFF", 6);
  }
};

TEST_F(SaveScriptTest, WritesTheFileByteForByteOverALongerOne) {
  for (Edition edition : {Edition::VD4, Edition::VD5}) {
    SmallModel(edition);
    // The old file is 5000 bytes of 0xEE. An exact byte match afterwards shows the save truncates
    // rather than overwriting in place.
    const std::string path = WriteScript(Bytes(5000, 0xEE));
    ASSERT_EQ(Save(path), kSaved);
    // Reserved word, reserved byte and the spare fields are zeros.
    EXPECT_EQ(testsupport::ReadBytes(path), ScriptFileBytes(SmallFile(edition)));
    // The save stores the name block size in the model: 7 for the single six-character name
    // DATA\A.
    EXPECT_EQ(app.script.FileNamesSize, 7);
    EXPECT_EQ(app.script.LevelDataSize, SmallFile(edition).LevelDataSize);
    // The save must leave none of slots 1 to 5 open.
    for (int slot = 1; slot <= 5; ++slot) EXPECT_FALSE(app.files.IsOpen(slot)) << slot;
  }
}

TEST_F(SaveScriptTest, RebuildsTheCategoriesFromTheObjectList) {
  SmallModel(Edition::VD4);
  LevelRecord& level = app.script.Levels[1];
  level.KeyCount = 5;  // stale: rebuilt from the objects
  // Two keys with slots 3 and 1, a puzzle, two combos, and types 7 and -1, which fit no category.
  // The list order deliberately differs from the encoder's order.
  SetObjects(level, {Object(qm::kKey, 3, 30), Object(qm::kPuzzle, 2, 20), Object(7, 1, 99), Object(qm::kKey, 1, 10),
                     Object(qm::kPuzzleCombo, 4, 40, 1), Object(-1, 1, 98), Object(qm::kKeyCombo, 5, 50, 2)});
  ASSERT_EQ(Save(scripts.File("SCRIPT.DAT")), kSaved);

  // Keys keep their list order: string 30 from slot 3 first, then string 10.
  EXPECT_EQ(level.KeyCount, 2);
  EXPECT_EQ(level.Key[0].StringIndex, 30);
  EXPECT_EQ(level.Key[1].StringIndex, 10);
  EXPECT_EQ(level.PuzzleCount, 1);
  EXPECT_EQ(level.Puzzle[0].Number, 2);
  EXPECT_EQ(level.PuzzleComboCount, 1);
  EXPECT_EQ(level.PuzzleCombo[0].Piece, 1);
  EXPECT_EQ(level.KeyComboCount, 1);
  EXPECT_EQ(level.KeyCombo[0].Piece, 2);
  // No object falls into these categories, so their counts rebuild to zero.
  EXPECT_EQ(level.PickupCount + level.PickupComboCount + level.ExamineCount, 0);
  EXPECT_EQ(level.ObjCount, 7);  // the list itself is unchanged

  // The stream holds the encoder's order; the unknown types are left out.
  const std::array<std::int16_t, 6> p{1, 2, 3, 4, 5, 6};
  // The stream orders items Key, Puzzle, KeyCombo, PuzzleCombo, whatever the list order. The combo
  // codes add two per slot beyond the first plus the piece beyond the first: slot 5, piece 2 gives
  // 2 * 4 + 1.
  const Bytes stream = LevelBytes()
                           .Item(0x92 + 3, 30, p).Item(0x92 + 1, 10, p)      // Key slots 3 and 1
                           .Item(0x9E + 2, 20, p)                            // Puzzle slot 2
                           .Item(0xB2 + 2 * 4 + 1, 50, p)                    // KeyCombo slot 5 piece 2
                           .Item(0xC2 + 2 * 3, 40, p)                        // PuzzleCombo slot 4 piece 1
                           .Op(qm::OpLoadCamera).Repeat(0, 25)
                           .Level(3, 0, 0, 2).End();
  EXPECT_EQ(testsupport::ReadBytes(scripts.File("SCRIPT.DAT")), ScriptFileBytes(SmallFile(Edition::VD4, stream)));
}

TEST_F(SaveScriptTest, NoFilesAndNoLevelsLeaveTheirBlocksEmpty) {
  SmallModel(Edition::VD5);
  app.script.NumFiles = 0;
  app.script.NumLevels = 0;
  // The trailing bytes are still written when both blocks are empty.
  app.script.TrailingBytes = "++";
  ASSERT_EQ(Save(scripts.File("SCRIPT.DAT")), kSaved);
  ScriptFields f = WellFormedScript({}, {});
  f.ScriptFlags = 0x000F;
  f.FrameRate = -2;
  f.Security = 0x42;
  f.Trailing = "++";
  const Bytes written = testsupport::ReadBytes(scripts.File("SCRIPT.DAT"));
  EXPECT_EQ(written, ScriptFileBytes(f));
  // Beyond its fixed-size parts, the file holds only the two trailing bytes "++".
  EXPECT_EQ(written.size(), 56u + 85u + 2u);
}

TEST_F(SaveScriptTest, ThirteenKeysAreSavedAndAFourteenthLeavesTheOldFileAndModelUntouched) {
  SmallModel(Edition::VD4);
  // Thirteen keys is the most that level 1 accepts.
  std::vector<ObjectEntry> keys(13, Object(qm::kKey, 1, 0));
  SetObjects(app.script.Levels[1], keys);
  const std::string path = scripts.File("SCRIPT.DAT");
  ASSERT_EQ(Save(path), kSaved);
  EXPECT_EQ(app.script.Levels[1].KeyCount, 13);
  const Bytes saved = testsupport::ReadBytes(path);

  keys.push_back(Object(qm::kKey, 2, 0));
  SetObjects(app.script.Levels[1], keys);
  // A puzzle in the title would change its PuzzleCount if the title were rebuilt. That lets the
  // later check show the refusal rebuilt no level.
  SetObjects(app.script.Levels[0], {Object(qm::kPuzzle, 1, 0)});
  const LevelRecord title = app.script.Levels[0];
  // The refusal names level 1 and TooManyObjects, and the file on disk must keep the thirteen-key
  // save.
  EXPECT_EQ(Save(path), LevelStop(1, LevelFault::TooManyObjects));
  EXPECT_EQ(testsupport::ReadBytes(path), saved);
  EXPECT_EQ(app.script.Levels[0].PuzzleCount, title.PuzzleCount);  // no level was rebuilt
  EXPECT_EQ(app.script.Levels[1].KeyCount, 13);

  SetObjects(app.script.Levels[1], std::vector<ObjectEntry>(5, Object(qm::kExamine, 1, 0)));
  EXPECT_EQ(Save(path), LevelStop(1, LevelFault::TooManyObjects));  // Examine holds four
  EXPECT_EQ(testsupport::ReadBytes(path), saved);
}

// A refused save says which level stopped it and why, or that the names
// block did, and leaves the old file whole.
TEST_F(SaveScriptTest, ARefusalNamesWhatStoppedItAndLeavesTheOldFileWhole) {
  const std::string path = scripts.File("SCRIPT.DAT");
  const Bytes old(300, 0x11);
  // Fills each of the five categories to kCategoryCapacity with piece-1 entries, then adds the
  // given number of examines.
  const auto items = [](int examine) {
    std::vector<ObjectEntry> objects;
    for (const int type : {qm::kPuzzle, qm::kKey, qm::kPickup, qm::kPuzzleCombo, qm::kKeyCombo})
      objects.insert(objects.end(), qm::kCategoryCapacity, Object(type, 1, 0, 1));
    objects.insert(objects.end(), static_cast<std::size_t>(examine), Object(qm::kExamine, 1, 0));
    return objects;
  };

  struct Case {
    const char* what;
    std::function<void(qm::VDScript&)> damage;
    SaveResult stop;
  };
  const std::vector<Case> cases{
      {"name block over 32767 bytes",
       [](qm::VDScript& s) {
         // 255 names of 200 characters give 51000 bytes, well past the 32767 limit.
         s.NumFiles = 255;
         s.FileNames.assign(256, std::string(200, 'n'));
       },
       {SaveStop::FileNames}},
      // 66 items: the title takes 1022 bytes and every level 1023, so
      // level 31 ends at 32735 and level 32 past 32767.
      {"level data over 32767 bytes",
       [&](qm::VDScript& s) {
         s.NumLevels = 40;
         s.Levels.assign(41, LevelRecord{});
         for (int i = 0; i < 40; ++i) SetObjects(s.Levels[i], items(1));
       },
       LevelStop(32, LevelFault::PastOffsetRange)},
      {"a key without a slot", [](qm::VDScript& s) { SetObjects(s.Levels[1], {Object(qm::kKey, 0, 0)}); },
       LevelStop(1, LevelFault::NoCode)},
      {"a level of 69 items, 1068 bytes", [&](qm::VDScript& s) { SetObjects(s.Levels[1], items(4)); },
       LevelStop(1, LevelFault::TooLong)},
      // Every level's objects are checked before any level is encoded.
      {"fourteen keys in level 1 after a title that cannot be encoded",
       [](qm::VDScript& s) {
         // If encoding came first, the title's slot-0 key would stop the save at level 0 with
         // NoCode. The expected stop at level 1 shows the object check runs first.
         SetObjects(s.Levels[0], {Object(qm::kKey, 0, 0)});
         SetObjects(s.Levels[1], std::vector<ObjectEntry>(14, Object(qm::kKey, 1, 0)));
       },
       LevelStop(1, LevelFault::TooManyObjects)},
      {"a folder where scriptdata.tmp goes",
       [&](qm::VDScript&) { std::filesystem::create_directory(program.File("scriptdata.tmp")); },
       LevelStop(0, LevelFault::FileError)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // SmallModel rebuilds every field each damage function changes, so no case inherits the
    // previous one's model.
    SmallModel(Edition::VD4);
    c.damage(app.script);
    // The old bytes are rewritten before each case, so every case checks its own refusal against
    // them.
    testsupport::WriteBytes(path, old);
    EXPECT_EQ(Save(path), c.stop);
    EXPECT_EQ(testsupport::ReadBytes(path), old);
    EXPECT_FALSE(app.files.IsOpen(1));
    // This removes the directory the last case made. For the other cases nothing exists, and
    // remove then returns false without throwing.
    std::filesystem::remove(program.File("scriptdata.tmp"));
  }
}

TEST_F(SaveScriptTest, UnwritableFolderLeavesTheOldFileWhole) {
  SmallModel(Edition::VD5);
  app.script.NumLevels = 0;  // nothing for scriptdata.tmp: the script file itself must fail
  const std::string path = scripts.File("SCRIPT.DAT");
  const Bytes old(300, 0x22);
  testsupport::WriteBytes(path, old);
  {
    testsupport::FailingWrites failing(scripts.path());
    // While failing is alive, the save stops at the script file itself.
    EXPECT_EQ(Save(path), SaveResult{SaveStop::File});
  }
  EXPECT_EQ(testsupport::ReadBytes(path), old);
  EXPECT_FALSE(app.files.IsOpen(1));
  // Once the scope ends, a second save succeeds. The refused one therefore left no slot or file in
  // the way.
  EXPECT_EQ(Save(path), kSaved);
}

TEST_F(SaveScriptTest, TwoSavesWriteTheSameBytes) {
  // A fixed seed keeps the random model the same on every run. Both editions draw from this one
  // generator in turn.
  std::mt19937 rng(7);
  for (Edition edition : {Edition::VD4, Edition::VD5}) {
    RandomModel(rng, edition, 6);
    ASSERT_EQ(Save(scripts.File("A.DAT")), kSaved);
    ASSERT_EQ(Save(scripts.File("B.DAT")), kSaved);
    // Saving does not depend on state left by the previous save, so both files must be identical.
    EXPECT_EQ(testsupport::ReadBytes(scripts.File("A.DAT")), testsupport::ReadBytes(scripts.File("B.DAT")));
  }
}

TEST_F(SaveScriptTest, SavedFileLoadsBackIntoTheSameModel) {
  for (Edition edition : {Edition::VD4, Edition::VD5}) {
    for (unsigned seed = 1; seed <= 5; ++seed) {
      SCOPED_TRACE(seed);
      std::mt19937 rng(seed);
      RandomModel(rng, edition, 8);
      const std::string path = scripts.File("SCRIPT.DAT");
      ASSERT_EQ(Save(path), kSaved);
      // This keeps a copy, because Load overwrites app.script.
      const qm::VDScript saved = app.script;

      ASSERT_EQ(Load(path, edition), LoadResult::Loaded);
      const qm::VDScript& loaded = app.script;
      EXPECT_EQ(loaded.ScriptFlags, saved.ScriptFlags);
      EXPECT_EQ(loaded.FrameRate, saved.FrameRate);
      EXPECT_EQ(loaded.Security, saved.Security);
      EXPECT_EQ(loaded.NumFiles, saved.NumFiles);
      EXPECT_EQ(loaded.NumLevels, saved.NumLevels);
      EXPECT_EQ(loaded.FileNamesSize, saved.FileNamesSize);
      EXPECT_EQ(loaded.LevelDataSize, saved.LevelDataSize);
      EXPECT_EQ(loaded.PcLevelExt, saved.PcLevelExt);
      EXPECT_EQ(loaded.FileNames, saved.FileNames);
      EXPECT_EQ(loaded.LangFileNames, saved.LangFileNames);
      EXPECT_EQ(loaded.TrailingBytes, saved.TrailingBytes);
      // Every streamed field: the loaded level encodes to the same stream.
      for (int i = 0; i < saved.NumLevels; ++i) {
        Bytes a, b;
        ASSERT_EQ(qm::EncodeLevelStream(saved.Levels[i], edition, i == 0, a), qm::EncodeStatus::Ok);
        ASSERT_EQ(qm::EncodeLevelStream(loaded.Levels[i], edition, i == 0, b), qm::EncodeStatus::Ok);
        EXPECT_EQ(a, b) << "level " << i;
        // Object lists are not streamed directly, but after loading their counts must still match
        // the saved ones.
        EXPECT_EQ(loaded.Levels[i].ObjCount, saved.Levels[i].ObjCount) << "level " << i;
      }
    }
  }
}

TEST_F(SaveScriptTest, LoadedFileSavesBackToTheSameBytes) {
  std::mt19937 rng(11);
  for (Edition edition : {Edition::VD4, Edition::VD5}) {
    // A level with every record kind of the edition, then random ones.
    std::vector<Bytes> streams;
    for (int i = 0; i < 8; ++i) {
      Bytes stream;
      // Level 1 holds every record kind of the edition and the others are random. Each must encode
      // cleanly before it becomes a stream.
      const LevelRecord level = i == 1 ? testsupport::FullLevel(edition, false)
                                       : testsupport::RandomLevel(rng, edition, i == 0);
      ASSERT_EQ(qm::EncodeLevelStream(level, edition, i == 0, stream), qm::EncodeStatus::Ok);
      streams.push_back(stream);
    }
    // The empty middle name checks that an empty entry survives the round trip.
    ScriptFields f = WellFormedScript({"DATA\\ALPHA", "", "DATA\\GAMMA"}, streams);
    f.ScriptFlags = 0x0003;
    f.FrameRate = 60;
    f.Security = 0xFF;
    // Seven bytes with NULs at both ends, kept by the length constructor.
    f.Trailing = std::string("\0after\0", 7);
    // A second file whose language name list is cut short at a four-byte "ITAL" and which has no
    // trailing bytes. Both shapes must save back byte for byte.
    ScriptFields cutList = f;
    cutList.LanguageNames = {Held("ENGLISH.DAT"), "ITAL"};
    cutList.Trailing.clear();

    for (const ScriptFields& fields : {f, cutList}) {
      const Bytes file = ScriptFileBytes(fields);
      ASSERT_EQ(Load(file, edition), LoadResult::Loaded);
      const std::string copy = scripts.File("COPY.DAT");
      ASSERT_EQ(Save(copy), kSaved);
      EXPECT_EQ(testsupport::ReadBytes(copy), file);
    }
  }
}

}  // namespace
