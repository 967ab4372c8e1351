// Loading a SCRIPT.DAT: header, file names, levels and language names into
// the model, the language files beside it, the object lists, the lists and
// controls of the main window, and the refusals.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "script/load_script.h"
#include "script/save_script.h"
#include "script/script_set_fixture.h"
#include "strings/language_file.h"
#include "support/list_entries.h"
#include "support/level_bytes.h"
#include "support/script_bytes.h"

namespace {

using testsupport::Held;
using testsupport::Entries;
using qm::Edition;
using qm::LoadResult;
using testsupport::LanguageFileBytes;
using testsupport::LevelBytes;
using testsupport::ScriptFields;
using testsupport::ScriptFileBytes;
using testsupport::WellFormedLanguage;
using testsupport::WellFormedScript;

using Bytes = std::vector<std::uint8_t>;


Bytes TitleStream() { return LevelBytes().Title(0, 0, 0).End(); }
Bytes LevelStream(std::uint8_t nameIndex) { return LevelBytes().Level(nameIndex, 0, 0, 0).End(); }

// The smallest script most tests load: one file name, the title stream and one level whose
// NameIndex is 1.
ScriptFields Basic() { return WellFormedScript({"DATA\\CAVE1"}, {TitleStream(), LevelStream(1)}); }

// Basic with `padding` after the last level's end byte, inside its stretch.
ScriptFields PaddedAfterTheLastLevel(const std::string& padding) {
  ScriptFields f = Basic();
  // The padding joins the last level's bytes and LevelDataSize grows by its length, so the
  // header's level-data block still ends exactly where the padding ends.
  f.Levels.back().insert(f.Levels.back().end(), padding.begin(), padding.end());
  f.LevelDataSize = static_cast<std::int16_t>(f.LevelDataSize + padding.size());
  return f;
}

// Load, app, controls, dialogs, program and scripts all come from ScriptSetTest; this class adds
// nothing.
class LoadScriptTest : public testsupport::ScriptSetTest {};

TEST_F(LoadScriptTest, ReadsTheHeaderFileNamesLevelsAndLanguageNames) {
  ScriptFields f = WellFormedScript({"DATA\\CAVE1", "DATA\\CAVE12", "DATA\\HOUSE"},
                                    {LevelBytes().Title(0x0105, 2, 3).End(), LevelBytes().Level(5, 0x0004, 1, 7).End()});
  // Each name takes one byte more than its characters: "DATA\\CAVE1" is 10 characters, so the next
  // starts at 11; 11 more for "DATA\\CAVE12" gives 23, and 10 + 1 for "DATA\\HOUSE" gives 34.
  ASSERT_EQ(f.FileNameOffsets, (std::vector<std::int16_t>{0, 11, 23}));
  ASSERT_EQ(f.FileNamesSize, 34);
  f.ScriptFlags = 0x000B;
  // Four different bytes, so a read with the wrong width or byte order would not give 0x12345678
  // back.
  f.FrameRate = 0x12345678;
  f.Security = 0xC8;
  f.ReservedByte = 0x77;                      // ignored
  f.Extensions = {".PSX", ".STR", ".CUT", "ZZZZZ", ".LEV", ".VID", "CUT\xFF\x01", "YYYYY"};  // spares ignored

  ASSERT_EQ(Load(ScriptFileBytes(f), Edition::VD4), LoadResult::Loaded);
  const qm::VDScript& s = app.script;
  EXPECT_EQ(s.ScriptVariant, 4);
  EXPECT_EQ(s.ScriptFlags, 0x000B);
  // ReservedByte was 0x77 in the file, yet HeaderReserved reads 0, so that byte is not stored
  // anywhere in the model.
  EXPECT_EQ(s.HeaderReserved, 0);
  EXPECT_EQ(s.FrameRate, 0x12345678);
  EXPECT_EQ(s.Security, 0xC8);
  EXPECT_EQ(s.NumLevels, 2);
  EXPECT_EQ(s.NumFiles, 3);
  EXPECT_EQ(s.FileNamesSize, 34);
  // The title stream is 6 bytes and the level 7, which also gives the level offsets {0, 6} checked
  // below.
  EXPECT_EQ(s.LevelDataSize, 6 + 7);
  EXPECT_EQ(std::string(s.PsxLevelExt.data(), 5), std::string(".PSX\0", 5));
  EXPECT_EQ(std::string(s.PcCutExt.data(), 5), "CUT\xFF\x01");
  EXPECT_EQ(s.FileNames, (std::vector<std::string>{Held("DATA\\CAVE1"), Held("DATA\\CAVE12"), Held("DATA\\HOUSE"), ""}));
  EXPECT_EQ(std::vector<std::int16_t>(s.FileNameOffsets.begin(), s.FileNameOffsets.begin() + 3),
            (std::vector<std::int16_t>{0, 11, 23}));
  EXPECT_EQ(std::vector<std::int16_t>(s.LevelOffsets.begin(), s.LevelOffsets.begin() + 2),
            (std::vector<std::int16_t>{0, 6}));

  ASSERT_EQ(s.Levels.size(), 3u);
  EXPECT_EQ(s.Levels[0].LevelOptionBits, 0x0105);
  EXPECT_EQ(s.Levels[0].FileIndex, 2);
  EXPECT_EQ(s.Levels[0].AudioTrack, 3);
  EXPECT_EQ(s.Levels[1].NameIndex, 5);
  EXPECT_EQ(s.Levels[1].AudioTrack, 7);
  EXPECT_EQ(s.Levels[2], qm::LevelRecord{});  // the blank spare

  const auto names = testsupport::DefaultLanguageNames();
  EXPECT_EQ(std::vector<std::string>(s.LangFileNames.begin(), s.LangFileNames.begin() + 8), names);
  EXPECT_TRUE(s.TrailingBytes.empty());

  const std::vector<std::string> shown{"DATA\\CAVE1", "DATA\\CAVE12", "DATA\\HOUSE"};
  EXPECT_EQ(Entries(*controls.lstFileNames), shown);
  EXPECT_EQ(Entries(*controls.cmbFN), shown);
  EXPECT_EQ(controls.cmbFN->ListIndex(), -1);
  EXPECT_TRUE(controls.Frame3->isEnabled());
  // The loader leaves every file slot from 1 to 5 closed once it is done.
  for (int slot = 1; slot <= 5; ++slot) EXPECT_FALSE(app.files.IsOpen(slot)) << slot;
}

TEST_F(LoadScriptTest, NonZeroReservedWordIsRefusedBeforeAnythingElseIsRead) {
  ASSERT_TRUE(std::filesystem::exists(program.folder().path()));
  testsupport::WriteBytes(scripts.File("ENGLISH.DAT"), LanguageFileBytes(WellFormedLanguage({"a"})));
  // Low byte set, high byte set, and every bit set: any non-zero reserved word is refused.
  for (std::int16_t reserved : {std::int16_t{0x0001}, std::int16_t{0x0100}, std::int16_t{-1}}) {
    // The model is filled with values unlike the file's, so each check below can tell what the
    // refusal kept from what it overwrote.
    app.script.FrameRate = 77;
    app.script.NumLevels = 9;
    app.script.FileNames = {Held("kept"), ""};
    app.script.Levels.assign(10, qm::LevelRecord{});
    app.script.Levels[3].NameIndex = 1;
    ScriptFields f = Basic();
    f.ScriptFlags = 0x0005;
    f.HeaderReserved = reserved;

    ASSERT_EQ(Load(ScriptFileBytes(f), Edition::VD5), LoadResult::Refused) << reserved;
    const qm::VDScript& s = app.script;
    // The variant, flags and reserved word are already taken from the file. Frame rate, counts and
    // file names keep their old values, but Levels is cut back to two blank records.
    EXPECT_EQ(s.ScriptVariant, 5);  // the dialog came first
    EXPECT_EQ(s.ScriptFlags, 0x0005);
    EXPECT_EQ(s.HeaderReserved, reserved);
    EXPECT_EQ(s.FrameRate, 77);
    EXPECT_EQ(s.NumLevels, 9);
    EXPECT_EQ(s.FileNames, (std::vector<std::string>{Held("kept"), ""}));
    EXPECT_EQ(s.Levels, std::vector<qm::LevelRecord>(2));
    EXPECT_EQ(controls.lstFileNames->ListCount(), 0);
    EXPECT_FALSE(controls.Frame3->isEnabled());
    EXPECT_FALSE(qm::IsSet(app.strings.LangEnglish.Loaded));
    EXPECT_FALSE(app.files.IsOpen(1));
  }
}

TEST_F(LoadScriptTest, ObjectListsFollowTheCategoryOrder) {
  // Every item carries the same six parameters, so `check` can compare each entry's Params with p.
  const std::array<std::int16_t, 6> p{1, 2, 3, 4, 5, 6};
  // A VD4 level: two Keys, one Puzzle, one Examine, in that stream order.
  const Bytes keysFirst = LevelBytes()
                              .Item(0x93 + 1, 10, p)   // Key slot 2
                              .Item(0xAF, 11, p)       // Examine slot 1
                              .Item(0x93, 12, p)       // Key slot 1
                              .Item(0x9F + 4, 13, p)   // Puzzle slot 5
                              .Level(1, 0, 0, 0).End();
  // Every category once, combinations with their pieces.
  const Bytes everyKind = LevelBytes()
                              .Item(0xD2 + 1, 20, p)   // PickupCombo slot 1 piece 2
                              .Item(0xB2 + 2, 21, p)   // KeyCombo slot 2 piece 1
                              .Item(0xC2 + 3, 22, p)   // PuzzleCombo slot 2 piece 2
                              .Item(0xAB, 23, p)       // Pickup slot 1
                              .Item(0xB0, 24, p)       // Examine slot 2
                              .Item(0x93, 25, p)       // Key slot 1
                              .Item(0x9F, 26, p)       // Puzzle slot 1
                              .Level(2, 0, 0, 0).End();
  // No file names, and three levels: the title, keysFirst and everyKind.
  ASSERT_EQ(Load(ScriptFileBytes(WellFormedScript({}, {TitleStream(), keysFirst, everyKind})), Edition::VD4),
            LoadResult::Loaded);

  struct Expected {
    std::int32_t type;
    std::uint8_t number;
    std::int16_t stringIndex;
    std::uint8_t piece;
  };
  // The ASSERT inside the lambda leaves only the lambda, so one wrong count does not hide the
  // other level's check.
  const auto check = [&](const qm::LevelRecord& level, const std::vector<Expected>& expected) {
    ASSERT_EQ(level.ObjCount, static_cast<std::int16_t>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
      const qm::ObjectEntry& o = level.Obj[i];
      EXPECT_EQ(o.Type, expected[i].type) << i;
      EXPECT_EQ(o.Number, expected[i].number) << i;
      EXPECT_EQ(o.StringIndex, expected[i].stringIndex) << i;
      EXPECT_EQ(o.Piece, expected[i].piece) << i;
      EXPECT_EQ(o.Params, p) << i;
    }
  };
  EXPECT_EQ(app.script.Levels[0].ObjCount, 0);
  // The Puzzle streamed last comes first, and the two Keys keep their stream order (slot 2, then
  // slot 1). Across categories the order is fixed: Puzzle, Key, Pickup, PuzzleCombo, KeyCombo,
  // PickupCombo, Examine.
  check(app.script.Levels[1], {{qm::kPuzzle, 5, 13, 0}, {qm::kKey, 2, 10, 0}, {qm::kKey, 1, 12, 0}, {qm::kExamine, 1, 11, 0}});
  // Combination slot and piece follow from the opcode offsets noted above, e.g. 0xB2 + 2 is
  // KeyCombo slot 2 piece 1, and 0xC2 + 3 is PuzzleCombo slot 2 piece 2.
  check(app.script.Levels[2], {{qm::kPuzzle, 1, 26, 0},
                               {qm::kKey, 1, 25, 0},
                               {qm::kPickup, 1, 23, 0},
                               {qm::kPuzzleCombo, 2, 22, 2},
                               {qm::kKeyCombo, 2, 21, 1},
                               {qm::kPickupCombo, 1, 20, 2},
                               {qm::kExamine, 2, 24, 0}});
  // The categories stay as read.
  EXPECT_EQ(app.script.Levels[1].KeyCount, 2);
  // Key[0] holds slot 2 because the per-category array is filled in stream order, not sorted by
  // slot.
  EXPECT_EQ(app.script.Levels[1].Key[0].Number, 2);
}

TEST_F(LoadScriptTest, EditionDecidesHowLevelsAreRead) {
  // 0x8C is a legend in VD4 and a byte without a case in VD5, where its
  // operand 0x07 is skipped as one more such byte.
  const Bytes title = LevelBytes().Op(0x8C).U8(0x07).Title(0, 0, 0).End();
  const Bytes file = ScriptFileBytes(WellFormedScript({}, {title}));
  struct Case {
    std::optional<Edition> choice;
    bool legend;
  };
  // The same bytes give Legend 7 under VD4 and no legend at all under VD5.
  for (const Case& c : {Case{Edition::VD4, true}, Case{Edition::VD5, false}}) {
    ASSERT_EQ(Load(file, c.choice), LoadResult::Loaded);
    EXPECT_EQ(qm::IsSet(app.script.Levels[0].LegendOn), c.legend);
    EXPECT_EQ(app.script.Levels[0].Legend, c.legend ? 7 : 0);
  }
}

TEST_F(LoadScriptTest, CloseBoxAtTheFirstLoadOfARunReadsAsVD5) {
  const Bytes title = LevelBytes().Op(0x8C).U8(0x07).Title(0, 0, 0).End();
  ASSERT_EQ(Load(ScriptFileBytes(WellFormedScript({}, {title})), std::nullopt), LoadResult::Loaded);
  // A closed dialog leaves ScriptVariant at 0, yet the levels read as VD5 and the controls take
  // their VD5 caption and greying.
  EXPECT_EQ(app.script.ScriptVariant, 0);
  EXPECT_FALSE(qm::IsSet(app.script.Levels[0].LegendOn));
  EXPECT_EQ(controls.edition.chkTrain->text(), "Lang(141)");
  EXPECT_FALSE(controls.edition.chkFog->isEnabled());
}

TEST_F(LoadScriptTest, EditionControlsAreGreyedForVD5AndRestoredForVD4) {
  const Bytes file = ScriptFileBytes(Basic());
  struct Step {
    Edition edition;
    bool enabled;
    const char* trainCaption;
  };
  // VD5 comes first, so the VD4 step shows that greyed rows are enabled again, not merely never
  // greyed.
  for (const Step& step : {Step{Edition::VD5, false, "Lang(141)"}, Step{Edition::VD4, true, "Lang(78)"}}) {
    ASSERT_EQ(Load(file, step.edition), LoadResult::Loaded);
    const auto rows = controls.EditionRows();
    ASSERT_EQ(rows.size(), 14u);
    for (std::size_t row = 0; row < rows.size(); ++row) {
      for (QWidget* control : rows[row]) EXPECT_EQ(control->isEnabled(), step.enabled) << "row " << row;
    }
    EXPECT_EQ(controls.edition.chkTrain->text(), step.trainCaption);
    // chkTrain stays enabled in both editions; only its caption changes.
    EXPECT_TRUE(controls.edition.chkTrain->isEnabled());
  }
}

TEST_F(LoadScriptTest, LanguageListKeepsWhatTheFileHolds) {
  const Bytes whole = ScriptFileBytes(Basic());
  std::size_t listBytes = 0;
  for (const std::string& name : testsupport::DefaultLanguageNames()) listBytes += name.size();
  // The eight names are the last bytes of the file, so the list starts at the total size minus
  // their summed lengths.
  const std::size_t listStart = whole.size() - listBytes;
  ASSERT_EQ(std::string(whole.begin() + listStart, whole.begin() + listStart + 7), "ENGLISH");

  struct Case {
    const char* what;
    Bytes file;
    std::vector<std::string> names;
    std::string trailing;
  };
  Bytes withTrailing = whole;
  for (std::uint8_t b : {0x00, 0x41, 0xFF}) withTrailing.push_back(b);
  // The first name's 12 bytes plus four bytes of the second, which reads back as "FREN" while the
  // six names after it are empty.
  const Bytes cutInsideSecond(whole.begin(), whole.begin() + listStart + 12 + 4);
  const Bytes noList(whole.begin(), whole.begin() + listStart);
  // The last level's stream stops at its closing record; the list takes
  // what is left.
  ScriptFields announcesMore = Basic();
  // The block claims 200 bytes the file does not have; the names still read in full because the
  // list starts where the last stream ends.
  announcesMore.LevelDataSize = static_cast<std::int16_t>(announcesMore.LevelDataSize + 200);
  auto all = testsupport::DefaultLanguageNames();
  // The last level's stretch holds bytes after its end byte; `blockEnd`
  // moves the end of the level-data block from the end of that padding.
  const auto padded = [](std::string padding, int blockEnd, bool names = true) {
    ScriptFields f = PaddedAfterTheLastLevel(padding);
    f.LevelDataSize = static_cast<std::int16_t>(f.LevelDataSize + blockEnd);
    if (!names) f.LanguageNames.clear();
    return ScriptFileBytes(f);
  };
  // Read from where the stream ended, the two zero bytes are two names.
  const std::vector<std::string> shifted{Held(""), Held(""), all[0], all[1], all[2], all[3], all[4], all[5]};
  const std::string pushedOut = all[6] + all[7];

  const std::vector<Case> cases{
      {"eight names", whole, all, ""},
      {"bytes after the eighth name", withTrailing, all, std::string("\0A\xFF", 3)},
      {"file ends inside the second name", cutInsideSecond, {Held("ENGLISH.DAT"), "FREN", "", "", "", "", "", ""}, ""},
      {"no list at all", noList, std::vector<std::string>(8), ""},
      {"level data announced beyond the file", ScriptFileBytes(announcesMore), all, ""},
      {"padding after the last level's end byte", padded(std::string(2, '\0'), 0), all, ""},
      {"padding, the block ending before the stream does", padded(std::string(2, '\0'), -3), shifted, pushedOut},
      {"padding, the block announced beyond the file", padded(std::string(2, '\0'), 200), shifted, pushedOut},
      {"padding up to the end of the file", padded("\x01\x02", 0, false), std::vector<std::string>(8), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Loading twice gives the same names as loading once.
    for (int round = 0; round < 2; ++round) {
      ASSERT_EQ(Load(c.file, Edition::VD5), LoadResult::Loaded);
      EXPECT_EQ(std::vector<std::string>(app.script.LangFileNames.begin(), app.script.LangFileNames.begin() + 8),
                c.names);
      EXPECT_EQ(app.script.TrailingBytes, c.trailing);
    }
  }
}

// Saved, the padded script is the script without its padding: the levels
// re-encoded and the eight names right after them.
TEST_F(LoadScriptTest, PaddingAfterTheLastLevelIsDroppedOnSaveAndTheNamesStayInTheirPlaces) {
  const auto saved = [&](const ScriptFields& fields) {
    EXPECT_EQ(Load(ScriptFileBytes(fields), Edition::VD4), LoadResult::Loaded);
    const std::string copy = scripts.File("COPY.DAT");
    // A default SaveResult means the save succeeded; the copy is then read back as raw bytes.
    EXPECT_EQ(qm::SaveScript(app.script, app.files, copy), qm::SaveResult{});
    return testsupport::ReadBytes(copy);
  };
  const Bytes plain = saved(Basic());
  // Padded and plain scripts save to identical bytes, so the padding is not written.
  EXPECT_EQ(saved(PaddedAfterTheLastLevel(std::string(2, '\0'))), plain);

  std::string names;
  for (const std::string& name : testsupport::DefaultLanguageNames()) names += name;
  ASSERT_GE(plain.size(), names.size());
  // The eight names close the saved file, right after the re-encoded levels.
  EXPECT_EQ(std::string(plain.end() - static_cast<std::ptrdiff_t>(names.size()), plain.end()), names);
}

TEST_F(LoadScriptTest, LanguageFilesBesideTheScriptAreReadQuietlyInTheirOrder) {
  // Each file has its own number of strings: the read made last decides
  // NumStrings.
  const std::vector<std::pair<const char*, int>> files{{"italian.dat", 1}, {"English.Dat", 2}, {"GERMAN.DAT", 3},
                                                       {"FRENCH.DAT", 4},  {"us.dat", 5},      {"JAPAN.dat", 6},
                                                       {"SPANISH.DAT", 7}};
  for (const auto& [name, count] : files) {
    testsupport::WriteBytes(scripts.File(name),
                            LanguageFileBytes(WellFormedLanguage(std::vector<std::string>(count, "s"))));
  }
  controls.cmbLegend->AddItem("Lang(61)");
  ASSERT_EQ(Load(ScriptFileBytes(Basic()), Edition::VD4), LoadResult::Loaded);

  for (const qm::LanguageFileInfo& info : qm::kLanguageFiles) {
    const qm::LanguageTable& table = app.strings.*info.Table;
    EXPECT_TRUE(qm::IsSet(table.Loaded)) << info.FileName;
    // Every file is marked loaded, but none is made current.
    EXPECT_FALSE(qm::IsSet(table.IsCurrent)) << info.FileName;
  }
  EXPECT_EQ(app.strings.LangFrench.Total, 4);
  EXPECT_EQ(app.strings.NumStrings, 7);  // Spanish comes last
  EXPECT_EQ(Entries(*controls.cmbLegend), std::vector<std::string>{"Lang(61)"});
  EXPECT_EQ(controls.lstLevels->ListCount(), 0);
  // Reading the language files shows no message, and slot 2 is closed again afterwards.
  EXPECT_EQ(dialogs->Messages().size(), 0u);
  EXPECT_FALSE(app.files.IsOpen(2));

  std::filesystem::remove(scripts.File("SPANISH.DAT"));
  ASSERT_EQ(Load(ScriptFileBytes(Basic()), Edition::VD4), LoadResult::Loaded);
  // With Spanish gone, the last read is Japanese, whose six strings now set NumStrings.
  EXPECT_EQ(app.strings.NumStrings, 6);  // then Japanese
}

TEST_F(LoadScriptTest, FolderWithOnlyASmallLetterEnglishFileReadsEnglishAlone) {
  testsupport::WriteBytes(scripts.File("english.dat"), LanguageFileBytes(WellFormedLanguage({"Hello", "World"})));
  ASSERT_EQ(Load(ScriptFileBytes(Basic()), Edition::VD4), LoadResult::Loaded);
  EXPECT_TRUE(qm::IsSet(app.strings.LangEnglish.Loaded));
  // Strings[1] is the second string written, "World".
  EXPECT_EQ(app.strings.LangEnglish.Strings[1], Held("World"));
  for (const qm::LanguageFileInfo& info : qm::kLanguageFiles) {
    const bool english = info.Id == qm::GameLanguage::English;
    EXPECT_EQ(qm::IsSet((app.strings.*info.Table).Loaded), english) << info.FileName;
  }
}

TEST_F(LoadScriptTest, DamagedLanguageFileBesideTheScriptShowsItsMessageAndTheLoadGoesOn) {
  // Three bytes are too few to form a language file; the load shows one message and carries on to
  // US.DAT.
  testsupport::WriteBytes(scripts.File("GERMAN.DAT"), Bytes{1, 0, 0});
  testsupport::WriteBytes(scripts.File("US.DAT"), LanguageFileBytes(WellFormedLanguage({"x"})));
  ASSERT_EQ(Load(ScriptFileBytes(Basic()), Edition::VD4), LoadResult::Loaded);
  ASSERT_EQ(dialogs->Messages().size(), 1u);
  EXPECT_EQ(dialogs->Messages()[0].prompt, "Lang(3)");
  EXPECT_FALSE(qm::IsSet(app.strings.LangGerman.Loaded));
  EXPECT_TRUE(qm::IsSet(app.strings.LangUS.Loaded));
}

TEST_F(LoadScriptTest, CutOrDamagedScriptsFailCleanly) {
  const ScriptFields good = WellFormedScript({"DATA\\CAVE1", "DATA\\CAVE2"}, {TitleStream(), LevelStream(1), LevelStream(2)});
  const Bytes whole = ScriptFileBytes(good);
  // A 56-byte header, then two 16-bit offsets for the two file names.
  const std::size_t names = 56 + 4;                                  // the name block's first byte
  const std::size_t levelOffsets = testsupport::LevelOffsetsPosition(good);
  const std::size_t levelData = testsupport::LevelDataPosition(good);
  const auto cut = [&](std::size_t n) { return Bytes(whole.begin(), whole.begin() + n); };

  ScriptFields fourteenKeys = good;
  LevelBytes keys;
  // Fourteen Key items in one level make the whole load fail.
  for (int i = 0; i < 14; ++i) keys.Item(0x93, 0, {});
  fourteenKeys.Levels[1] = keys.Level(1, 0, 0, 0).End();
  // Rebuilt so the offsets and sizes match the new level stream.
  fourteenKeys = WellFormedScript({"DATA\\CAVE1"}, fourteenKeys.Levels);

  ScriptFields farOffsets = good;
  // 32767 and -32768 lie 65535 apart, more than a 16-bit difference can hold.
  farOffsets.FileNameOffsets = {32767, -32768};  // a difference beyond 16 bits

  ScriptFields levelCutShort = good;  // the stream ends inside its closing record
  // Only the level opcode and its first operand; with the language names removed the file ends
  // there, inside the record.
  levelCutShort.Levels[2] = {qm::OpLevel, 2};
  levelCutShort = WellFormedScript({"DATA\\CAVE1", "DATA\\CAVE2"}, levelCutShort.Levels);
  levelCutShort.LanguageNames.clear();

  struct Case {
    const char* what;
    Bytes file;
  };
  const std::vector<Case> cases{
      {"empty file", {}},
      {"inside the reserved word", cut(3)},
      {"inside the frame rate", cut(6)},
      {"inside the extensions", cut(40)},
      {"inside the file-name offsets", cut(57)},
      {"inside the name block", cut(names + 15)},
      {"inside the level offsets", cut(levelOffsets + 3)},
      {"inside a level stream", cut(levelData + 8)},
      {"level stream cut short", ScriptFileBytes(levelCutShort)},
      {"fourteen keys in a level", ScriptFileBytes(fourteenKeys)},
      {"file-name offsets far apart", ScriptFileBytes(farOffsets)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both editions fail the same way: slot 1 closed again and no message shown.
    for (Edition edition : {Edition::VD4, Edition::VD5}) {
      EXPECT_EQ(Load(c.file, edition), LoadResult::Failed);
      EXPECT_FALSE(app.files.IsOpen(1));
      EXPECT_TRUE(dialogs->Messages().empty());
    }
  }
  EXPECT_EQ(Load(std::string(scripts.File("missing/SCRIPT.DAT")), Edition::VD4), LoadResult::Failed);
}

TEST_F(LoadScriptTest, LevelWithoutItsEndOfDataByteEndsTheProgram) {
  // An extra zero byte sits where the end-of-data byte should follow the level record.
  const Bytes level = LevelBytes().Level(1, 0, 0, 0).U8(0x00).End();
  ASSERT_EQ(Load(ScriptFileBytes(WellFormedScript({}, {TitleStream(), level})), Edition::VD4),
            LoadResult::ProgramEnded);
  EXPECT_TRUE(dialogs->ended);
  ASSERT_EQ(dialogs->Messages().size(), 1u);
  const platform::ScriptedDialogs::Call box = dialogs->Messages()[0];
  EXPECT_EQ(box.prompt, "Error: 0x83 opcode (End-of-data) not found!");
  EXPECT_EQ(box.buttons, platform::MsgButtons::OK);
  EXPECT_EQ(box.icon, platform::MsgIcon::None);
  EXPECT_EQ(box.title, "Quillmark");
  // The edition dialog, then the error box, then the end; Frame3 stays disabled.
  ASSERT_EQ(dialogs->calls.size(), 3u);  // the edition dialog, the message, the end
  EXPECT_EQ(dialogs->calls[2].kind, platform::ScriptedDialogs::Kind::End);
  EXPECT_FALSE(controls.Frame3->isEnabled());
}

// The loader on its own asks the window's steps at their moments and shows
// nothing itself.
struct RecordedSteps final : qm::ScriptLoadSteps {
  // Plays the part of choosing VD4 in the edition dialog.
  void ChooseEdition(qm::VDScript& script) override {
    asked.push_back("edition");
    script.ScriptVariant = 4;
  }
  void FileNameRead(const std::string& name) override { asked.push_back("name " + name); }
  void ReadLanguagesBeside(const std::string& folder) override { asked.push_back("languages in " + folder); }
  std::vector<std::string> asked;
};

TEST_F(LoadScriptTest, TheLoaderAsksForTheWindowsStepsInTheirOrder) {
  const ScriptFields two = WellFormedScript({"DATA\\A", "DATA\\B"}, {TitleStream(), LevelStream(1)});
  const Bytes whole = ScriptFileBytes(two);
  // Header, two offsets, then nine bytes of the name block: past the first name but not through
  // the second.
  const Bytes cutInSecondName(whole.begin(), whole.begin() + 56 + 4 + 9);
  struct Case {
    const char* what;
    Bytes file;
    LoadResult result;
    std::vector<std::string> asked;
  };
  const std::vector<Case> cases{
      {"whole file", whole, LoadResult::Loaded,
       {"edition", "name " + Held("DATA\\A"), "name " + Held("DATA\\B"), "languages in " + scripts.path()}},
      {"cut inside the second name", cutInSecondName, LoadResult::Failed, {"edition", "name " + Held("DATA\\A")}},
      // Without even the title entry there is nothing to edit: refused
      // before any name reaches the window.
      {"no levels", ScriptFileBytes(WellFormedScript({"DATA\\A"}, {})), LoadResult::Failed, {"edition"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordedSteps steps;
    EXPECT_EQ(qm::LoadScript(app.script, app.files, WriteScript(c.file), steps), c.result);
    // Names reach the window one at a time as they are read, and the language folder is asked for
    // last, only after a full load.
    EXPECT_EQ(steps.asked, c.asked);
    EXPECT_EQ(app.script.ScriptVariant, 4);
    EXPECT_TRUE(dialogs->calls.empty());
  }
}

}  // namespace
