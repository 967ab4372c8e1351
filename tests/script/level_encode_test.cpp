// The encoders, byte for byte, through scriptdata.tmp in a temporary
// program folder.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "level_test_fixture.h"
#include "script/level_encode.h"
#include "script/level_parse.h"
#include "script/save_script.h"
#include "support/level_bytes.h"

namespace {

using qm::Edition;
using qm::LevelRecord;
using qm::LevelFault;
using testsupport::LevelBytes;
using Bytes = std::vector<std::uint8_t>;

// The same six parameter words go into every item record in this file, so the expected item
// records differ only in opcode and string index.
constexpr std::array<std::int16_t, 6> kParams{1, 2, 3, 4, 5, 6};

// The tests use the script model, file slots, scratch path and program folder that LevelStreamTest
// provides.
class LevelEncodeTest : public testsupport::LevelStreamTest {
 protected:
  // Any edition other than VD4 goes to the VD5 encoder. The LevelFault is passed back unchanged so
  // each test can check the exact refusal.
  LevelFault Build(Edition edition, int level) {
    return edition == Edition::VD4 ? qm::BuildLevelDataVD4(script, files, level)
                                   : qm::BuildLevelDataVD5(script, files, level);
  }
  // Copies only the first Size bytes of the level's raw buffer, so a comparison ignores whatever
  // the buffer holds past the encoded stream.
  Bytes Raw(int level) const {
    const auto& raw = script.RawLevel[level];
    return {raw.Bytes.begin(), raw.Bytes.begin() + raw.Size};
  }
};

// A blank VD4 record still carries its load camera: 0x91, six zero 32-bit
// values and a zero room byte.
LevelBytes& BlankLoadCamera(LevelBytes& b) { return b.Op(0x91).Repeat(0, 25); }

// One parameterised encoding. setup fills the chosen level's record, and expected is the exact
// stream that both scratchdata.tmp and RawLevel must hold afterwards.
struct EncodeCase {
  const char* name;
  Edition edition;
  int level;
  std::function<void(LevelRecord&)> setup;
  Bytes expected;
};

// Failure messages name the case rather than dumping the function object and byte vector.
void PrintTo(const EncodeCase& c, std::ostream* os) { *os << c.name; }

// The expected streams are built with LevelBytes. The load camera is 26 bytes, a level record 6, a
// title record 5 and the end byte 1, so a blank VD4 level is 26 + 6 + 1 = 33 bytes and a blank VD4
// title is 26 + 5 + 1 = 32.
std::vector<EncodeCase> EncodeCases() {
  LevelBytes blankVD4Level;
  BlankLoadCamera(blankVD4Level).Level(0, 0, 0, 0).End();
  LevelBytes blankVD4Title;
  BlankLoadCamera(blankVD4Title).Title(0, 0, 0).End();
  LevelBytes vd4TitleBits;
  // Option bits 0x0105 go out low byte first as 0x05 0x01. The file index is 0x00 even though the
  // record holds 2, and the title record has no byte for NameIndex.
  BlankLoadCamera(vd4TitleBits).Op(0x82).U8(0x05).U8(0x01).U8(0x00).U8(7).End();
  // This is the VD4 record order that the encoder's table fixes: items first, then the
  // single-value records, then LoadCamera and ResetHUB, then the level record and the end byte.
  LevelBytes vd4Order;
  vd4Order.Item(0x93, 1, kParams)                 // Key
      .Item(0xA0, 2, kParams)                     // Puzzle slot 2
      .Item(0xAB, 3, kParams)                     // Pickup slot 1
      .Item(0xAF, 4, kParams)                     // Examine slot 1
      .Item(0xB3, 5, kParams)                     // KeyCombo slot 1 piece 2
      .Item(0xC4, 6, kParams)                     // PuzzleCombo slot 2 piece 1
      .Item(0xD9, 7, kParams)                     // PickupCombo slot 4 piece 2
      .Op(0x80).U8(0x81)                          // FMV
      .Op(0x8B).U8(2)                             // UVRotate
      .Op(0x89).U8(1).U8(2).U8(3).U8(4)           // Layer1
      .Op(0x8A).U8(5).U8(6).U8(7).U8(8)           // Layer2
      .Op(0x8C).U8(9)                             // Legend
      .Op(0x84).U8(3)                             // Cut
      .Op(0x88).U8(4)                             // LevelCut slot 4
      .Op(0x8D).I16(-1).I16(2).I16(3).U8(4).U8(5).U8(6)  // LensFlare
      .Op(0x8F).U8(7).U8(8).U8(9)                 // Fog
      .Op(0x8E).U8(3).I32(-2)                     // Mirror
      .Op(0x91).I32(1).I32(2).I32(3).I32(4).I32(5).I32(6).U8(7)  // LoadCamera
      .Op(0x92).U8(5)                             // ResetHUB
      .Level(4, 0x0800, 2, 1)
      .End();
  // In VD5 each word-list entry is its own 3-byte record, 0xD9 or 0xDA followed by a 16-bit word.
  // The D9 entries come out in list order before the DA entries.
  LevelBytes vd5Order;
  vd5Order.Item(0x99, 1, kParams)                 // Key slot 8
      .Item(0x9E, 2, kParams)                     // Puzzle slot 1
      .Item(0xAD, 3, kParams)                     // Pickup slot 4
      .Item(0xCB, 4, kParams)                     // PuzzleCombo slot 6 piece 1
      .Op(0x80).U8(1)                             // FMV
      .Op(0x8B).U8(2)                             // UVRotate
      .Op(0x89).U8(1).U8(2).U8(3).U8(4)           // Layer1
      .Op(0x8A).U8(5).U8(6).U8(7).U8(8)           // Layer2
      .Op(0x84).U8(3)                             // Cut
      .Op(0x85).U8(7).Op(0x87).U8(9)              // LevelCuts slots 1 and 3
      .Op(0xD9).I16(10).Op(0xD9).I16(-11).Op(0xD9).I16(12)  // ListD9
      .Op(0xDA).I16(13)                           // ListDA
      .Level(4, 0x0105, 2, 1)
      .End();

  // Keeps kParams so the expected 15-byte item records match the ones built above.
  const auto item = [](std::uint8_t number, std::int16_t stringIndex) {
    return qm::ItemEntry{kParams, number, stringIndex};
  };
  // The argument order is number, piece, string index, but ComboEntry stores the piece last.
  const auto combo = [](std::uint8_t number, std::uint8_t piece, std::int16_t stringIndex) {
    return qm::ComboEntry{kParams, number, stringIndex, piece};
  };
  // Fields the VD5 encoder has no record for, filled to show they stay out.
  const auto vd4Only = [=](LevelRecord& r) {
    // Every category and flag here has a VD4 record. Giving each a value that would be written in
    // VD4 shows that the VD5 stream leaves them out because of the edition, not because they are
    // empty.
    r.ExamineCount = 1;
    r.Examine[0] = item(1, 9);
    r.KeyComboCount = 1;
    r.KeyCombo[0] = combo(1, 1, 9);
    r.PickupComboCount = 1;
    r.PickupCombo[0] = combo(1, 1, 9);
    r.LegendOn = r.LensOn = r.FogOn = r.MirrorOn = qm::kTrue;
    r.Legend = 1;
    r.LoadCamera[0] = 5;
    r.ResetHUBValue = 3;
  };

  // Case names carry the expected sizes; the blank level and title cases check the 33-byte and
  // 32-byte sums above.
  return {
      {"BlankVD4Level33Bytes", Edition::VD4, 1, [](LevelRecord&) {}, blankVD4Level},
      {"BlankVD4Title32Bytes", Edition::VD4, 0, [](LevelRecord&) {}, blankVD4Title},
      // The title keeps its option bits; its file index is written as 0.
      {"VD4TitleKeepsOptionBits", Edition::VD4, 0,
       [](LevelRecord& r) {
         // NameIndex 6 does not appear in the title stream, and FileIndex 2 is written as 0x00.
         r.LevelOptionBits = 0x0105;
         r.FileIndex = 2;
         r.NameIndex = 6;
         r.AudioTrack = 7;
       },
       vd4TitleBits},
      {"BlankVD5Level7Bytes", Edition::VD5, 1, [](LevelRecord&) {}, Bytes{0x81, 0, 0, 0, 0, 0, 0x83}},
      {"VD5TitleKeepsOptionBits", Edition::VD5, 0,
       [](LevelRecord& r) {
         // These give the same six bytes as the VD4 title, without the 26-byte load camera in
         // front.
         r.LevelOptionBits = 0x0105;
         r.FileIndex = 2;
         r.AudioTrack = 7;
       },
       Bytes{0x82, 0x05, 0x01, 0x00, 0x07, 0x83}},
      {"UVOnWithoutValueWritesNothing", Edition::VD5, 1, [](LevelRecord& r) { r.UVOn = qm::kTrue; },
       Bytes{0x81, 0, 0, 0, 0, 0, 0x83}},
      {"UVValueWithoutUVOnIsWritten", Edition::VD5, 1, [](LevelRecord& r) { r.UVRotate = 5; },
       Bytes{0x8B, 0x05, 0x81, 0, 0, 0, 0, 0, 0x83}},
      {"LevelCutsSlots1And3", Edition::VD5, 1,
       [](LevelRecord& r) {
         // A cut in slot 1 becomes 0x85 and one in slot 3 becomes 0x87, so the opcode is 0x84 plus
         // the slot. Each is followed by its value, and both come before the level record.
         r.CutCount = 2;
         r.Cuts[0] = {1, 7};
         r.Cuts[1] = {3, 9};
       },
       Bytes{0x85, 0x07, 0x87, 0x09, 0x81, 0, 0, 0, 0, 0, 0x83}},
      // A flag counts only with all its bits set.
      {"PartFlagIsNotSet", Edition::VD5, 1,
       [](LevelRecord& r) {
         // 1 is not qm::kTrue, so no layer record is written and the stream stays the blank 7
         // bytes even though Layer1Values is filled.
         r.Layer1On = 1;
         r.Layer1Values = {1, 2, 3, 4};
       },
       Bytes{0x81, 0, 0, 0, 0, 0, 0x83}},
      {"VD4TableOrder", Edition::VD4, 1,
       [=](LevelRecord& r) {
         // Filled in an order unlike the table's, to show the table decides.
         r.ResetHUBValue = 5;
         r.LoadCamera = {1, 2, 3, 4, 5, 6};
         r.LoadCameraRoom = 7;
         r.MirrorOn = qm::kTrue;
         r.MirrorRoom = 3;
         r.MirrorValue = -2;
         r.FogOn = qm::kTrue;
         r.FogValues = {7, 8, 9};
         r.LensOn = qm::kTrue;
         r.LensFlareWords = {-1, 2, 3};
         r.LensFlareBytes = {4, 5, 6};
         r.CutCount = 1;
         // Cuts[0] {4, 4} gives the LevelCut record 0x88 0x04, separate from the Cut record 0x84
         // 0x03 that comes from Cut = 3.
         r.Cuts[0] = {4, 4};
         r.Cut = 3;
         r.LegendOn = qm::kTrue;
         r.Legend = 9;
         r.Layer2On = r.Layer1On = qm::kTrue;
         r.Layer1Values = {1, 2, 3, 4};
         r.Layer2Values = {5, 6, 7, 8};
         r.UVRotate = 2;
         // The FMV byte 0x81 is written unchanged as the operand of 0x80.
         r.FMV = 0x81;
         r.PickupComboCount = 1;
         r.PickupCombo[0] = combo(4, 2, 7);
         r.PuzzleComboCount = 1;
         r.PuzzleCombo[0] = combo(2, 1, 6);
         r.KeyComboCount = 1;
         r.KeyCombo[0] = combo(1, 2, 5);
         r.ExamineCount = 1;
         r.Examine[0] = item(1, 4);
         r.PickupCount = 1;
         r.Pickup[0] = item(1, 3);
         r.PuzzleCount = 1;
         r.Puzzle[0] = item(2, 2);
         r.KeyCount = 1;
         r.Key[0] = item(1, 1);
         r.NameIndex = 4;
         r.LevelOptionBits = 0x0800;
         r.FileIndex = 2;
         r.AudioTrack = 1;
         // The editor's object list is not what is encoded.
         r.ObjCount = 1;
         // The expected stream holds one key record, with string index 1 from Key[0]. This
         // object's number 3 and string index 77 appear nowhere in it.
         r.Obj[0] = {qm::kKey, 3, 77, 0, kParams};
       },
       vd4Order},
      {"VD5TableOrderAndNoVD4Records", Edition::VD5, 1,
       [=](LevelRecord& r) {
         // Examine, KeyCombo, PickupCombo, Legend, LensFlare, Fog, Mirror, LoadCamera and ResetHUB
         // are filled here but absent from vd5Order.
         vd4Only(r);
         r.ListDACount = 1;
         r.ListDA[0] = 13;
         // Three D9 entries give three separate 0xD9 records; -11 is written as a signed 16-bit
         // word.
         r.ListD9Count = 3;
         r.ListD9[0] = 10;
         r.ListD9[1] = -11;
         r.ListD9[2] = 12;
         r.CutCount = 2;
         r.Cuts[0] = {1, 7};
         r.Cuts[1] = {3, 9};
         r.Cut = 3;
         r.Layer1On = r.Layer2On = qm::kTrue;
         r.Layer1Values = {1, 2, 3, 4};
         r.Layer2Values = {5, 6, 7, 8};
         r.UVRotate = 2;
         r.FMV = 1;
         r.PuzzleComboCount = 1;
         r.PuzzleCombo[0] = combo(6, 1, 4);
         r.PickupCount = 1;
         r.Pickup[0] = item(4, 3);
         r.PuzzleCount = 1;
         r.Puzzle[0] = item(1, 2);
         r.KeyCount = 1;
         r.Key[0] = item(8, 1);
         r.NameIndex = 4;
         r.LevelOptionBits = 0x0105;
         r.FileIndex = 2;
         r.AudioTrack = 1;
       },
       vd5Order},
      // The word lists are VD5's own.
      {"VD4LeavesOutWordLists", Edition::VD4, 1,
       [](LevelRecord& r) {
         // The counts are set with no values filled in. The VD4 stream is still the blank 33
         // bytes.
         r.ListD9Count = 1;
         r.ListDACount = 1;
       },
       blankVD4Level},
  };
}

class EncodeCaseTest : public LevelEncodeTest, public ::testing::WithParamInterface<EncodeCase> {};

// The record is snapshotted after setup, so LevelDiff checks that encoding leaves the model record
// exactly as setup left it.
TEST_P(EncodeCaseTest, WritesExpectedBytes) {
  const EncodeCase& c = GetParam();
  c.setup(script.Levels[c.level]);
  const LevelRecord before = script.Levels[c.level];
  // With a start offset of 100, the next level's offset must be 100 plus the stream size; for the
  // blank VD5 level that is 107.
  script.LevelOffsets[c.level] = 100;

  ASSERT_EQ(Build(c.edition, c.level), LevelFault::None);

  EXPECT_EQ(testsupport::ReadBytes(ScratchPath()), c.expected);
  EXPECT_EQ(Raw(c.level), c.expected);
  EXPECT_EQ(script.LevelOffsets[c.level + 1], 100 + static_cast<int>(c.expected.size()));
  EXPECT_EQ(testsupport::LevelDiff(before, script.Levels[c.level]), "");
  // The encoder fails when file slot 3 is already taken (see BusySlot3Fails), and it must leave
  // the slot closed after a successful build.
  EXPECT_FALSE(files.IsOpen(3));
}

// Test names come from each case's name field, so the names must be unique, valid identifiers.
INSTANTIATE_TEST_SUITE_P(Records, EncodeCaseTest, ::testing::ValuesIn(EncodeCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The next offset equals the stream size here because each level's own offset starts at zero in
// the fixture: 33 for the blank VD4 level and 32 for the blank VD4 title.
TEST_F(LevelEncodeTest, BlankLevelSizesMatchTheirStreams) {
  ASSERT_EQ(Build(Edition::VD4, 1), LevelFault::None);
  EXPECT_EQ(script.RawLevel[1].Size, 33);
  EXPECT_EQ(script.LevelOffsets[2], 33);
  ASSERT_EQ(Build(Edition::VD4, 0), LevelFault::None);
  EXPECT_EQ(script.RawLevel[0].Size, 32);
  EXPECT_EQ(script.LevelOffsets[1], 32);
}

// Round trip through the reader: the encoder writes opcode 0xCB for slot 6 piece 1, and
// ParseLevelDataVD5 must turn it back into the same number and piece.
TEST_F(LevelEncodeTest, VD5PuzzleComboSlot6Piece1ReadsBack) {
  script.Levels[1].PuzzleComboCount = 1;
  script.Levels[1].PuzzleCombo[0] = {kParams, 6, 12, 1};
  ASSERT_EQ(Build(Edition::VD5, 1), LevelFault::None);
  EXPECT_EQ(script.RawLevel[1].Bytes[0], 0xCB);

  // Reads the scratch file into level 2 with a limit of Size - 1, the loader's limit of byte count
  // minus one.
  ASSERT_TRUE(files.OpenRead(1, ScratchPath()));
  ASSERT_EQ(qm::ParseLevelDataVD5(script, files, 2, script.RawLevel[1].Size - 1), qm::LevelParse::Ok);
  ASSERT_EQ(script.Levels[2].PuzzleComboCount, 1);
  EXPECT_EQ(script.Levels[2].PuzzleCombo[0].Number, 6);
  EXPECT_EQ(script.Levels[2].PuzzleCombo[0].Piece, 1);
}

// The old 2000-byte file has to be replaced, not overwritten in place. Otherwise bytes 7 to 1999
// of 0xEE would remain after the 7-byte stream.
TEST_F(LevelEncodeTest, LongerOldScratchFileIsReplaced) {
  testsupport::WriteBytes(ScratchPath(), Bytes(2000, 0xEE));
  ASSERT_EQ(Build(Edition::VD5, 1), LevelFault::None);
  EXPECT_EQ(testsupport::ReadBytes(ScratchPath()), (Bytes{0x81, 0, 0, 0, 0, 0, 0x83}));
  EXPECT_EQ(script.RawLevel[1].Size, 7);
}

// A link where scriptdata.tmp goes is replaced by the file itself: what it
// names, outside the program folder, is neither written nor created.
TEST_F(LevelEncodeTest, AScratchLinkIsReplacedNotWrittenThrough) {
  enum class Named { File, Nothing, Folder };
  struct Case {
    const char* what;
    Named named;
  };
  const std::vector<Case> cases{
      {"link to a file elsewhere", Named::File},
      {"dangling link to a path elsewhere", Named::Nothing},
      {"link to a folder elsewhere", Named::Folder},
  };
  // The link target's contents, checked afterwards to be unchanged.
  const Bytes theirs{0x4F, 0x4C, 0x44};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::TempFolder elsewhere;
    const std::string target = elsewhere.File("named");
    if (c.named == Named::File) testsupport::WriteBytes(target, theirs);
    if (c.named == Named::Folder) std::filesystem::create_directory(target);
    // The fixture's scratch file is removed first, because create_symlink will not create a link
    // over an existing path.
    std::filesystem::remove(ScratchPath());
    std::filesystem::create_symlink(target, ScratchPath());

    ASSERT_EQ(Build(Edition::VD5, 1), LevelFault::None);
    // The scratch path ends up as a regular file holding the new stream, and the link is gone.
    EXPECT_FALSE(std::filesystem::is_symlink(ScratchPath()));
    EXPECT_EQ(testsupport::ReadBytes(ScratchPath()), (Bytes{0x81, 0, 0, 0, 0, 0, 0x83}));
    switch (c.named) {
      case Named::File:
        EXPECT_EQ(testsupport::ReadBytes(target), theirs);
        break;
      case Named::Nothing:
        // symlink_status does not follow links, so this also fails if anything at all was created
        // at the target path, even a link.
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(target)));
        break;
      case Named::Folder:
        // The folder must stay empty, so no file was created inside it through the link.
        EXPECT_TRUE(std::filesystem::is_empty(target));
        break;
    }
  }
}

// Building the same level twice must give identical raw bytes, size, next offset and file. A build
// must not append to the previous raw record or to the old scratch contents.
TEST_F(LevelEncodeTest, EncodingTwiceGivesTheSameResult) {
  script.Levels[3] = testsupport::FullLevel(Edition::VD4, false);
  script.LevelOffsets[3] = 500;
  ASSERT_EQ(Build(Edition::VD4, 3), LevelFault::None);
  const qm::RawLevelRecord first = script.RawLevel[3];
  const std::int16_t next = script.LevelOffsets[4];
  const Bytes file = testsupport::ReadBytes(ScratchPath());

  ASSERT_EQ(Build(Edition::VD4, 3), LevelFault::None);
  EXPECT_EQ(script.RawLevel[3].Bytes, first.Bytes);
  EXPECT_EQ(script.RawLevel[3].Size, first.Size);
  EXPECT_EQ(script.LevelOffsets[4], next);
  EXPECT_EQ(testsupport::ReadBytes(ScratchPath()), file);
}

// The offsets add up from level to level: the blank VD5 title is 6 bytes, level 1 with its FMV
// record is 2 + 7 = 9 bytes, and blank level 2 is 7 bytes, giving 6, 15 and 22. Each build starts
// from the offset the build before it wrote.
TEST_F(LevelEncodeTest, OffsetsChainAcrossLevels) {
  script.Levels[1].FMV = 4;
  for (int level = 0; level < 3; ++level) ASSERT_EQ(Build(Edition::VD5, level), LevelFault::None);
  EXPECT_EQ(script.LevelOffsets[1], 6);
  EXPECT_EQ(script.LevelOffsets[2], 6 + 9);
  EXPECT_EQ(script.LevelOffsets[3], 6 + 9 + 7);
}

// Fills the lists so a VD5 level stream has exactly `length` bytes, for
// length 1025 or 1026: 52 items, word-list entries and level cuts.
void SizeVD5Level(LevelRecord& r, int length) {
  // Fills every VD5 item category to its whole array with slot 1, and piece 1 where the entry type
  // has a piece, so that every entry encodes as a valid 15-byte record.
  for (const auto& family : qm::kVD5Items) {
    qm::VisitCategory(r, family.category, [](std::uint8_t& count, auto entries) {
      count = static_cast<std::uint8_t>(entries.size());
      for (auto& e : entries) {
        e.Number = 1;
        if constexpr (requires { e.Piece; }) e.Piece = 1;
      }
    });
  }
  // 7 + 52 * 15 + 3 * words + 2 * cuts
  const int words = length == 1025 ? 66 : 65;
  // For 1025, words = 66 and 1025 - 7 - 780 - 198 = 40, which gives 20 cuts. For 1026, words = 65
  // and 1026 - 7 - 780 - 195 = 44, which gives 22 cuts. The word count is chosen so the remainder
  // is even.
  const int cuts = (length - 7 - 52 * 15 - 3 * words) / 2;
  // 33 is the D9 list's capacity; the rest of the words, 33 or 32, go to the DA list.
  r.ListD9Count = 33;
  r.ListDACount = static_cast<std::uint8_t>(words - 33);
  r.CutCount = static_cast<std::uint8_t>(cuts);
  // Slot 1 is used because slot 0 is refused (see CutSlot0).
  for (int i = 0; i < cuts; ++i) r.Cuts[i].Slot = 1;
}

// Together with StreamOf1026Bytes, this places the stream limit at exactly 1025 bytes.
TEST_F(LevelEncodeTest, StreamOf1025BytesIsHeld) {
  SizeVD5Level(script.Levels[1], 1025);
  ASSERT_EQ(Build(Edition::VD5, 1), LevelFault::None);
  EXPECT_EQ(script.RawLevel[1].Size, 1025);
  EXPECT_EQ(testsupport::ReadBytes(ScratchPath()).size(), 1025u);
}

// 32734 + 33 = 32767 is accepted. OffsetBeyond32767 starts one byte later, reaches 32768 and is
// refused.
TEST_F(LevelEncodeTest, OffsetUpTo32767IsAccepted) {
  script.LevelOffsets[1] = 32767 - 33;
  ASSERT_EQ(Build(Edition::VD4, 1), LevelFault::None);
  EXPECT_EQ(script.LevelOffsets[2], 32767);
}

// Each refusal leaves scriptdata.tmp and the model as they were.
TEST_F(LevelEncodeTest, RefusesWhatTheStreamCannotCarry) {
  // When fault is left out, it defaults to NoCode.
  struct Case {
    const char* name;
    Edition edition;
    std::function<void(qm::VDScript&)> setup;
    LevelFault fault = LevelFault::NoCode;
  };
  const std::vector<Case> cases = {
      {"ItemSlot0", Edition::VD4,
       [](qm::VDScript& s) {
         s.Levels[1].PuzzleCount = 1;
         // Slot 0 has no opcode in either edition.
         s.Levels[1].Puzzle[0].Number = 0;
       }},
      {"VD4KeySlot13", Edition::VD4,
       [](qm::VDScript& s) {
         s.Levels[1].KeyCount = 1;
         // Slot 13 is refused, while VD4 key slot 12 is stored (see EditionStoresObjectTest).
         s.Levels[1].Key[0].Number = 13;
       }},
      {"VD4PickupSlot5", Edition::VD4,
       [](qm::VDScript& s) {
         s.Levels[1].PickupCount = 1;
         s.Levels[1].Pickup[0].Number = 5;
       }},
      {"VD4ExamineSlot4", Edition::VD4,
       [](qm::VDScript& s) {
         s.Levels[1].ExamineCount = 1;
         s.Levels[1].Examine[0].Number = 4;
       }},
      {"VD4KeyComboSlot9", Edition::VD4,
       [](qm::VDScript& s) {
         s.Levels[1].KeyComboCount = 1;
         s.Levels[1].KeyCombo[0] = {{}, 9, 0, 1};
       }},
      {"VD4PickupComboSlot5", Edition::VD4,
       [](qm::VDScript& s) {
         s.Levels[1].PickupComboCount = 1;
         s.Levels[1].PickupCombo[0] = {{}, 5, 0, 1};
       }},
      {"VD5KeySlot9", Edition::VD5,
       [](qm::VDScript& s) {
         s.Levels[1].KeyCount = 1;
         s.Levels[1].Key[0].Number = 9;
       }},
      {"VD5PuzzleSlot12", Edition::VD5,
       [](qm::VDScript& s) {
         // The first entry is valid, so the refusal comes from the second. The stream must not be
         // written up to the bad entry.
         s.Levels[1].PuzzleCount = 2;
         s.Levels[1].Puzzle[0].Number = 1;
         s.Levels[1].Puzzle[1].Number = 12;
       }},
      {"Piece0", Edition::VD5,
       [](qm::VDScript& s) {
         s.Levels[1].PuzzleComboCount = 1;
         s.Levels[1].PuzzleCombo[0] = {{}, 1, 0, 0};
       }},
      {"Piece3", Edition::VD4,
       [](qm::VDScript& s) {
         s.Levels[1].PuzzleComboCount = 1;
         s.Levels[1].PuzzleCombo[0] = {{}, 1, 0, 3};
       }},
      {"CutSlot0", Edition::VD4,
       [](qm::VDScript& s) {
         s.Levels[1].CutCount = 1;
         s.Levels[1].Cuts[0] = {0, 1};
       }},
      {"CutSlot5", Edition::VD5,
       [](qm::VDScript& s) {
         s.Levels[1].CutCount = 1;
         s.Levels[1].Cuts[0] = {5, 1};
       }},
      {"CountBeyondCapacity", Edition::VD4,
       [](qm::VDScript& s) {
         // 14 keys exceed the capacity of 13 that the reader accepts, even though every entry has
         // a valid slot.
         s.Levels[1].KeyCount = 14;
         for (auto& e : s.Levels[1].Key) e.Number = 1;
       }},
      {"StreamOf1026Bytes", Edition::VD5, [](qm::VDScript& s) { SizeVD5Level(s.Levels[1], 1026); },
       LevelFault::TooLong},
      {"VD4StreamOf1026Bytes", Edition::VD4,
       [](qm::VDScript& s) {
         // 33 + 65 * 15 + 9 * 2
         LevelRecord& r = s.Levels[1];
         // The 65 item records are spread over the VD4 categories in table order until none are
         // left. With piece 2 and cut slot 2 all values are valid, so only the length causes the
         // refusal.
         int left = 65;
         for (const auto& family : qm::kVD4Items) {
           qm::VisitCategory(r, family.category, [&](std::uint8_t& count, auto entries) {
             count = static_cast<std::uint8_t>(std::min<int>(left, static_cast<int>(entries.size())));
             left -= count;
             for (auto& e : entries) {
               e.Number = 1;
               if constexpr (requires { e.Piece; }) e.Piece = 2;
             }
           });
         }
         r.CutCount = 9;
         for (int i = 0; i < 9; ++i) r.Cuts[i].Slot = 2;
       },
       LevelFault::TooLong},
      {"OffsetBeyond32767", Edition::VD4, [](qm::VDScript& s) { s.LevelOffsets[1] = 32767 - 32; },
       LevelFault::PastOffsetRange},
  };
  // Contents written to the scratch file before each build; they must survive every refusal.
  const Bytes old{0x4F, 0x4C, 0x44};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh model for each case, with a marker raw record (size 3, first byte 0xAB) and offset
    // 77 for level 2. Any partial write to the model shows against this copy.
    qm::VDScript fresh;
    fresh.Levels.resize(4);
    fresh.RawLevel[1].Size = 3;
    fresh.RawLevel[1].Bytes[0] = 0xAB;
    fresh.LevelOffsets[2] = 77;
    c.setup(fresh);
    // The fixture's script becomes a copy, and fresh stays as the reference to compare against.
    script = fresh;
    testsupport::WriteBytes(ScratchPath(), old);

    EXPECT_EQ(Build(c.edition, 1), c.fault);

    EXPECT_EQ(testsupport::ReadBytes(ScratchPath()), old);
    for (std::size_t i = 0; i < fresh.Levels.size(); ++i)
      EXPECT_EQ(testsupport::LevelDiff(fresh.Levels[i], script.Levels[i]), "") << "level " << i;
    EXPECT_EQ(script.LevelOffsets, fresh.LevelOffsets);
    EXPECT_EQ(script.RawLevel[1].Size, 3);
    EXPECT_EQ(script.RawLevel[1].Bytes, fresh.RawLevel[1].Bytes);
    EXPECT_FALSE(files.IsOpen(3));
  }
}

// The VD5 encoder does not check categories it never writes: an Examine slot of 0 and a KeyCombo
// count of 14 still give the blank 7-byte stream.
TEST_F(LevelEncodeTest, VD5IgnoresVD4OnlyCategoriesEvenWithoutOpcodes) {
  script.Levels[1].ExamineCount = 1;
  script.Levels[1].Examine[0].Number = 0;
  script.Levels[1].KeyComboCount = 14;
  EXPECT_EQ(Build(Edition::VD5, 1), LevelFault::None);
  EXPECT_EQ(script.RawLevel[1].Size, 7);
}

// The build fails with FileError, yet no offset changes, the raw size stays 0 and slot 3 is closed
// again.
TEST_F(LevelEncodeTest, FileSystemErrorLeavesTheModelAlone) {
  // A folder where the scratch file should be cannot be replaced by a file.
  std::filesystem::create_directory(ScratchPath());
  const qm::VDScript before = script;
  EXPECT_EQ(Build(Edition::VD4, 1), LevelFault::FileError);
  EXPECT_EQ(script.LevelOffsets, before.LevelOffsets);
  EXPECT_EQ(script.RawLevel[1].Size, 0);
  EXPECT_FALSE(files.IsOpen(3));
}

// The other file in slot 3 stays open, so the encoder does not close a slot it did not open. The
// next offset also stays at zero.
TEST_F(LevelEncodeTest, BusySlot3Fails) {
  ASSERT_TRUE(files.OpenWrite(3, folder.File("other")));
  EXPECT_EQ(Build(Edition::VD5, 1), LevelFault::FileError);
  EXPECT_EQ(script.LevelOffsets[2], 0);
  EXPECT_TRUE(files.IsOpen(3));
}

// Even with 256 level records, indices 255 and -1 are refused. Level 254 is accepted and writes
// its successor offset at index 255: 0 + 7 for a blank VD5 level.
TEST_F(LevelEncodeTest, LevelOutsideTheTablesFails) {
  script.Levels.resize(256);
  EXPECT_EQ(Build(Edition::VD4, 255), LevelFault::NoSuchLevel);
  EXPECT_EQ(Build(Edition::VD5, -1), LevelFault::NoSuchLevel);
  EXPECT_EQ(Build(Edition::VD5, 254), LevelFault::None);
  EXPECT_EQ(script.LevelOffsets[255], 7);
}

// The object editor asks whether an object can be stored; the answer must
// be what a save of that object does: one item record, or none at all.
TEST(EditionStoresObjectTest, AgreesWithWhatTheEncoderWritesForTheObject) {
  for (const Edition edition : {Edition::VD4, Edition::VD5}) {
    LevelRecord blank;
    Bytes blankStream;
    ASSERT_EQ(qm::EncodeLevelStream(blank, edition, false, blankStream), qm::EncodeStatus::Ok);
    for (std::int32_t type = -1; type <= 7; ++type) {
      for (int number = 0; number <= 13; ++number) {
        for (int piece = 0; piece <= 3; ++piece) {
          const qm::ObjectEntry object{type, static_cast<std::uint8_t>(number), 0,
                                       static_cast<std::uint8_t>(piece), {}};
          SCOPED_TRACE(testing::Message() << "edition " << static_cast<int>(edition) << " type " << type
                                          << " number " << number << " piece " << piece);
          LevelRecord level;
          level.Obj[0] = object;
          level.ObjCount = 1;
          // RebuildCategories must succeed for every combination, including ones the edition
          // cannot store; only the encoder decides what gets written.
          ASSERT_TRUE(qm::RebuildCategories(level));
          Bytes stream;
          const bool written = qm::EncodeLevelStream(level, edition, false, stream) == qm::EncodeStatus::Ok &&
                               stream.size() == blankStream.size() + 15;
          EXPECT_EQ(qm::EditionStoresObject(edition, object), written);
        }
      }
    }
  }
}

// These are the boundary slots: VD5 keys stop at 8 while VD4 keys and puzzles reach 12. In VD5,
// the KeyCombo, PickupCombo and Examine types are never stored.
TEST(EditionStoresObjectTest, Vd5HasNoRecordForKeysAndPuzzlesAbove8NorThreeTypes) {
  struct Case {
    Edition edition;
    std::int32_t type;
    std::uint8_t number;
    std::uint8_t piece;
    bool stored;
  };
  const std::array<Case, 14> cases = {{
      {Edition::VD5, qm::kKey, 8, 0, true},
      {Edition::VD5, qm::kKey, 9, 0, false},
      {Edition::VD5, qm::kPuzzle, 8, 0, true},
      {Edition::VD5, qm::kPuzzle, 12, 0, false},
      {Edition::VD5, qm::kPickup, 4, 0, true},
      {Edition::VD5, qm::kPuzzleCombo, 8, 2, true},
      {Edition::VD5, qm::kKeyCombo, 1, 1, false},
      {Edition::VD5, qm::kPickupCombo, 1, 1, false},
      {Edition::VD5, qm::kExamine, 1, 0, false},
      {Edition::VD4, qm::kKey, 12, 0, true},
      {Edition::VD4, qm::kPuzzle, 12, 0, true},
      {Edition::VD4, qm::kKeyCombo, 8, 2, true},
      {Edition::VD4, qm::kPickupCombo, 4, 2, true},
      {Edition::VD4, qm::kExamine, 3, 0, true},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "edition " << static_cast<int>(c.edition) << " type " << c.type
                                    << " number " << int{c.number});
    EXPECT_EQ(qm::EditionStoresObject(c.edition, {c.type, c.number, 0, c.piece, {}}), c.stored);
  }
}

}  // namespace
