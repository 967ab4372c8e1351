// The level-stream readers of both editions, fed byte-exact streams built
// from their fields through file slot 1.

#include <functional>
#include <string>
#include <vector>

#include "level_test_fixture.h"
#include "script/level_parse.h"
#include "support/level_bytes.h"

namespace {

using qm::Edition;
using qm::LevelRecord;
using qm::LevelParse;
using testsupport::LevelBytes;
using testsupport::LevelDiff;

// The values are distinct, including the 16-bit extremes and 0x0304, so a byte-order, sign or
// position error in the parameters shows up in the diff.
constexpr std::array<std::int16_t, 6> kParams{1, -2, 0x0304, 0x7FFF, -32768, 6};

qm::ItemEntry Item(std::uint8_t number, std::int16_t stringIndex) {
  return {kParams, number, stringIndex};
}

// The piece is stored after the string index, although it is passed before it.
qm::ComboEntry Combo(std::uint8_t number, std::uint8_t piece, std::int16_t stringIndex) {
  return {kParams, number, stringIndex, piece};
}

struct ParseCase {
  const char* name;
  Edition edition;
  int level;
  std::vector<std::uint8_t> bytes;
  int limit;  // the loader's limit, byte count minus one, when negative
  LevelParse outcome;
  // The reader's position in slot 1 after the parse, so it shows which bytes the parser read.
  std::size_t consumed;
  // Turns a blank record into the expected one.
  std::function<void(LevelRecord&)> expect;
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

// Closing record of a level with every operand zero, then the end byte.
LevelBytes& Close(LevelBytes& b) { return b.Level(0, 0, 0, 0).End(); }

// Takes the builder by value, adds a zeroed level record (6 bytes) and the end byte, and returns
// the raw bytes.
std::vector<std::uint8_t> Closed(LevelBytes b) { return Close(b).bytes(); }

// The table is built once and returned by reference for ValuesIn. As worked examples: a 15-byte
// item plus the 7-byte close gives 22 bytes read, and a 2-byte record plus the close gives 9.
const std::vector<ParseCase>& Cases() {
  static const std::vector<ParseCase> cases = {
      {"ShortestTitleVD4", Edition::VD4, 0, LevelBytes().Title(0, 0, 0).End(), -1, LevelParse::Ok, 6,
       [](LevelRecord&) {}},
      {"ShortestTitleVD5", Edition::VD5, 0, LevelBytes().Title(0, 0, 0).End(), -1, LevelParse::Ok, 6,
       [](LevelRecord&) {}},
      {"VD4KeyComboSlot2Piece2", Edition::VD4, 1, Closed(LevelBytes().Item(0xB5, 40, kParams)), -1,
       LevelParse::Ok, 22,
       [](LevelRecord& r) {
         r.KeyComboCount = 1;
         r.KeyCombo[0] = Combo(2, 2, 40);
       }},
      {"VD5PuzzleComboSlot8Piece2", Edition::VD5, 1, Closed(LevelBytes().Item(0xD0, 41, kParams)), -1,
       LevelParse::Ok, 22,
       [](LevelRecord& r) {
         r.PuzzleComboCount = 1;
         r.PuzzleCombo[0] = Combo(8, 2, 41);
       }},
      {"VD4Byte92IsResetHUB", Edition::VD4, 1, Closed(LevelBytes().Op(0x92).U8(7)), -1, LevelParse::Ok, 9,
       [](LevelRecord& r) { r.ResetHUBValue = 7; }},
      {"VD5Byte92IsKeySlot1", Edition::VD5, 1, Closed(LevelBytes().Item(0x92, 7, kParams)), -1, LevelParse::Ok,
       22,
       [](LevelRecord& r) {
         r.KeyCount = 1;
         r.Key[0] = Item(1, 7);
       }},
      // 0x8C has no case in VD5, so its operand 0x80 is the next opcode: an
      // OpFMV whose operand is 0x07.
      {"VD5LegendByteHasNoCase", Edition::VD5, 1, Closed(LevelBytes().Op(0x8C).U8(0x80).U8(0x07)), -1,
       LevelParse::Ok, 10, [](LevelRecord& r) { r.FMV = 0x07; }},
      {"VD4LegendTakesItsOperand", Edition::VD4, 1, Closed(LevelBytes().Op(0x8C).U8(0x80)), -1, LevelParse::Ok,
       9,
       [](LevelRecord& r) {
         r.Legend = 0x80;
         r.LegendOn = qm::kTrue;
       }},
      {"RepeatedLevelCutKeepsBoth", Edition::VD4, 1,
       Closed(LevelBytes().Op(0x85).U8(7).Op(0x85).U8(9)), -1, LevelParse::Ok, 11,
       [](LevelRecord& r) {
         r.CutCount = 2;
         r.Cuts[0] = {1, 7};
         r.Cuts[1] = {1, 9};
       }},
      {"StrayEndOfDataIsSkipped", Edition::VD5, 1, Closed(LevelBytes().End().Op(0x80).U8(5)), -1,
       LevelParse::Ok, 10, [](LevelRecord& r) { r.FMV = 5; }},
      {"FMVKeepsBit7", Edition::VD4, 1, Closed(LevelBytes().Op(0x80).U8(0xFF)), -1, LevelParse::Ok, 9,
       [](LevelRecord& r) { r.FMV = 0xFF; }},
      // The dropped operand 0x80 would otherwise read as an OpFMV.
      {"List90DroppedVD4", Edition::VD4, 1, Closed(LevelBytes().Op(0x90).U8(0x80).U8(0x00)), -1,
       LevelParse::Ok, 10, [](LevelRecord&) {}},
      {"List90DroppedVD5", Edition::VD5, 1, Closed(LevelBytes().Op(0x90).U8(0x80).U8(0x00)), -1,
       LevelParse::Ok, 10, [](LevelRecord&) {}},
      {"TitleInALevelKeepsNameIndex", Edition::VD4, 3, LevelBytes().Title(0x0105, 2, 9).End(), -1,
       LevelParse::Ok, 6,
       [](LevelRecord& r) {
         r.LevelOptionBits = 0x0105;
         r.FileIndex = 2;
         r.AudioTrack = 9;
       }},
      {"LevelInTitleSetsNameIndex", Edition::VD5, 0, LevelBytes().Level(4, -2, 3, 1).End(), -1, LevelParse::Ok,
       7,
       [](LevelRecord& r) {
         r.NameIndex = 4;
         r.LevelOptionBits = -2;
         r.FileIndex = 3;
         r.AudioTrack = 1;
       }},
      {"BytesAfterEndOfDataStay", Edition::VD4, 1, LevelBytes().Level(1, 0, 0, 0).End().U8(0x80).U8(0x09),
       100, LevelParse::Ok, 7, [](LevelRecord& r) { r.NameIndex = 1; }},
      {"SecondRecordOverwrites", Edition::VD4, 1,
       Closed(LevelBytes().Op(0x8F).U8(1).U8(2).U8(3).Op(0x8F).U8(4).U8(5).U8(6)), -1, LevelParse::Ok, 15,
       [](LevelRecord& r) {
         r.FogOn = qm::kTrue;
         r.FogValues = {4, 5, 6};
       }},
      // Without a closing record the limit ends the parse quietly, right
      // after the last record read.
      {"LimitEndsUnclosedStream", Edition::VD4, 1, LevelBytes().U8(0).U8(0).U8(0).U8(0xAA), 3, LevelParse::Ok,
       3, [](LevelRecord&) {}},
      {"LimitCountsRecordsNotBytes", Edition::VD5, 1, LevelBytes().Op(0x80).U8(5).Op(0x80).U8(6), 1,
       LevelParse::Ok, 2, [](LevelRecord& r) { r.FMV = 5; }},
      {"ClosingRecordCountsOnce", Edition::VD4, 1, LevelBytes().U8(0).Level(2, 0, 0, 0).End(), 2,
       LevelParse::Ok, 8, [](LevelRecord& r) { r.NameIndex = 2; }},
      {"ZeroLimitReadsNothing", Edition::VD4, 1, LevelBytes().Op(0x80).U8(5), 0, LevelParse::Ok, 0,
       [](LevelRecord&) {}},
      {"ReadPastEndBeforeLimitFails", Edition::VD4, 1, LevelBytes().U8(0).U8(0), 5, LevelParse::Failed, 2,
       [](LevelRecord&) {}},
      {"ClosingAtEndOfFileFails", Edition::VD5, 1, LevelBytes().Level(1, 0, 0, 0), 100, LevelParse::Failed, 6,
       [](LevelRecord& r) { r.NameIndex = 1; }},
  };
  return cases;
}

// Combines the shared stream fixture with one ParseCase per instance.
class ParseCaseTest : public testsupport::LevelStreamTest, public ::testing::WithParamInterface<ParseCase> {};

TEST_P(ParseCaseTest, ReadsRecordAsExpected) {
  const ParseCase& c = GetParam();
  OpenScript(c.bytes);
  // A negative limit stands for the loader's limit for the whole stream, the byte count minus one;
  // for a 6-byte title that is 5.
  const int limit = c.limit < 0 ? static_cast<int>(c.bytes.size()) - 1 : c.limit;
  const auto level = static_cast<std::int16_t>(c.level);
  // "TitleInALevelKeepsNameIndex" relies on the reader never clearing.
  script.Levels[level].NameIndex = c.level == 3 ? 8 : 0;
  // The expected record starts from the preset record, so fields that a case's stream never
  // touches must keep their preset values.
  LevelRecord expected = script.Levels[level];
  c.expect(expected);

  const LevelParse outcome = c.edition == Edition::VD4
                              ? qm::ParseLevelDataVD4(script, files, level, static_cast<std::int16_t>(limit))
                              : qm::ParseLevelDataVD5(script, files, level, static_cast<std::int16_t>(limit));

  EXPECT_EQ(outcome, c.outcome);
  // A count of bytes read, so a parser that stops early or reads past the closing end byte fails
  // here.
  EXPECT_EQ(files.Reader(1).Position(), c.consumed);
  EXPECT_EQ(LevelDiff(expected, script.Levels[level]), "");
  // None of these cases, including the failing ones, may show a dialog.
  EXPECT_TRUE(dialogs->calls.empty());
  // Only the target level may change; every other level must still equal a blank record.
  for (std::size_t i = 0; i < script.Levels.size(); ++i) {
    if (static_cast<int>(i) == c.level) continue;
    EXPECT_EQ(LevelDiff(LevelRecord{}, script.Levels[i]), "") << "level " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Streams, ParseCaseTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Every record kind of VD4, operands distinct so a swapped or misplaced
// operand shows.
LevelBytes EveryRecordVD4() {
  LevelBytes b;
  // Puzzle slot 3 is written as 0x9F + 2. The List90 record 0x90 0x55 has no field in the expected
  // record, because the reader drops it.
  b.Item(0x93, 10, kParams)                       // Key slot 1
      .Item(0x9F + 2, 11, kParams)                // Puzzle slot 3
      .Item(0xAE, 12, kParams)                    // Pickup slot 4
      .Item(0xB1, 13, kParams)                    // Examine slot 3
      .Item(0xB2, 14, kParams)                    // KeyCombo slot 1 piece 1
      .Item(0xD1, 15, kParams)                    // PuzzleCombo slot 8 piece 2
      .Item(0xD9, 16, kParams)                    // PickupCombo slot 4 piece 2
      .Op(0x80).U8(0x85)                          // FMV
      .Op(0x84).U8(6)                             // Cut
      .Op(0x88).U8(0x21)                          // LevelCut slot 4
      .Op(0x89).U8(1).U8(2).U8(3).U8(4)           // Layer1
      .Op(0x8A).U8(5).U8(6).U8(7).U8(8)           // Layer2
      .Op(0x8B).U8(7)                             // UVRotate
      .Op(0x8C).U8(12)                            // Legend
      .Op(0x8D).I16(-1).I16(0x1234).I16(3).U8(4).U8(5).U8(6)  // LensFlare
      .Op(0x8E).U8(9).I32(-123456)                // Mirror
      .Op(0x8F).U8(1).U8(2).U8(3)                 // Fog
      .Op(0x90).U8(0x55)                          // List90
      .Op(0x91).I32(1).I32(-2).I32(3).I32(0x7FFFFFFF).I32(5).I32(6).U8(7)  // LoadCamera
      .Op(0x92).U8(8)                             // ResetHUB
      .Level(5, 0x0105, 2, 3)
      .End();
  return b;
}

LevelRecord EveryRecordVD4Expected() {
  LevelRecord r;
  r.KeyCount = 1;
  r.Key[0] = Item(1, 10);
  r.PuzzleCount = 1;
  r.Puzzle[0] = Item(3, 11);
  r.PickupCount = 1;
  r.Pickup[0] = Item(4, 12);
  r.ExamineCount = 1;
  r.Examine[0] = Item(3, 13);
  r.KeyComboCount = 1;
  r.KeyCombo[0] = Combo(1, 1, 14);
  r.PuzzleComboCount = 1;
  r.PuzzleCombo[0] = Combo(8, 2, 15);
  r.PickupComboCount = 1;
  r.PickupCombo[0] = Combo(4, 2, 16);
  // Bit 7 of the FMV operand is kept.
  r.FMV = 0x85;
  r.Cut = 6;
  r.CutCount = 1;
  // Opcode 0x88 gives slot 4, and the operand 0x21 is kept as that cut's value.
  r.Cuts[0] = {4, 0x21};
  r.Layer1On = r.Layer2On = qm::kTrue;
  r.Layer1Values = {1, 2, 3, 4};
  r.Layer2Values = {5, 6, 7, 8};
  r.UVRotate = 7;
  // Reading a UVRotate record also sets UVOn, although the stream holds no separate flag.
  r.UVOn = qm::kTrue;
  r.LegendOn = qm::kTrue;
  r.Legend = 12;
  r.LensOn = qm::kTrue;
  r.LensFlareWords = {-1, 0x1234, 3};
  r.LensFlareBytes = {4, 5, 6};
  r.MirrorOn = qm::kTrue;
  r.MirrorRoom = 9;
  r.MirrorValue = -123456;
  r.FogOn = qm::kTrue;
  r.FogValues = {1, 2, 3};
  r.LoadCamera = {1, -2, 3, 0x7FFFFFFF, 5, 6};
  r.LoadCameraRoom = 7;
  r.ResetHUBValue = 8;
  r.NameIndex = 5;
  r.LevelOptionBits = 0x0105;
  r.FileIndex = 2;
  r.AudioTrack = 3;
  return r;
}

// This stream ends with a title record rather than a level record, so NameIndex stays zero in the
// expected record.
LevelBytes EveryRecordVD5() {
  LevelBytes b;
  b.Item(0x92, 10, kParams)             // Key slot 1
      .Item(0xA5, 11, kParams)          // Puzzle slot 8
      .Item(0xAA, 12, kParams)          // Pickup slot 1
      .Item(0xC1, 13, kParams)          // PuzzleCombo slot 1 piece 1
      .Op(0x80).U8(1)                   // FMV
      .Op(0x84).U8(2)                   // Cut
      .Op(0x86).U8(3)                   // LevelCut slot 2
      .Op(0x89).U8(1).U8(2).U8(3).U8(4)  // Layer1
      .Op(0x8A).U8(5).U8(6).U8(7).U8(8)  // Layer2
      .Op(0x8B).U8(9)                   // UVRotate
      .Op(0x90).U8(0x55)                // List90
      .Op(0xD9).I16(-5)                 // ListD9
      .Op(0xDA).I16(0x0102)             // ListDA
      .Op(0xD9).I16(6)                  // ListD9
      .Title(-32768, 4, 5)
      .End();
  return b;
}

LevelRecord EveryRecordVD5Expected() {
  LevelRecord r;
  r.KeyCount = 1;
  r.Key[0] = Item(1, 10);
  r.PuzzleCount = 1;
  r.Puzzle[0] = Item(8, 11);
  r.PickupCount = 1;
  r.Pickup[0] = Item(1, 12);
  r.PuzzleComboCount = 1;
  r.PuzzleCombo[0] = Combo(1, 1, 13);
  r.FMV = 1;
  r.Cut = 2;
  r.CutCount = 1;
  r.Cuts[0] = {2, 3};
  r.Layer1On = r.Layer2On = qm::kTrue;
  r.Layer1Values = {1, 2, 3, 4};
  r.Layer2Values = {5, 6, 7, 8};
  r.UVRotate = 9;
  r.UVOn = qm::kTrue;
  // The D9 and DA records are interleaved in the stream, but each list keeps its own entries in
  // stream order.
  r.ListD9Count = 2;
  r.ListD9[0] = -5;
  r.ListD9[1] = 6;
  r.ListDACount = 1;
  r.ListDA[0] = 0x0102;
  r.LevelOptionBits = -32768;
  r.FileIndex = 4;
  r.AudioTrack = 5;
  return r;
}

struct FullStream {
  const char* name;
  Edition edition;
  LevelBytes bytes;
  LevelRecord expected;
};

// Pairs each edition's full stream with the record it must parse into.
std::vector<FullStream> FullStreams() {
  return {{"VD4", Edition::VD4, EveryRecordVD4(), EveryRecordVD4Expected()},
          {"VD5", Edition::VD5, EveryRecordVD5(), EveryRecordVD5Expected()}};
}

// Narrows the level and limit to the 16-bit parameters the parsers take.
LevelParse Parse(Edition edition, qm::VDScript& script, qm::FileSlots& files, int level, int limit) {
  const auto l = static_cast<std::int16_t>(level);
  const auto n = static_cast<std::int16_t>(limit);
  return edition == Edition::VD4 ? qm::ParseLevelDataVD4(script, files, l, n)
                                 : qm::ParseLevelDataVD5(script, files, l, n);
}

using LevelParseTest = testsupport::LevelStreamTest;

// Each stream is parsed into a blank level 2 with the loader's limit, and every byte must be read,
// including the end byte.
TEST_F(LevelParseTest, ReadsEveryRecordOfEachEdition) {
  for (const FullStream& s : FullStreams()) {
    SCOPED_TRACE(s.name);
    OpenScript(s.bytes.bytes());
    script.Levels[2] = {};
    EXPECT_EQ(Parse(s.edition, script, files, 2, static_cast<int>(s.bytes.bytes().size()) - 1), LevelParse::Ok);
    EXPECT_EQ(files.Reader(1).Position(), s.bytes.bytes().size());
    EXPECT_EQ(LevelDiff(s.expected, script.Levels[2]), "");
  }
}

// Every prefix of each full stream fails, from zero bytes up to one byte short, even though the
// limit still allows the whole stream. Running out of data must not pass as a quiet stop at the
// limit.
TEST_F(LevelParseTest, EveryCutShortStreamFailsWithoutMessage) {
  for (const FullStream& s : FullStreams()) {
    const auto& full = s.bytes.bytes();
    for (std::size_t length = 0; length < full.size(); ++length) {
      SCOPED_TRACE(std::string(s.name) + " cut to " + std::to_string(length) + " bytes");
      OpenScript({full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length)});
      script.Levels[1] = {};
      EXPECT_EQ(Parse(s.edition, script, files, 1, static_cast<int>(full.size()) - 1), LevelParse::Failed);
    }
  }
  // A cut-short stream is reported only through the result; no dialog is shown.
  EXPECT_TRUE(dialogs->calls.empty());
}

TEST_F(LevelParseTest, ClosingRecordWithoutEndOfDataIsReportedAndShowsNothing) {
  struct Case {
    const char* name;
    Edition edition;
    LevelBytes bytes;
  };
  const std::vector<Case> cases = {
      {"LevelThenOtherByte", Edition::VD4, LevelBytes().Level(1, 0, 0, 0).U8(0x00).End()},
      {"TitleThenOtherByte", Edition::VD5, LevelBytes().Title(0, 0, 0).U8(0x80).U8(0x05).End()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The scripted dialogs record any dialog the parse shows; NoEndOfData has to reach the caller
    // without one.
    platform::ScopedScriptedDialogs scripted;
    OpenScript(c.bytes.bytes());
    script.Levels[1] = {};
    EXPECT_EQ(Parse(c.edition, script, files, 1, 100), LevelParse::NoEndOfData);
    // The window shows the message and ends the program.
    EXPECT_TRUE(scripted->calls.empty());
  }
}

// One list at a time is filled to its capacity and then given one more.
TEST_F(LevelParseTest, ListsHoldTheirCapacityAndFailBeyondIt) {
  struct Case {
    const char* name;
    Edition edition;
    std::vector<std::uint8_t> record;
    int capacity;
    std::function<int(const LevelRecord&)> count;
  };
  // Each item record is the same 15 bytes with string index 3, repeated to fill a list.
  const auto item = [](std::uint8_t op) { return LevelBytes().Item(op, 3, kParams).bytes(); };
  const std::vector<Case> cases = {
      {"VD4Key", Edition::VD4, item(0x93), 13, [](const LevelRecord& r) { return r.KeyCount; }},
      {"VD5Key", Edition::VD5, item(0x92), 13, [](const LevelRecord& r) { return r.KeyCount; }},
      {"VD4KeySlot12", Edition::VD4, item(0x9E), 13, [](const LevelRecord& r) { return r.KeyCount; }},
      {"VD4Examine", Edition::VD4, item(0xAF), 4, [](const LevelRecord& r) { return r.ExamineCount; }},
      {"VD4PickupCombo", Edition::VD4, item(0xD2), 13,
       [](const LevelRecord& r) { return r.PickupComboCount; }},
      {"VD5PuzzleCombo", Edition::VD5, item(0xC1), 13,
       [](const LevelRecord& r) { return r.PuzzleComboCount; }},
      {"LevelCuts", Edition::VD4, LevelBytes().Op(0x87).U8(1), 100,
       [](const LevelRecord& r) { return r.CutCount; }},
      {"ListD9", Edition::VD5, LevelBytes().Op(0xD9).I16(1), 33,
       [](const LevelRecord& r) { return r.ListD9Count; }},
      {"ListDA", Edition::VD5, LevelBytes().Op(0xDA).I16(1), 33,
       [](const LevelRecord& r) { return r.ListDACount; }},
  };
  for (const Case& c : cases) {
    // Each list is tried twice, once filled exactly to capacity and once with one extra record.
    for (const int records : {c.capacity, c.capacity + 1}) {
      SCOPED_TRACE(std::string(c.name) + " x" + std::to_string(records));
      LevelBytes b;
      for (int i = 0; i < records; ++i) {
        for (std::uint8_t byte : c.record) b.U8(byte);
      }
      Close(b);
      OpenScript(b.bytes());
      script.Levels[1] = {};
      // The extra record makes the parse fail, but the count must still equal the capacity. The
      // surplus entry is never stored.
      const LevelParse expected = records == c.capacity ? LevelParse::Ok : LevelParse::Failed;
      EXPECT_EQ(Parse(c.edition, script, files, 1, static_cast<int>(b.bytes().size()) - 1), expected);
      EXPECT_EQ(c.count(script.Levels[1]), c.capacity);
    }
  }
  EXPECT_TRUE(dialogs->calls.empty());
}

// One reader in slot 1 carries on from level to level. The limits are each level's byte count
// minus one: 6 - 1, 9 - 1 and 7 - 1. After the third level the file must be fully read.
TEST_F(LevelParseTest, ReadsLevelsOneAfterAnother) {
  LevelBytes b;
  b.Title(0, 1, 2).End().Op(0x80).U8(4).Level(1, 0, 0, 0).End().Level(2, 0, 0, 0).End();
  OpenScript(b.bytes());
  EXPECT_EQ(Parse(Edition::VD4, script, files, 0, 5), LevelParse::Ok);
  EXPECT_EQ(Parse(Edition::VD4, script, files, 1, 8), LevelParse::Ok);
  EXPECT_EQ(Parse(Edition::VD4, script, files, 2, 6), LevelParse::Ok);
  EXPECT_EQ(script.Levels[0].AudioTrack, 2);
  EXPECT_EQ(script.Levels[1].FMV, 4);
  EXPECT_EQ(script.Levels[1].NameIndex, 1);
  EXPECT_EQ(script.Levels[2].NameIndex, 2);
  EXPECT_TRUE(files.Reader(1).AtEnd());
}

// Out-of-range indices return Failed, the same result as a stream cut short, rather than a
// separate code like the encoder's NoSuchLevel.
TEST_F(LevelParseTest, LevelOutsideTheTableFails) {
  OpenScript(LevelBytes().Title(0, 0, 0).End());
  EXPECT_EQ(Parse(Edition::VD4, script, files, 8, 5), LevelParse::Failed);
  EXPECT_EQ(Parse(Edition::VD5, script, files, -1, 5), LevelParse::Failed);
}

}  // namespace
