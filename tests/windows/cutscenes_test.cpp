// The film frame through the real main window: the start cutscene and FMV
// choices, adding and deleting in-level cutscenes with their slots, the
// delete button's state, and a save after file-name and cutscene edits
// compared byte for byte with what the format gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editing_fixture.h"
#include "script/level_stream.h"
#include "support/temp_folder.h"

namespace {

using platform::MsgButtons;
using platform::MsgIcon;
using platform::MsgResult;
using qm::CutEntry;
using testsupport::LevelBytes;
using Texts = std::vector<std::string>;
using Cuts = std::vector<CutEntry>;

// In-level cutscene records, one per entry: the slot is in the opcode.
LevelBytes& AppendCuts(LevelBytes& bytes, const Cuts& cuts) {
  for (const CutEntry& cut : cuts) bytes.Op(static_cast<std::uint8_t>(qm::OpLevelCutBase + cut.Slot)).U8(cut.CutNumber);
  return bytes;
}

LevelBytes& LoadCamera(LevelBytes& bytes) { return bytes.Op(qm::OpLoadCamera).Repeat(0, 25); }

class CutscenesTest : public testsupport::EditingTest {
 protected:
  // The title entry and one level whose stream holds `body` before its
  // closing record; the level is shown.
  void LoadLevel(LevelBytes body) {
    const auto title = LevelBytes().Title(0, 0, 0).End().bytes();
    LoadSet(testsupport::WellFormedScript({"DATA\\TITLE", "DATA\\ONE"}, {title, body.Level(1, 0, 1, 0).End().bytes()}),
            testsupport::WellFormedLanguage({"Zero", "One"}), qm::Edition::VD4);
    ASSERT_EQ(TakeMessages(), Texts{});
    e().lstLevels->SetListIndex(1);
  }

  void LoadCuts(const Cuts& cuts) {
    LevelBytes body;
    LoadLevel(AppendCuts(body, cuts));
  }

  // The shown level holds these entries, lstCuts shows them, and the
  // delete button is enabled while there are any.
  void ExpectCuts(const Cuts& expected, int shown = 1) {
    const qm::LevelRecord& level = Level(shown);
    ASSERT_EQ(level.CutCount, expected.size());
    EXPECT_EQ(Cuts(level.Cuts.begin(), level.Cuts.begin() + level.CutCount), expected);
    ASSERT_EQ(e().lstCuts->Count(), static_cast<int>(expected.size()));
    for (int row = 0; row < e().lstCuts->Count(); ++row) {
      const CutEntry& cut = expected[static_cast<std::size_t>(row)];
      EXPECT_EQ(e().lstCuts->Text(row, 0), std::to_string(cut.Slot)) << row;
      EXPECT_EQ(e().lstCuts->Text(row, 1), std::to_string(cut.CutNumber)) << row;
      EXPECT_EQ(e().lstCuts->SmallIcon(row), 1) << row;
    }
    EXPECT_EQ(e().Command4->isEnabled(), !expected.empty());
  }

  void AddCut(const std::string& answer) {
    Type(answer);
    e().Command3->click();
  }

  void DeleteRow(int row, MsgResult answer) {
    e().lstCuts->setCurrentItem(e().lstCuts->topLevelItem(row));
    Answer(answer);
    e().Command4->click();
  }
};

TEST_F(CutscenesTest, TheFmvChoiceKeepsTheFlagBit) {
  struct Case {
    std::uint8_t read;
    int shown, chosen;
    std::uint8_t stored;
  };
  const Case cases[] = {{133, 5, 7, 135}, {5, 5, 127, 127}, {255, 127, 0, 128}, {0, 0, 3, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.read);
    LoadLevel(LevelBytes().Op(qm::OpFMV).U8(c.read));
    EXPECT_EQ(e().cmbFMV->ListIndex(), c.shown);
    EXPECT_EQ(Level(1).FMV, c.read);
    e().cmbFMV->SetListIndex(c.chosen);
    EXPECT_EQ(Level(1).FMV, c.stored);
  }
  e().cmbCut->SetListIndex(35);
  EXPECT_EQ(Level(1).Cut, 35);
}

TEST_F(CutscenesTest, AddsTakeTheNextSlotsUpToFour) {
  LoadCuts({});
  ExpectCuts({});
  AddCut("12");
  EXPECT_EQ(LastInput(), (Texts{"L53", "L54", "0"}));
  ExpectCuts({{1, 12}});

  AddCut("13");
  AddCut("14");
  AddCut("15");
  ExpectCuts({{1, 12}, {2, 13}, {3, 14}, {4, 15}});
  EXPECT_EQ(TakeMessages(), Texts{});

  const int asked4 = Inputs();
  AddCut("16");
  EXPECT_EQ(TakeMessages(), Texts{"L52"});
  EXPECT_EQ(Inputs(), asked4);
  EXPECT_EQ(dialogs->Messages().back().icon, MsgIcon::Critical);
  EXPECT_EQ(dialogs->Messages().back().title, "L0");
  ExpectCuts({{1, 12}, {2, 13}, {3, 14}, {4, 15}});
}

TEST_F(CutscenesTest, OnlyANumberUpTo255IsAdded) {
  struct Case {
    const char* answer;
    Texts messages;
    int number;  // -1: nothing added
  };
  const Case cases[] = {
      {"256", {"L55"}, -1},
      {"1a", {"L56"}, -1},
      {"", {"L56"}, -1},  // also a cancel
      {"-1", {"L56"}, -1},
      {" 7", {"L56"}, -1},
      {"99999999999999999999", {"L55"}, -1},
      {"007", {}, 7},
      {"255", {}, 255},
      {"0", {}, 0},
  };
  LoadCuts({});
  Cuts expected;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    AddCut(c.answer);
    EXPECT_EQ(TakeMessages(), c.messages);
    if (c.number >= 0) {
      expected.push_back({static_cast<std::uint8_t>(expected.size() + 1), static_cast<std::uint8_t>(c.number)});
    }
    ExpectCuts(expected);
  }
}

TEST_F(CutscenesTest, DeleteMovesTheLaterEntriesDownASlot) {
  struct Case {
    Cuts loaded;
    int row;
    Cuts left;
  };
  const Cuts four = {{1, 10}, {2, 20}, {3, 30}, {4, 40}};
  const Case cases[] = {
      {four, 0, {{1, 20}, {2, 30}, {3, 40}}},
      {four, 1, {{1, 10}, {2, 30}, {3, 40}}},
      {four, 3, {{1, 10}, {2, 20}, {3, 30}}},
      // A script may repeat a slot; no entry goes below slot 1.
      {{{1, 7}, {1, 9}}, 0, {{1, 9}}},
      {{{2, 7}, {1, 9}, {2, 11}}, 0, {{1, 9}, {1, 11}}},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(i);
    LoadCuts(c.loaded);
    DeleteRow(c.row, MsgResult::No);
    ExpectCuts(c.loaded);
    DeleteRow(c.row, MsgResult::Yes);
    const std::string question = "L57" + std::to_string(c.loaded[static_cast<std::size_t>(c.row)].Slot) + "?";
    EXPECT_EQ(TakeMessages(), (Texts{question, question}));
    EXPECT_EQ(dialogs->Messages().back().title, "L20");
    EXPECT_EQ(dialogs->Messages().back().icon, MsgIcon::Question);
    EXPECT_EQ(dialogs->Messages().back().buttons, MsgButtons::YesNo);
    ExpectCuts(c.left);
    // The place after the last entry took the empty entry beyond it.
    EXPECT_EQ(Level(1).Cuts[c.left.size()], CutEntry{});
    // The next add takes the slot after the rows.
    AddCut("50");
    const auto next = static_cast<std::uint8_t>(c.left.size() + 1);
    EXPECT_EQ(Level(1).Cuts[c.left.size()], (CutEntry{next, 50}));
  }
}

// The title level holds the entries and a legend, which the levels around
// it have not: showing it again after one of them sets off a display nested
// in the display, through the legend's handler.
TEST_F(CutscenesTest, TheListShowsTheRecordAfterTheLevelsAroundItChange) {
  LevelBytes title;
  AppendCuts(title, {{1, 116}, {2, 127}}).Op(qm::OpLegend).U8(2).Title(0, 0, 0).End();
  std::vector<std::vector<std::uint8_t>> streams = {title.bytes()};
  for (std::uint8_t k = 1; k <= 3; ++k) streams.push_back(LevelBytes().Level(k, 0, 0, k).End().bytes());
  LoadSet(testsupport::WellFormedScript({"DATA\\TITLE"}, streams),
          testsupport::WellFormedLanguage({"Zero", "One", "Two", "Three"}), qm::Edition::VD4);
  ASSERT_EQ(TakeMessages(), Texts{});

  ExpectCuts({{1, 116}, {2, 127}}, 0);
  DeleteRow(0, MsgResult::Yes);
  ExpectCuts({{1, 127}}, 0);

  e().lstLevels->SetListIndex(3);
  e().Command19->click();
  ASSERT_EQ(e().lstLevels->ListIndex(), 0);
  ExpectCuts({{1, 127}}, 0);
  e().lstLevels->SetListIndex(3);
  Answer(MsgResult::Yes);
  e().cmdLevelDelete->click();
  ASSERT_EQ(e().lstLevels->ListIndex(), 0);
  ExpectCuts({{1, 127}}, 0);
  DeleteRow(0, MsgResult::Yes);
  ExpectCuts({}, 0);
  EXPECT_EQ(TakeMessages(), (Texts{"L571?", "L19Zero'?", "L571?"}));
}

TEST_F(CutscenesTest, DeletingTheOnlyEntryDisablesTheDelete) {
  LoadCuts({{1, 9}});
  ExpectCuts({{1, 9}});
  DeleteRow(0, MsgResult::Yes);
  ExpectCuts({});
  AddCut("3");
  ExpectCuts({{1, 3}});
}

TEST_F(CutscenesTest, ALevelReadWithMoreThanFourEntriesKeepsThemAndTakesNoMore) {
  // A script may repeat a slot; a sixth entry would take slot 6, which no
  // record can carry.
  const Cuts five = {{1, 1}, {2, 2}, {2, 3}, {3, 4}, {4, 5}};
  LoadCuts(five);
  AddCut("6");
  EXPECT_EQ(TakeMessages(), Texts{"L52"});
  EXPECT_EQ(Inputs(), 0);
  ExpectCuts(five);
}

TEST_F(CutscenesTest, DeleteInAFullTableTakesAnEmptyEntryAfterTheLast) {
  // A hundred entries fill the table; the reset value is read into the
  // record's next field, which the delete must not take for an entry.
  Cuts hundred;
  for (int k = 0; k < qm::kCutsCapacity; ++k) {
    hundred.push_back({static_cast<std::uint8_t>(k % 4 + 1), static_cast<std::uint8_t>(k)});
  }
  LevelBytes body;
  AppendCuts(body, hundred).Op(qm::OpResetHUB).U8(9);
  LoadLevel(body);
  ExpectCuts(hundred);

  DeleteRow(99, MsgResult::Yes);
  Cuts left(hundred.begin(), hundred.end() - 1);
  ExpectCuts(left);
  EXPECT_EQ(Level(1).Cuts[99], CutEntry{});

  DeleteRow(0, MsgResult::Yes);
  left.erase(left.begin());
  // Each slot goes down by one, but none below 1.
  for (CutEntry& cut : left) cut.Slot = static_cast<std::uint8_t>(std::max(cut.Slot - 1, 1));
  ExpectCuts(left);
  EXPECT_EQ(Level(1).ResetHUBValue, 9);
}

TEST_F(CutscenesTest, WithoutASelectedRowOrLevelNothingHappens) {
  LoadCuts({{1, 9}, {2, 8}});
  e().lstCuts->clearSelection();
  const std::size_t before = dialogs->calls.size();
  e().Command4->click();
  EXPECT_EQ(dialogs->calls.size(), before);
  ExpectCuts({{1, 9}, {2, 8}});

  // Erasing all levels leaves the level list without a selection.
  EraseAllLevels();
  ASSERT_EQ(e().lstLevels->ListIndex(), -1);
  const std::vector<qm::LevelRecord> levels = Script().Levels;
  const std::size_t erased = dialogs->calls.size();
  e().lstCuts->setCurrentItem(e().lstCuts->topLevelItem(0));
  e().Command3->click();
  e().Command4->click();
  e().cmbCut->SetListIndex(4);
  e().cmbFMV->SetListIndex(4);
  EXPECT_EQ(dialogs->calls.size(), erased);
  EXPECT_TRUE(Script().Levels == levels);
}

TEST_F(CutscenesTest, ASaveWritesTheEditedNamesAndCutscenes) {
  // Level 1 names file 2 and holds three cutscenes; level 2 names file 1
  // and has an FMV with the flag bit.
  LevelBytes first, second;
  AppendCuts(first, {{1, 10}, {2, 20}, {3, 30}}).Level(1, 0, 2, 0).End();
  second.Op(qm::OpFMV).U8(133).Level(1, 0, 1, 0).End();
  LoadSet(testsupport::WellFormedScript({"DATA\\N0", "DATA\\N1", "DATA\\N2"},
                                        {LevelBytes().Title(0, 0, 0).End(), first, second}),
          testsupport::WellFormedLanguage({"Zero", "One"}), qm::Edition::VD4);
  ASSERT_EQ(TakeMessages(), Texts{});

  e().lstLevels->SetListIndex(1);
  DeleteRow(0, MsgResult::Yes);
  AddCut("5");
  e().lstLevels->SetListIndex(2);
  AddCut("200");
  e().cmbCut->SetListIndex(3);
  e().cmbFMV->SetListIndex(7);

  e().lstFileNames->SetListIndex(1);
  Type("data\\one");
  e().Command16->click();
  Type("extra");
  e().Command1->click();
  e().lstFileNames->SetListIndex(2);
  Answer(MsgResult::Yes);
  e().Command2->click();

  testsupport::TempFolder out;
  QueueSave(out.File("SCRIPT.DAT"));
  e().Command15->click();
  EXPECT_EQ(TakeMessages(), (Texts{"L571?", "L43DATA\\N2'?", "'" + out.File("SCRIPT.DAT") + "L38"}));

  // Level 1 keeps index 2, which now names the added file.
  LevelBytes title, level1, level2;
  LoadCamera(title).Title(0, 0, 0).End();
  LoadCamera(AppendCuts(level1, {{1, 20}, {2, 30}, {3, 5}})).Level(1, 0, 2, 0).End();
  level2.Op(qm::OpFMV).U8(135).Op(qm::OpCut).U8(3);
  LoadCamera(AppendCuts(level2, {{1, 200}})).Level(1, 0, 1, 0).End();
  const auto expected = testsupport::ScriptFileBytes(
      testsupport::WellFormedScript({"DATA\\N0", "data\\one", "DATA\\extra"}, {title, level1, level2}));
  EXPECT_EQ(testsupport::ReadBytes(out.File("SCRIPT.DAT")), expected);
}

}  // namespace
