// The find palette opened by the main window's "...": its list, the pick
// by any mouse button, the search in both lists and the emptied search
// returning them to their two places, a second opening, and a palette that
// floats above the main window without blocking it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <string>
#include <vector>

#include "object_fixture.h"
#include "windows/dialogs/fss.h"

namespace {

using qm::kKey;
using testsupport::Entries;
using testsupport::Object;

// Twenty names, so a pick can land on the 17th entry.
std::vector<std::string> Names() {
  std::vector<std::string> names = {"Zero", "ab", "Abyss", "aBacus", "Crate", "Door"};
  for (int n = static_cast<int>(names.size()); n < 20; ++n) names.push_back("Name " + std::to_string(n));
  return names;
}

class FindPaletteTest : public testsupport::ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    // The selected row's object is named "Crate"; the last listed "Door".
    LoadObjects({Object(kKey, 1, 4), Object(kKey, 2, 5)}, Names());
  }

  qm::frmEditor& e() { return Editor(); }

  qm::fss* Palette() { return e().findChild<qm::fss*>(); }
  platform::ListBox& List() { return *Palette()->findChild<platform::ListBox*>("l"); }
  platform::TextBox& Search() { return *Palette()->findChild<platform::TextBox*>("txtFind"); }
  int FindListIndex() { return app->strings.FindListIndex; }

  void Open() {
    e().Command32->click();
    ASSERT_NE(Palette(), nullptr);
  }

  void PressOnEntry(int index, Qt::MouseButton button) {
    platform::ListBox& list = List();
    list.scrollToItem(list.item(index));
    QTest::mousePress(list.viewport(), button, {}, list.visualItemRect(list.item(index)).center());
  }
};

TEST_F(FindPaletteTest, OpensModelessAboveTheMainWindowOnTheCurrentName) {
  Open();
  qm::fss& palette = *Palette();
  EXPECT_TRUE(palette.isVisible());
  EXPECT_EQ(palette.windowTitle(), "Form3");
  EXPECT_FALSE(palette.isModal());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(palette.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_EQ(palette.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
  EXPECT_EQ(Entries(List()), Names());
  EXPECT_EQ(List().ListIndex(), 5);  // "Door", the last object listed
  EXPECT_EQ(FindListIndex(), 5);

  // The main window goes on working beside it.
  ClickRow(0);
  EXPECT_EQ(e().cmbString->ListIndex(), 4);
  e().Command5->click();
  EXPECT_EQ(Level(1).ObjCount, 3);
  EXPECT_TRUE(palette.isVisible());
}

TEST_F(FindPaletteTest, ASecondOpeningOnlyMovesTheListAndRaisesThePalette) {
  Open();
  qm::fss* first = Palette();
  first->move(first->pos() + QPoint(40, 30));
  const QPoint placed = first->pos();
  Search().SetText("zz");

  // Strings with more entries arrive; the open palette keeps its list.
  std::vector<std::string> more = Names();
  more.push_back("Zebra");
  more.push_back("Zinc");
  LoadObjects({Object(kKey, 1, 21)}, more);
  ASSERT_EQ(e().cmbString->ListIndex(), 21);
  e().cmbString->SetListIndex(3);
  e().Command32->click();
  EXPECT_EQ(Palette(), first);
  EXPECT_EQ(e().findChildren<qm::fss*>().size(), 1);
  EXPECT_EQ(first->pos(), placed);
  EXPECT_EQ(Search().Text(), "zz");
  EXPECT_EQ(Entries(List()), Names());
  EXPECT_EQ(List().ListIndex(), 3);

  // An index beyond the old list shows as no selection there.
  e().cmbString->SetListIndex(21);
  e().Command32->click();
  EXPECT_EQ(FindListIndex(), 21);
  EXPECT_EQ(List().ListIndex(), -1);
  Search().SetText("zi");
  EXPECT_EQ(e().cmbString->ListIndex(), 21);
  EXPECT_EQ(List().ListIndex(), -1);

  // Closed, it is gone; opened again, it lists the strings of now.
  first->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(Palette(), nullptr);
  Open();
  EXPECT_EQ(List().ListCount(), 22);
  EXPECT_EQ(List().ListIndex(), 21);
}

TEST_F(FindPaletteTest, AnyButtonPicksAndTheKeyboardDoesNot) {
  Open();
  PressOnEntry(16, Qt::LeftButton);  // the 17th entry
  EXPECT_EQ(List().ListIndex(), 16);
  EXPECT_EQ(e().cmbString->ListIndex(), 16);
  EXPECT_EQ(FindListIndex(), 16);

  List().setFocus();
  QTest::keyClick(&List(), Qt::Key_Up);
  ASSERT_EQ(List().ListIndex(), 15);
  EXPECT_EQ(e().cmbString->ListIndex(), 16);
  EXPECT_EQ(FindListIndex(), 16);

  // The right button picks the entry that is selected, where it is pressed.
  PressOnEntry(2, Qt::RightButton);
  EXPECT_EQ(List().ListIndex(), 15);
  EXPECT_EQ(e().cmbString->ListIndex(), 15);
  EXPECT_EQ(FindListIndex(), 15);
  // The object changes only when applied in the editor.
  EXPECT_EQ(Level(1).Obj[0].StringIndex, 4);
}

TEST_F(FindPaletteTest, TheSearchMovesBothListsAndAnEmptiedOneReturnsEachToItsPlace) {
  Open();
  PressOnEntry(16, Qt::LeftButton);
  struct Case {
    const char* typed;  // key by key into the emptied box
    int selected;
  };
  const std::array<Case, 5> cases = {{
      {"a", 1},
      {"AB", 1},
      {"aBy", 2},
      {"abyx", 2},  // no name begins so: both stay
      {"abA", 3},   // "ab" is shorter than the text: it never matches
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Type(Search(), c.typed);
    EXPECT_EQ(List().ListIndex(), c.selected);
    EXPECT_EQ(e().cmbString->ListIndex(), c.selected);
  }
  EXPECT_EQ(FindListIndex(), 16);

  // The name list goes back to the selected row's stored name, the
  // palette list to the last pick.
  Search().clear();
  EXPECT_EQ(e().cmbString->ListIndex(), 4);
  EXPECT_EQ(List().ListIndex(), 16);
  EXPECT_EQ(LevelObjects(1), (std::vector<qm::ObjectEntry>{Object(kKey, 1, 4), Object(kKey, 2, 5)}));
}

TEST_F(FindPaletteTest, WithoutASelectedRowAnEmptiedSearchMovesOnlyThePaletteList) {
  Open();
  Type(Search(), "cr");
  ClickRow(0, Qt::ControlModifier);  // deselects the selected row
  ASSERT_EQ(e().lstObj->SelectedRow(), -1);
  e().cmbString->SetListIndex(1);
  Search().clear();
  EXPECT_EQ(e().cmbString->ListIndex(), 1);
  EXPECT_EQ(List().ListIndex(), 5);
}

TEST_F(FindPaletteTest, WithoutASelectedLevelItsHandlersDoNothing) {
  Open();
  dialogs->QueueMsg(platform::MsgResult::Yes);
  e().mnuEraseAll->trigger();
  ASSERT_EQ(e().lstLevels->ListIndex(), -1);
  e().cmbString->SetListIndex(1);
  PressOnEntry(16, Qt::LeftButton);
  Type(Search(), "door");
  Search().clear();
  EXPECT_EQ(e().cmbString->ListIndex(), 1);
  EXPECT_EQ(FindListIndex(), 5);
  EXPECT_EQ(List().ListIndex(), 16);  // moved by the press alone
}

}  // namespace
