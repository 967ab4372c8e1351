// The level file names through the real main window: add, change, delete
// (button and Delete key) and erase all, with their messages in order, the
// table and both lists afterwards, and the selected level's file in cmbFN.
#include <gtest/gtest.h>

#include <QMenu>
#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

#include "editing_fixture.h"
#include "typed_keys.h"

namespace {

using platform::MsgButtons;
using platform::MsgIcon;
using platform::MsgResult;
using platform::ScriptedDialogs;
using testsupport::Entries;
using testsupport::Held;
using testsupport::LevelBytes;
using Texts = std::vector<std::string>;

constexpr const char* kInvalid = "Nome file non valido";
constexpr const char* kInvalidWithFormat =
    "Nome file non valido\n\nDevi usare il seguente formato: DATA\\<nome file>";

std::string Name(int i) { return "DATA\\N" + std::to_string(i); }

// Names 0 to count - 1, leaving out the given ones.
Texts Names(int count, std::vector<int> without = {}) {
  Texts names;
  for (int i = 0; i < count; ++i) {
    if (std::find(without.begin(), without.end(), i) == without.end()) names.push_back(Name(i));
  }
  return names;
}

class FileNamesTest : public testsupport::EditingTest {
 protected:
  // `names` file names DATA\N0, DATA\N1, ...; the title entry and `levels`
  // levels, level k naming file files[k - 1] (file 0 when not given).
  void LoadNames(int names, int levels, const std::vector<std::uint8_t>& files = {}) {
    std::vector<std::vector<std::uint8_t>> streams = {LevelBytes().Title(0, 0, 0).End().bytes()};
    for (int k = 1; k <= levels; ++k) {
      const std::size_t at = static_cast<std::size_t>(k - 1);
      const std::uint8_t file = at < files.size() ? files[at] : 0;
      streams.push_back(LevelBytes().Level(1, 0, file, 0).End().bytes());
    }
    LoadSet(testsupport::WellFormedScript(Names(names), streams), testsupport::WellFormedLanguage({"Zero", "One"}),
            qm::Edition::VD4);
    ASSERT_EQ(TakeMessages(), Texts{});
  }

  // The table holds exactly these names, each with its NUL, and both lists
  // show them.
  void ExpectNames(const Texts& names) {
    ASSERT_EQ(Script().NumFiles, names.size());
    ASSERT_GE(Script().FileNames.size(), names.size() + 1);
    for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(Script().FileNames[i], Held(names[i])) << i;
    EXPECT_EQ(Entries(*e().lstFileNames), names);
    EXPECT_EQ(Entries(*e().cmbFN), names);
  }

  void RightClickNames() { QTest::mousePress(e().lstFileNames->viewport(), Qt::RightButton, {}, QPoint(5, 5)); }

  // Opens the names' menu with the right button and picks its one item.
  void EraseAllThroughMenu(MsgResult answer) {
    dialogs->QueuePopup([](QMenu& menu) { menu.actions().at(0)->trigger(); });
    Answer(answer);
    RightClickNames();
  }
};

TEST_F(FileNamesTest, AddStoresTheNameInsideTheDataFolder) {
  LoadNames(3, 2, {2, 1});
  e().lstLevels->SetListIndex(1);
  Type("level1");
  e().Command1->click();
  EXPECT_EQ(LastInput(), (Texts{"L22", "L23", ""}));
  EXPECT_EQ(TakeMessages(), Texts{});
  ExpectNames({Name(0), Name(1), Name(2), "DATA\\level1"});
  // The refilled cmbFN shows the level's own file again.
  EXPECT_EQ(e().cmbFN->ListIndex(), 2);
  EXPECT_EQ(Level(1).FileIndex, 2);
  ASSERT_EQ(Script().FileNames.size(), 5u);
  EXPECT_EQ(Script().FileNames[4], "");
}

TEST_F(FileNamesTest, AddRefusesANameTypedWithItsFolderAndIgnoresACancel) {
  struct Case {
    const char* answer;
    Texts messages;
  };
  const Case cases[] = {
      {"data\\level1", {"L24"}}, {"DATA\\", {"L24"}}, {"Data\\x", {"L24"}},
      {"dAtA\\", {"L24"}},       {"", {}},            {"DATA", {}},  // no folder: taken as the bare name
  };
  LoadNames(3, 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    const qm::VDScript before = Script();
    Type(c.answer);
    e().Command1->click();
    EXPECT_EQ(TakeMessages(), c.messages);
    if (std::string(c.answer) == "DATA") {
      ExpectNames({Name(0), Name(1), Name(2), "DATA\\DATA"});
    } else {
      ExpectNames(Names(3));
      EXPECT_EQ(Script().FileNames, before.FileNames);
    }
  }
  const ScriptedDialogs::Call refusal = dialogs->Messages().front();
  EXPECT_EQ(refusal.icon, MsgIcon::Critical);
  EXPECT_EQ(refusal.title, "L0");
}

TEST_F(FileNamesTest, AddGoesUpTo255NamesWhateverTheNumberOfLevels) {
  LoadNames(254, 1);
  Type("last");
  e().Command1->click();
  EXPECT_EQ(TakeMessages(), Texts{});
  EXPECT_EQ(Script().NumFiles, 255);
  EXPECT_EQ(e().lstFileNames->List(254), "DATA\\last");
  EXPECT_EQ(e().cmbFN->ListCount(), 255);

  const int asked = Inputs();
  e().Command1->click();
  EXPECT_EQ(TakeMessages(), Texts{"L18"});
  EXPECT_EQ(Inputs(), asked);  // refused before the question
  EXPECT_EQ(Script().NumFiles, 255);
  EXPECT_EQ(e().lstFileNames->ListCount(), 255);
}

TEST_F(FileNamesTest, ChangeTakesAWholeNameInItsFolder) {
  struct Case {
    const char* answer;
    Texts messages;
    const char* stored;  // the new name 1; nullptr when it stays
  };
  const Case cases[] = {
      {"data\\x", {}, "data\\x"},  // accepted in the case typed
      {"x", {kInvalidWithFormat}, nullptr},
      {"DATA\\", {kInvalid}, nullptr},
      {"dAtA\\", {kInvalid}, nullptr},
      {"DATA", {kInvalidWithFormat}, nullptr},
      {"", {}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    LoadNames(3, 2, {1, 2});
    e().lstLevels->SetListIndex(1);
    TakeMessages();
    e().lstFileNames->SetListIndex(1);
    Type(c.answer);
    e().Command16->click();
    EXPECT_EQ(LastInput(), (Texts{"Inserire nome:", "Aggiungi nome file", "DATA\\N1"}));
    EXPECT_EQ(TakeMessages(), c.messages);
    ExpectNames({Name(0), c.stored ? c.stored : Name(1), Name(2)});
    // A stored name is shown afresh, with no name selected.
    EXPECT_EQ(e().lstFileNames->ListIndex(), c.stored ? -1 : 1);
    EXPECT_EQ(e().cmbFN->ListIndex(), 1);
    EXPECT_EQ(Level(1).FileIndex, 1);
  }
  EXPECT_EQ(dialogs->Messages().back().title, "L0");
  EXPECT_EQ(dialogs->Messages().back().icon, MsgIcon::Critical);
}

TEST_F(FileNamesTest, ChangeAndDeleteNeedASelectedName) {
  // Before any script: the list is empty and the Delete key asks for a name.
  QTest::keyClick(e().lstFileNames, Qt::Key_Delete);
  EXPECT_EQ(TakeMessages(), Texts{"L42"});

  LoadNames(3, 3);
  e().Command16->click();
  e().Command2->click();
  QTest::keyClick(e().lstFileNames, Qt::Key_Delete);
  EXPECT_EQ(TakeMessages(), (Texts{"L42", "L42", "L42"}));
  EXPECT_EQ(Inputs(), 0);
  ExpectNames(Names(3));
}

TEST_F(FileNamesTest, DeleteAsksFirstThenRefusesOnlyAsManyNamesAsLevelsAndTheFirstName) {
  struct Case {
    const char* name;
    int names, levels;  // levels counts the title entry
    int selected;
    MsgResult answer;
    Texts messages;
    bool deleted;
  };
  const Case cases[] = {
      {"as many names as levels", 10, 10, 3, MsgResult::Yes, {"L43DATA\\N3'?", "L46"}, false},
      {"as many, answered No", 10, 10, 3, MsgResult::No, {"L43DATA\\N3'?"}, false},
      {"fewer names than levels", 9, 10, 3, MsgResult::Yes, {"L43DATA\\N3'?"}, true},
      {"more names than levels", 11, 10, 3, MsgResult::Yes, {"L43DATA\\N3'?"}, true},
      {"the first name", 4, 3, 0, MsgResult::Yes, {"L43DATA\\N0'?", "L45"}, false},
      {"the first name, as many as levels", 3, 3, 0, MsgResult::Yes, {"L43DATA\\N0'?", "L46"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadNames(c.names, c.levels - 1);
    TakeMessages();
    e().lstFileNames->SetListIndex(c.selected);
    Answer(c.answer);
    e().Command2->click();
    EXPECT_EQ(TakeMessages(), c.messages);
    const auto messages = dialogs->Messages();
    const ScriptedDialogs::Call question = messages.at(messages.size() - c.messages.size());
    EXPECT_EQ(question.title, "L20");
    EXPECT_EQ(question.icon, MsgIcon::Question);
    EXPECT_EQ(question.buttons, MsgButtons::YesNo);
    ExpectNames(c.deleted ? Names(c.names, {c.selected}) : Names(c.names));
    EXPECT_EQ(e().lstFileNames->ListIndex(), c.deleted ? -1 : c.selected);
  }
}

TEST_F(FileNamesTest, TypedKeysDoNothingAndDeleteStillAsks) {
  LoadNames(3, 2);
  for (const testsupport::TypedKey& key : testsupport::kTypedKeys) {
    SCOPED_TRACE(testsupport::Describe(key));
    e().lstFileNames->SetListIndex(1);
    testsupport::Press(*e().lstFileNames, key);
    EXPECT_EQ(TakeMessages(), Texts{});
    ExpectNames(Names(3));
    EXPECT_EQ(e().lstFileNames->ListIndex(), 1);
  }
  Answer(MsgResult::No);
  QTest::keyClick(e().lstFileNames, Qt::Key_Delete);
  EXPECT_EQ(TakeMessages(), Texts{"L43DATA\\N1'?"});
}

TEST_F(FileNamesTest, DeleteMovesTheLaterNamesUpUnderTheLevelsIndexes) {
  // Level 1 names file 4, level 2 the last file, level 3 file 2.
  LoadNames(6, 7, {4, 5, 2});
  e().lstLevels->SetListIndex(2);
  e().lstFileNames->SetListIndex(3);
  Answer(MsgResult::Yes);
  QTest::keyClick(e().lstFileNames, Qt::Key_Delete);
  EXPECT_EQ(TakeMessages(), Texts{"L43DATA\\N3'?"});
  ExpectNames(Names(6, {3}));
  // The spare moved into the last place; the table keeps its size.
  EXPECT_EQ(Script().FileNames.size(), 7u);
  EXPECT_EQ(Script().FileNames[5], "");

  // The shown level's index now names no file: no selection, index kept.
  EXPECT_EQ(e().cmbFN->ListIndex(), -1);
  EXPECT_EQ(Level(2).FileIndex, 5);
  // A later level keeps its index, which now names the next file.
  e().lstLevels->SetListIndex(1);
  EXPECT_EQ(Level(1).FileIndex, 4);
  EXPECT_EQ(e().cmbFN->Text(), Name(5));
  e().lstLevels->SetListIndex(3);
  EXPECT_EQ(e().cmbFN->Text(), Name(2));
}

TEST_F(FileNamesTest, EraseAllKeepsTheFirstNameThenAnAddTakesIndexOne) {
  LoadNames(4, 2, {1, 3});
  e().lstLevels->SetListIndex(1);
  EraseAllThroughMenu(MsgResult::No);
  ExpectNames(Names(4));

  EraseAllThroughMenu(MsgResult::Yes);
  const auto messages = dialogs->Messages();
  for (const ScriptedDialogs::Call& question : {messages.at(0), messages.at(1)}) {
    EXPECT_EQ(question.prompt, "Eliminare tutti i nomi file?");
    EXPECT_EQ(question.title, "Eliminazione nomi file");
    EXPECT_EQ(question.icon, MsgIcon::Question);
    EXPECT_EQ(question.buttons, MsgButtons::YesNo);
  }
  ExpectNames({Name(0)});
  // The other names stay in the table, no longer counted.
  EXPECT_EQ(Script().FileNames.at(3), Held(Name(3)));
  EXPECT_EQ(e().cmbFN->ListIndex(), -1);
  EXPECT_EQ(Level(1).FileIndex, 1);

  Type("new");
  e().Command1->click();
  ExpectNames({Name(0), "DATA\\new"});
  // The level's index names a file again.
  EXPECT_EQ(e().cmbFN->ListIndex(), 1);
  EXPECT_EQ(Level(1).FileIndex, 1);
  TakeMessages();
  EXPECT_EQ(dialogs->unscripted, 0);
}

TEST_F(FileNamesTest, TheMenuOpensOnlyOverNames) {
  const std::size_t started = dialogs->calls.size();
  RightClickNames();
  EXPECT_EQ(dialogs->calls.size(), started);

  LoadNames(2, 1);
  const std::size_t before = dialogs->calls.size();
  QTest::mousePress(e().lstFileNames->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(dialogs->calls.size(), before);
  RightClickNames();
  ASSERT_EQ(dialogs->calls.size(), before + 1);
  EXPECT_EQ(dialogs->calls.back().kind, ScriptedDialogs::Kind::Popup);
}

TEST_F(FileNamesTest, WithNoLevelSelectedTheNamesAreEditedAndNoLevelChanges) {
  LoadNames(3, 2, {2, 2});
  EraseAllLevels();
  ASSERT_EQ(e().lstLevels->ListIndex(), -1);
  const std::vector<qm::LevelRecord> levels = Script().Levels;

  Type("x");
  e().Command1->click();
  e().lstFileNames->SetListIndex(2);
  Answer(MsgResult::Yes);
  e().Command2->click();
  ExpectNames({Name(0), Name(1), "DATA\\x"});
  EXPECT_EQ(e().cmbFN->ListIndex(), -1);
  EXPECT_TRUE(Script().Levels == levels);
}

}  // namespace
