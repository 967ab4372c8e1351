// The object editor through the shown main window: the type step, the
// parameter texts both ways, row click, add, apply, delete, copy and paste
// across levels, find as you type, the enabled states, the refusals that
// keep an object the format cannot write out of a level, and the save.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "object_fixture.h"
#include "windows/dialogs/fss.h"
#include "support/level_bytes.h"
#include "support/script_bytes.h"
#include "support/temp_folder.h"

namespace {

using platform::MsgIcon;
using platform::MsgResult;
using qm::kExamine;
using qm::kKey;
using qm::kKeyCombo;
using qm::kPickup;
using qm::kPickupCombo;
using qm::kPuzzle;
using qm::kPuzzleCombo;
using qm::ObjectEntry;
using testsupport::Entries;
using testsupport::LevelNames;
using testsupport::LevelBytes;
using testsupport::Object;
using Texts = std::vector<std::string>;
using Objects = std::vector<ObjectEntry>;

class ObjectEditorTest : public testsupport::ObjectTest {
 protected:
  qm::frmEditor& e() { return Editor(); }

  // The six controls a level with objects enables and one without disables.
  std::vector<bool> ObjectControls() {
    std::vector<bool> states;
    for (QWidget* control : std::initializer_list<QWidget*>{e().Command12, e().Command14, e().Command17,
                                                            e().Command18, e().Command32, e().txtFind}) {
      states.push_back(control->isEnabled());
    }
    return states;
  }

  void Params(const std::array<const char*, 6>& texts) {
    for (std::size_t k = 0; k < texts.size(); ++k) Type(*e().txtObj[k], texts[k]);
  }

  std::vector<std::string> ParamTexts() {
    std::vector<std::string> texts;
    for (platform::TextBox* box : e().txtObj) texts.push_back(box->Text());
    return texts;
  }
};

TEST_F(ObjectEditorTest, EachTypeOffersItsItemNumbersInBothEditions) {
  struct Case {
    int type;
    int numbers;
    bool piece;
  };
  const std::array<Case, 7> cases = {{{0, 12, false}, {1, 12, false}, {2, 4, false}, {3, 8, true},
                                      {4, 8, true}, {5, 4, true}, {6, 3, false}}};
  for (const qm::Edition edition : {qm::Edition::VD4, qm::Edition::VD5}) {
    LoadLevels(2, edition);
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "edition " << static_cast<int>(edition) << " type " << c.type);
      e().cmbCombo->SetListIndex(1);
      e().cmbType->SetListIndex(c.type == 0 ? 6 : 0);  // a change, so the step runs
      e().cmbID->SetListIndex(2);
      e().cmbType->SetListIndex(c.type);
      Texts numbers;
      for (int n = 1; n <= c.numbers; ++n) numbers.push_back(std::to_string(n));
      EXPECT_EQ(Entries(*e().cmbID), numbers);
      EXPECT_EQ(e().cmbID->ListIndex(), -1);
      EXPECT_EQ(e().cmbCombo->isEnabled(), c.piece);
      EXPECT_EQ(e().cmbCombo->ListIndex(), 1);  // the piece is left as it was
    }
  }
}

TEST_F(ObjectEditorTest, ParameterTextsAreReadAsHexadecimalAndShownBack) {
  struct Case {
    const char* typed;
    std::int16_t stored;
    const char* shown;
  };
  const std::array<Case, 10> cases = {{
      {"FFFF", -1, "FFFF"},
      {"8000", -32768, "8000"},
      {"7fff", 32767, "7FFF"},
      {"", 0, "0"},
      {"1G", 1, "1"},
      {"G1", 0, "0"},
      {"0000", 0, "0"},
      {"00ff", 255, "FF"},
      {" 1 2", 0x12, "12"},  // blanks are skipped, between digits too
      {"-1", 0, "0"},        // a minus is no digit
  }};
  LoadObjects({Object(kKey, 1, 1), Object(kPuzzle, 2, 2)});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("typed '") + c.typed + "'");
    ClickRow(1);
    Params({c.typed, "0", "0", "0", "0", "1"});
    e().Command12->click();
    EXPECT_EQ(Level(1).Obj[1].Params, (std::array<std::int16_t, 6>{c.stored, 0, 0, 0, 0, 1}));

    ClickRow(0);  // another object's fields, then back
    ClickRow(1);
    EXPECT_EQ(ParamTexts(), (Texts{c.shown, "0", "0", "0", "0", "1"}));
  }
  EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(ObjectEditorTest, RowClickFillsTheEditorFromTheObject) {
  LoadObjects({Object(kPuzzle, 3, 1), Object(kKeyCombo, 7, 5, 2, {-1, 0, 255, 0x1234, -32768, 32767})});
  e().txtFind->SetText("zz");
  ClickRow(1);
  EXPECT_EQ(e().cmbType->ListIndex(), kKeyCombo);
  EXPECT_EQ(e().cmbType->Text(), "KeyCombo");
  EXPECT_EQ(e().cmbID->ListCount(), 8);
  EXPECT_EQ(e().cmbID->ListIndex(), 6);
  EXPECT_TRUE(e().cmbCombo->isEnabled());
  EXPECT_EQ(e().cmbCombo->ListIndex(), 1);
  EXPECT_EQ(e().cmbString->ListIndex(), 5);
  EXPECT_EQ(ParamTexts(), (Texts{"FFFF", "0", "FF", "1234", "8000", "7FFF"}));
  EXPECT_EQ(e().txtFind->Text(), "zz");
  EXPECT_EQ(e().lstObj->Count(), 2);

  // A puzzle: the piece list is disabled again and keeps its entry.
  ClickRow(0);
  EXPECT_EQ(e().cmbType->ListIndex(), kPuzzle);
  EXPECT_EQ(e().cmbID->ListIndex(), 2);
  EXPECT_FALSE(e().cmbCombo->isEnabled());
  EXPECT_EQ(e().cmbCombo->ListIndex(), 1);
  EXPECT_EQ(LevelObjects(1), (Objects{Object(kPuzzle, 3, 1), Object(kKeyCombo, 7, 5, 2, {-1, 0, 255, 0x1234, -32768, 32767})}));
}

TEST_F(ObjectEditorTest, AddAppendsTheFieldsAsTheLastRow) {
  LoadObjects({Object(kKey, 1, 1)});
  Pick(kPuzzleCombo, 8, 2, 3);
  Params({"a", "b", "c", "d", "e", "f"});
  e().Command5->click();
  EXPECT_EQ(LevelObjects(1), (Objects{Object(kKey, 1, 1), Object(kPuzzleCombo, 8, 3, 2, {10, 11, 12, 13, 14, 15})}));
  EXPECT_EQ(Row(1), (Texts{"Puzzle Combo", "8", "Charlie", "L32 2", "1", "1"}));
  EXPECT_EQ(e().lstObj->SelectedRow(), 0);
  // The display put the selectors back on their first entries.
  EXPECT_EQ(e().cmbType->ListIndex(), 0);
  EXPECT_EQ(e().cmbID->ListIndex(), 0);

  // An add keeps the piece the entry held for the types without one.
  Level(1).Obj[2].Piece = 9;
  Pick(kPickup, 4, 1, 0);
  e().Command5->click();
  EXPECT_EQ(Level(1).Obj[2], Object(kPickup, 4, 0, 9, {10, 11, 12, 13, 14, 15}));
  EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(ObjectEditorTest, ApplyChangingTheTypeRewritesOnlyTheSelectedRow) {
  LoadObjects({Object(kPuzzle, 1, 1), Object(kKeyCombo, 5, 2, 2, {1, 2, 3, 4, 5, 6}), Object(kPickup, 2, 3)});
  ClickRow(1);
  Pick(kKey, 9, 1, 4);
  Params({"FFFF", "0", "0", "0", "0", "7"});
  const Texts firstRow = Row(0);
  e().Command12->click();

  EXPECT_EQ(Row(1), (Texts{"Key", "9", "Delta", "", "1", "2"}));
  // The key keeps the combination's piece, which means nothing to it.
  EXPECT_EQ(Level(1).Obj[1], Object(kKey, 9, 4, 2, {-1, 0, 0, 0, 0, 7}));
  EXPECT_EQ(Level(1).ObjCount, 3);
  EXPECT_EQ(Row(0), firstRow);
  EXPECT_EQ(e().lstObj->SelectedRow(), 1);
  // No display ran: the fields stay as picked.
  EXPECT_EQ(e().cmbType->ListIndex(), kKey);
  EXPECT_EQ(e().cmbID->ListIndex(), 8);

  // And back into a combination: the piece column shows the piece picked.
  Pick(kPuzzleCombo, 2, 1, 4);
  e().Command12->click();
  EXPECT_EQ(Row(1), (Texts{"Puzzle Combo", "2", "Delta", "L32 1", "1", "1"}));
  EXPECT_EQ(Level(1).Obj[1].Piece, 1);
}

TEST_F(ObjectEditorTest, DeleteAsksWithTheRowAndKeepsThePiecesOfTheRest) {
  const Objects five = {Object(kPuzzleCombo, 1, 1, 1), Object(kKey, 2, 2), Object(kKeyCombo, 3, 3, 2),
                        Object(kPuzzleCombo, 4, -1, 2), Object(kPickup, 1, 5)};
  LoadObjects(five);
  ClickRow(1);
  dialogs->QueueMsg(MsgResult::No);
  e().Command14->click();
  EXPECT_EQ(LevelObjects(1), five);

  dialogs->QueueMsg(MsgResult::Yes);
  e().Command14->click();
  const auto asked = dialogs->Messages().back();
  EXPECT_EQ(asked.prompt, "L33Key #2 ''Bravo''?");
  EXPECT_EQ(asked.title, "L20");
  EXPECT_EQ(asked.icon, MsgIcon::Question);
  EXPECT_EQ(asked.buttons, platform::MsgButtons::YesNo);
  EXPECT_EQ(LevelObjects(1), (Objects{five[0], five[2], five[3], five[4]}));
  EXPECT_EQ(e().lstObj->Count(), 4);
  EXPECT_EQ(e().lstObj->SelectedRow(), 0);
  EXPECT_EQ(Row(1), (Texts{"Key Combo", "3", "Charlie", "L32 2", "1", "2"}));
  EXPECT_EQ(Row(2), (Texts{"Puzzle Combo", "4", "", "L32 2", "2", "1"}));

  // The prompt shows the row as listed, not the record.
  ClickRow(3);
  Level(1).Obj[3].Number = 4;
  dialogs->QueueMsg(MsgResult::No);
  e().Command14->click();
  EXPECT_EQ(dialogs->Messages().back().prompt, "L33Pickup #1 ''Echo''?");
}

TEST_F(ObjectEditorTest, DeletingTheOnlyObjectLeavesOnlyAddUsable) {
  LoadObjects({Object(kKey, 1, 1)});
  ASSERT_EQ(ObjectControls(), std::vector<bool>(6, true));
  dialogs->QueueMsg(MsgResult::Yes);
  e().Command14->click();
  EXPECT_EQ(Level(1).ObjCount, 0);
  EXPECT_EQ(e().lstObj->Count(), 0);
  EXPECT_EQ(ObjectControls(), std::vector<bool>(6, false));
  EXPECT_TRUE(e().Command5->isEnabled());
}

TEST_F(ObjectEditorTest, OneCopyPastesIntoAnyLevelAnyNumberOfTimes) {
  LoadObjects({Object(kKey, 1, 1)});
  PutObjects(2, {Object(kPickup, 1, 2)});
  const Objects levelOne = LevelObjects(1);
  Pick(kKeyCombo, 3, 2, 7);
  Params({"1", "2", "3", "4", "5", "FFFF"});
  e().Command17->click();
  EXPECT_EQ(LevelObjects(1), levelOne);
  EXPECT_EQ(e().lstObj->Count(), 1);
  const ObjectEntry copied = Object(kKeyCombo, 3, 7, 2, {1, 2, 3, 4, 5, -1});
  EXPECT_EQ(Script().ObjectClipboard, copied);

  e().lstLevels->SetListIndex(2);
  for (int k = 0; k < 3; ++k) e().Command18->click();
  EXPECT_EQ(LevelObjects(2), (Objects{Object(kPickup, 1, 2), copied, copied, copied}));
  EXPECT_EQ(Row(3), (Texts{"Key Combo", "3", "Golf", "L32 2", "3", "2"}));
  EXPECT_EQ(Script().ObjectClipboard, copied);

  // A copy of a plain type keeps the piece picked, which a paste carries.
  Pick(kPuzzle, 2, 1, 0);
  e().Command17->click();
  EXPECT_EQ(Script().ObjectClipboard, Object(kPuzzle, 2, 0, 1, {1, 2, 3, 4, 5, -1}));

  // Another script's load leaves the clipboard as it was.
  LoadLevels(1);
  EXPECT_EQ(Script().ObjectClipboard, Object(kPuzzle, 2, 0, 1, {1, 2, 3, 4, 5, -1}));
  EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(ObjectEditorTest, NoObjectWithoutANumberNorA146thEntersALevel) {
  Objects full;
  for (int k = 0; k < qm::kObjCapacity; ++k) full.push_back(Object(k % 7, 1, 0, 1));
  LoadObjects(full);
  Pick(kKey, 1, 1, 0);
  e().Command17->click();
  e().Command5->click();
  e().Command18->click();
  EXPECT_EQ(TakeMessages(), (Texts{"L161", "L161"}));
  EXPECT_EQ(LevelObjects(1), full);
  EXPECT_EQ(e().lstObj->Count(), qm::kObjCapacity);

  // A type picked and no number yet: add, apply and copy are refused.
  PutObjects(1, {Object(kKey, 1, 1)});
  e().lstLevels->SetListIndex(2);
  e().lstLevels->SetListIndex(1);
  const ObjectEntry clipboard = Script().ObjectClipboard;
  e().cmbType->SetListIndex(kPickup);
  ASSERT_EQ(e().cmbID->ListIndex(), -1);
  e().Command5->click();
  e().Command12->click();
  e().Command17->click();
  EXPECT_EQ(TakeMessages(), (Texts{"L162", "L162", "L162"}));
  EXPECT_EQ(LevelObjects(1), (Objects{Object(kKey, 1, 1)}));
  EXPECT_EQ(Script().ObjectClipboard, clipboard);
  EXPECT_EQ(Row(0), (Texts{"Key", "1", "Alpha", "", "0", "2"}));
}

// Both editions offer the same lists, but a VD5 level stream has no record
// for Key and Puzzle 9 to 12, Examine, KeyCombo and PickupCombo.
TEST_F(ObjectEditorTest, AVd5ScriptRefusesToAddApplyOrPasteAnObjectItCannotStore) {
  struct Case {
    int type;
    int number;
    int piece;  // none picked for the types without one
    bool storedByVd5;
  };
  const std::array<Case, 10> cases = {{
      {kKey, 8, 0, true},
      {kKey, 9, 0, false},
      {kPuzzle, 8, 0, true},
      {kPuzzle, 12, 0, false},
      {kPickup, 4, 0, true},
      {kPuzzleCombo, 8, 2, true},
      {kKeyCombo, 1, 1, false},
      {kPickupCombo, 4, 2, false},
      {kExamine, 1, 0, false},
      {kExamine, 3, 0, false},
  }};
  const ObjectEntry first = Object(kPickup, 1, 1);
  for (const qm::Edition edition : {qm::Edition::VD4, qm::Edition::VD5}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "edition " << static_cast<int>(edition) << " type " << c.type
                                      << " number " << c.number);
      const bool stored = edition == qm::Edition::VD4 || c.storedByVd5;
      const Texts refusal = stored ? Texts{} : Texts{"L163"};
      LoadObjects({first}, LevelNames(), edition);
      Pick(c.type, c.number, c.piece, 2);
      const ObjectEntry picked = Object(c.type, static_cast<std::uint8_t>(c.number), 2,
                                        static_cast<std::uint8_t>(c.piece));

      e().Command5->click();
      EXPECT_EQ(TakeMessages(), refusal) << "add";
      EXPECT_EQ(LevelObjects(1), stored ? (Objects{first, picked}) : (Objects{first}));

      // Apply over the first row; the copy is never refused.
      ClickRow(0);
      Pick(c.type, c.number, c.piece, 2);
      e().Command12->click();
      e().Command17->click();
      EXPECT_EQ(TakeMessages(), refusal) << "apply";
      EXPECT_EQ(Level(1).Obj[0], stored ? picked : first);
      EXPECT_EQ(Script().ObjectClipboard, picked);

      const auto before = LevelObjects(1);
      e().Command18->click();
      EXPECT_EQ(TakeMessages(), refusal) << "paste";
      EXPECT_EQ(LevelObjects(1).size(), before.size() + (stored ? 1 : 0));
    }
  }
}

// A copy made in a VD4 script and pasted into a VD5 one. A full level and
// an unfinished object are refused first, as in either edition.
TEST_F(ObjectEditorTest, AVd4CopyIsRefusedInAVd5ScriptAfterTheOlderRefusals) {
  LoadObjects({Object(kKey, 1, 1)});
  Pick(kKeyCombo, 2, 1, 3);
  e().Command17->click();
  LoadObjects({Object(kKey, 1, 1)}, LevelNames(), qm::Edition::VD5);
  e().Command18->click();
  EXPECT_EQ(TakeMessages(), Texts{"L163"});
  EXPECT_EQ(LevelObjects(1), (Objects{Object(kKey, 1, 1)}));

  Objects full(qm::kObjCapacity, Object(kKey, 1, 0));
  PutObjects(1, full);
  e().lstLevels->SetListIndex(2);
  e().lstLevels->SetListIndex(1);
  e().Command18->click();
  Pick(kKey, 10, 1, 0);
  e().Command5->click();
  ClickRow(0);
  e().cmbType->SetListIndex(kExamine);  // no item number yet
  e().Command12->click();
  EXPECT_EQ(TakeMessages(), (Texts{"L161", "L161", "L162"}));
  EXPECT_EQ(LevelObjects(1), full);
}

TEST_F(ObjectEditorTest, APasteBeforeAnyCopyDoesNothing) {
  LoadObjects({Object(kKey, 1, 1)});
  e().Command18->click();
  EXPECT_EQ(LevelObjects(1), (Objects{Object(kKey, 1, 1)}));
  EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(ObjectEditorTest, FindSelectsTheFirstNameBeginningWithTheTextInAnyCase) {
  LoadObjects({Object(kKey, 1, 0), Object(kKey, 2, 6)},
              {"Zero", "ke", "kettle", "Key of gold", "KEEP", "\xC9lan", "Alpha"});
  ClickRow(0);
  struct Case {
    const char* typed;  // key by key into the emptied box
    int selected;
  };
  const std::array<Case, 9> cases = {{
      {"ke", 1},
      {"KE", 1},
      {"kEt", 2},     // "ke" is shorter than the text: it never matches
      {"ketx", 2},    // no name begins so: the selection stays
      {"keY", 3},
      {"keYE", 3},
      {"kee", 4},
      {"\xE9L", 5},   // accented letters too
      {"ALPHAB", 6},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Type(*e().txtFind, QString::fromLatin1(c.typed));
    EXPECT_EQ(e().cmbString->ListIndex(), c.selected);
  }
  // Emptied: the selected row's stored name.
  e().txtFind->clear();
  EXPECT_EQ(e().cmbString->ListIndex(), 0);
  EXPECT_EQ(LevelObjects(1), (Objects{Object(kKey, 1, 0), Object(kKey, 2, 6)}));
}

TEST_F(ObjectEditorTest, WithoutASelectedRowApplyDeleteAndTheEmptiedFindDoNothing) {
  LoadObjects({Object(kKey, 1, 1), Object(kPuzzle, 2, 2)});
  e().txtFind->SetText("b");
  ClickRow(0, Qt::ControlModifier);  // deselects the selected row
  ASSERT_EQ(e().lstObj->SelectedRow(), -1);
  ASSERT_TRUE(e().Command12->isEnabled());
  Pick(kPickup, 1, 1, 4);
  e().Command12->click();
  e().Command14->click();
  e().txtFind->clear();
  EXPECT_EQ(e().cmbString->ListIndex(), 4);
  EXPECT_EQ(LevelObjects(1), (Objects{Object(kKey, 1, 1), Object(kPuzzle, 2, 2)}));
  EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(ObjectEditorTest, WithoutASelectedLevelNothingChanges) {
  LoadObjects({Object(kKey, 1, 1)});
  Pick(kKey, 2, 1, 2);
  e().Command17->click();
  dialogs->QueueMsg(MsgResult::Yes);
  e().mnuEraseAll->trigger();
  ASSERT_EQ(e().lstLevels->ListIndex(), -1);
  TakeMessages();
  const std::vector<qm::LevelRecord> before = Script().Levels;
  const ObjectEntry clipboard = Script().ObjectClipboard;

  dialogs->QueueMsg(MsgResult::Yes);
  for (QPushButton* button : {e().Command5, e().Command12, e().Command14, e().Command17, e().Command18, e().Command32}) {
    button->setEnabled(true);
    button->click();
  }
  ClickRow(0);
  e().txtFind->SetText("a");
  e().txtFind->clear();
  e().cmbType->SetListIndex(kPickup);
  EXPECT_EQ(e().cmbID->ListCount(), 12);
  EXPECT_EQ(Script().Levels, before);
  EXPECT_EQ(Script().ObjectClipboard, clipboard);
  EXPECT_TRUE(TakeMessages().empty());
  EXPECT_EQ(e().findChild<qm::fss*>(), nullptr);
}

TEST_F(ObjectEditorTest, AfterALoadOnlyAMousePressOrADisplayBringsTheButtonsInLine) {
  LevelBytes title;
  title.Item(0x93, 0, {}).Title(0, 0, 0).End();  // the title entry holds a key
  LoadSet(testsupport::WellFormedScript({"DATA\\A"}, {title.bytes(), LevelBytes().Level(0, 0, 0, 0).End().bytes()}),
          testsupport::WellFormedLanguage({"Zero"}), qm::Edition::VD4);
  Editor().show();
  // Apply, delete, copy, paste off; the palette and the find follow the level.
  EXPECT_EQ(ObjectControls(), (std::vector<bool>{false, false, false, false, true, true}));

  QTest::mouseClick(e().lstObj->viewport(), Qt::RightButton, {}, QPoint(2, 2));
  EXPECT_EQ(ObjectControls(), (std::vector<bool>{true, false, false, false, true, true}));
  e().lstLevels->SetListIndex(1);
  e().lstLevels->SetListIndex(0);
  EXPECT_EQ(ObjectControls(), std::vector<bool>(6, true));

  // An add on a level without objects brings copy, paste, palette and find.
  e().lstLevels->SetListIndex(1);
  ASSERT_EQ(ObjectControls(), std::vector<bool>(6, false));
  Pick(kKey, 1, 1, 0);
  e().Command5->click();
  EXPECT_EQ(ObjectControls(), std::vector<bool>(6, true));
}

// No display fills the parameter boxes, the find text or chkWe: they are
// the user's, and a complete load leaves them as typed.
TEST_F(ObjectEditorTest, ACompleteLoadLeavesTheParametersTheFindTextAndChkWeAsTheUserLeftThem) {
  LoadObjects({Object(kKey, 1, 1)});
  Params({"12", "AB", "FFFF", "0", "7", "C0DE"});
  Type(*e().txtFind, "Br");
  QTest::mouseClick(e().chkWe, Qt::LeftButton, {}, QPoint(6, e().chkWe->height() / 2));
  ASSERT_EQ(e().chkWe->Value(), 1);

  LoadObjects({Object(kPuzzle, 2, 2)});
  ASSERT_TRUE(TakeMessages().empty());
  ASSERT_TRUE(e().Command15->isEnabled());
  EXPECT_EQ(ParamTexts(), (Texts{"12", "AB", "FFFF", "0", "7", "C0DE"}));
  EXPECT_EQ(e().txtFind->Text(), "Br");
  EXPECT_EQ(e().chkWe->Value(), 1);
}

// The saved level streams hold the edited objects by the format's rules:
// each category in list order, the categories in the encoder's order.
TEST_F(ObjectEditorTest, ASaveAfterEditsWritesTheCategoriesTheObjectsGive) {
  LoadObjects({Object(kPickup, 2, 9)});
  Pick(kKey, 3, 1, 1);
  Params({"1", "2", "3", "4", "5", "6"});
  e().Command5->click();
  Pick(kPuzzle, 1, 1, 2);
  e().Command5->click();
  Pick(kKey, 5, 1, 3);
  e().Command5->click();
  Pick(kKeyCombo, 2, 2, 4);
  e().Command17->click();
  e().Command18->click();
  ClickRow(0);  // the pickup becomes a puzzle combination, piece 1
  Pick(kPuzzleCombo, 8, 1, 5);
  Params({"FFFF", "0", "0", "0", "0", "0"});
  e().Command12->click();
  ClickRow(2);  // the puzzle goes
  dialogs->QueueMsg(MsgResult::Yes);
  e().Command14->click();
  ASSERT_EQ(TakeMessages(), Texts{"L33Puzzle #1 ''Bravo''?"});

  testsupport::TempFolder out;
  QueueSave(out.File("SCRIPT.DAT"));
  e().SaveScriptProc();
  ASSERT_EQ(TakeMessages().size(), 1u);  // the report

  const std::array<std::int16_t, 6> params{1, 2, 3, 4, 5, 6};
  const auto camera = [](LevelBytes b) { return b.Op(qm::OpLoadCamera).Repeat(0, 25); };
  LevelBytes one;
  one.Item(0x95, 1, params)                        // Key 3
      .Item(0x97, 3, params)                       // Key 5
      .Item(0xB5, 4, params)                       // KeyCombo 2, piece 2
      .Item(0xD0, 5, {-1, 0, 0, 0, 0, 0});         // PuzzleCombo 8, piece 1
  const auto expected = testsupport::ScriptFileBytes(testsupport::WellFormedScript(
      {"DATA\\TITLE", "DATA\\ONE", "DATA\\TWO"},
      {camera(LevelBytes()).Title(0, 0, 0).End().bytes(), camera(one).Level(1, 0, 1, 1).End().bytes(),
       camera(LevelBytes()).Level(2, 0, 1, 2).End().bytes(), camera(LevelBytes()).Level(3, 0, 1, 3).End().bytes()}));
  EXPECT_EQ(testsupport::ReadBytes(out.File("SCRIPT.DAT")), expected);
  EXPECT_EQ(Level(1).KeyCount, 2);
  EXPECT_EQ(Level(1).PuzzleCount, 0);
  EXPECT_EQ(Level(1).PickupCount, 0);
}

}  // namespace
