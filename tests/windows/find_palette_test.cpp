// The find palette opened by the main window's "...": its list, the pick
// by any mouse button, the search in both lists and the emptied search
// returning them to their two places, a second opening, a palette that
// floats above the main window without blocking it, and where it opens on
// screens of several sizes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QScreen>
#include <QTest>

#include <string>
#include <vector>

#include "object_fixture.h"
#include "support/temp_folder.h"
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

// A run of this program started on a screen of a given size names the size
// here, so a test can tell that it got it.
constexpr char kScreenVariable[] = "QUILLMARK_TEST_SCREEN";

std::string SizeText(QSize size) { return std::to_string(size.width()) + "x" + std::to_string(size.height()); }

// The offscreen screen takes its size from a file named when the program
// starts, so the test runs again in a program of its own started on such a
// screen. Returns that run's output when the test did not pass there.
std::string RunOnScreen(const std::string& test, QSize size) {
  const testsupport::TempFolder folder;
  const QString config = QString::fromStdString(folder.File("screen.json"));
  QFile file(config);
  if (!file.open(QIODevice::WriteOnly)) return "cannot write " + config.toStdString();
  file.write(QStringLiteral(R"({"screens": [{"name": "Screen", "x": 0, "y": 0, "width": %1, "height": %2,)"
                            R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                 .arg(size.width())
                 .arg(size.height())
                 .toUtf8());
  file.close();
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config);
  environment.insert(kScreenVariable, QString::fromStdString(SizeText(size)));
  QProcess run;
  run.setProcessEnvironment(environment);
  run.setProcessChannelMode(QProcess::MergedChannels);
  run.start(QCoreApplication::applicationFilePath(), {QString::fromStdString("--gtest_filter=" + test)});
  if (!run.waitForFinished(60000)) return "the run did not end";
  const QString output = QString::fromUtf8(run.readAll());
  const bool passed = run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0 &&
                      output.contains(QStringLiteral("[  PASSED  ] 1 test."));
  return passed ? std::string() : output.toStdString();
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

// Also run on other screens, by the test below.
TEST_F(FindPaletteTest, OpensWhollyOnTheMainWindowsScreenBesideTheObjectEditor) {
  const QScreen* screen = e().screen();
  ASSERT_NE(screen, nullptr);
  const QByteArray expected = qgetenv(kScreenVariable);
  if (!expected.isEmpty()) {
    ASSERT_EQ(SizeText(screen->size()), expected.toStdString());
  }
  Open();
  QApplication::processEvents();
  const QRect palette = Palette()->frameGeometry();
  EXPECT_TRUE(screen->availableGeometry().contains(palette));
  // The object buttons and the name list the palette selects in stay in view.
  const QRect objects(e().Frame6->mapToGlobal(QPoint(0, 0)), e().Frame6->size());
  EXPECT_FALSE(palette.intersects(objects));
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

// A laptop screen, which the main window nearly fills, and a wide one with
// room beside it.
TEST(FindPaletteScreenTest, OpensWhollyOnTheScreenBesideTheObjectEditorOnLaptopAndWideScreens) {
  for (const QSize size : {QSize(1366, 768), QSize(1920, 1080)}) {
    SCOPED_TRACE(SizeText(size));
    EXPECT_EQ(RunOnScreen("FindPaletteTest.OpensWhollyOnTheMainWindowsScreenBesideTheObjectEditor", size), "");
  }
}

}  // namespace
