// The windows as the user sees them. The main window with a script set
// loaded: object rows show whole, drop-down lists open as a short list that
// scrolls, the level count appears without moving anything, and the "..."
// buttons tell assistive tools what they open. With the shipped texts: the
// closed type box, the string editor's headings and the interface-language
// editor's translations show whole at the sizes the windows open with.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QHelpEvent>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QToolTip>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "strings/language_file.h"
#include "support/editor_fixture.h"
#include "support/level_bytes.h"
#include "support/user_input.h"

namespace {

using testsupport::LevelBytes;

constexpr std::array<std::int16_t, 6> kParams{0, 0, 0, 0, 0, 0};
// Thirty characters, as a game names its objects.
const std::string kLongName = "Map Fragment of the Old Harbor";

std::uint8_t Opcode(qm::ItemCategory category, int number, int piece = 0) {
  for (const qm::ItemFamily& family : qm::kVD4Items) {
    if (family.category == category) {
      return family.Opcode(static_cast<std::uint8_t>(number), static_cast<std::uint8_t>(piece));
    }
  }
  return 0;
}

QString AccessibleName(QWidget* widget) {
  return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
}

// A laptop screen, which every window must fit.
constexpr QSize kLaptopScreen(1366, 768);

// Copies the files the build puts beside the program into the test's
// program folder.
void CopyShipped(const testsupport::ProgramFolderScope& folder, const QStringList& patterns) {
  const QDir shipped(QCoreApplication::applicationDirPath());
  for (const QString& file : shipped.entryList(patterns, QDir::Files)) {
    QFile::copy(shipped.filePath(file), QString::fromStdString(folder.File(file.toStdString())));
  }
}

// The width a closed drop-down list gives the text of its selected entry.
int ShownTextWidth(const QComboBox& box) {
  QStyleOptionComboBox option;
  option.initFrom(&box);
  option.currentText = box.currentText();
  return box.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &box).width();
}

// Every shown heading of the list gets the width its text takes in the
// header's font.
void ExpectHeadingsWhole(const QTreeWidget& list) {
  const QHeaderView& header = *list.header();
  for (int column = 0; column < list.columnCount(); ++column) {
    if (list.isColumnHidden(column)) continue;
    QStyleOptionHeader option;
    option.initFrom(&header);
    option.rect = QRect(0, 0, header.sectionSize(column), header.height());
    option.text = list.headerItem()->text(column);
    const QRect label = header.style()->subElementRect(QStyle::SE_HeaderLabel, &option, &header);
    EXPECT_GE(label.width(), header.fontMetrics().horizontalAdvance(option.text)) << option.text.toStdString();
  }
}

// The tooltip the list shows when the pointer rests on a cell.
std::string TipAt(platform::ListView& list, int row, int column) {
  QToolTip::hideText();
  list.scrollToItem(list.topLevelItem(row));
  const QPoint at = list.visualRect(list.model()->index(row, column)).center();
  QHelpEvent rest(QEvent::ToolTip, at, list.viewport()->mapToGlobal(at));
  QApplication::sendEvent(list.viewport(), &rest);
  return (QToolTip::isVisible() ? QToolTip::text() : QString()).toStdString();
}

// Whether the window, frame included, fits the screen.
bool Fits(const QWidget& window, QSize screen) {
  const QSize size = window.frameGeometry().size();
  return size.width() <= screen.width() && size.height() <= screen.height();
}

class WindowLayoutTest : public testsupport::EditorTest {
 protected:
  // The rows are measured with the images the program ships beside it.
  void SetUp() override {
    CopyShipped(folder, {"row_puzzle.png", "row_key.png", "row_pickup.png"});
    EditorTest::SetUp();
    ASSERT_FALSE(Editor().il.Image(1).isNull());
  }

  // A title and one level of fourteen objects, more than the list shows at
  // once: a combination object of each family with the long name among
  // twelve keys. Forty strings, more than a drop-down list shows.
  void LoadObjects() {
    LevelBytes level;
    level.Item(Opcode(qm::ItemCategory::PuzzleCombo, 3, 1), 1, kParams)
        .Item(Opcode(qm::ItemCategory::PickupCombo, 4, 2), 1, kParams);
    for (int key = 1; key <= 12; ++key) level.Item(Opcode(qm::ItemCategory::Key, key), 2, kParams);
    level.Level(3, 0, 1, 0).End();
    std::vector<std::string> strings{"Title", kLongName, "Key"};
    for (int i = 3; i < 40; ++i) strings.push_back("Level " + std::to_string(i));
    LoadSet(testsupport::WellFormedScript({"DATA\\TITLE", "DATA\\ONE"},
                                          {LevelBytes().Title(0, 0, 0).End().bytes(), level.bytes()}),
            testsupport::WellFormedLanguage(strings), qm::Edition::VD4);
    ASSERT_TRUE(TakeMessages().empty());
    Editor().lstLevels->SetListIndex(1);
    ASSERT_EQ(Editor().lstObj->Count(), 14);
  }

  void Show() {
    Editor().show();
    QApplication::processEvents();
  }
};

TEST_F(WindowLayoutTest, ObjectRowsWithACombinationAndALongNameShowWhole) {
  LoadObjects();
  Show();
  platform::ListView& list = *Editor().lstObj;
  ASSERT_TRUE(list.verticalScrollBar()->isVisible());  // the rows outgrow the list
  EXPECT_FALSE(list.horizontalScrollBar()->isVisible());

  // Each cell gets at least the width its text and image ask for.
  std::map<std::string, int> combinations;
  for (int row = 0; row < list.Count(); ++row) {
    const std::string type = list.Text(row, 0);
    if (type.find("Combo") == std::string::npos) continue;
    ++combinations[type];
    EXPECT_EQ(list.Text(row, 2), kLongName);
    for (int column = 0; column < list.columnCount(); ++column) {
      SCOPED_TRACE(type + ", column " + std::to_string(column));
      QStyleOptionViewItem option;
      option.font = list.font();
      option.decorationSize = QSize(16, 16);
      const QModelIndex cell = list.model()->index(row, column);
      EXPECT_LE(list.itemDelegate()->sizeHint(option, cell).width(), list.columnWidth(column));
    }
  }
  EXPECT_EQ(combinations, (std::map<std::string, int>{{"Pickup Combo", 1}, {"Puzzle Combo", 1}}));

  // The last column's header shows whole, inside the list.
  const QHeaderView& header = *list.header();
  const int last = list.columnCount() - 1;
  EXPECT_GE(header.sectionSize(last), header.sectionSizeHint(last));
  EXPECT_LE(header.sectionViewportPosition(last) + header.sectionSize(last), list.viewport()->width());

  // The name box shows the long name whole.
  platform::ComboBox& names = *Editor().cmbString;
  names.SetListIndex(1);
  EXPECT_GE(ShownTextWidth(names), names.fontMetrics().horizontalAdvance(QString::fromStdString(kLongName)));
}

TEST_F(WindowLayoutTest, DropDownListsOpenAsAListOfTwentyEntriesThatScrolls) {
  LoadObjects();
  Show();
  for (platform::ComboBox* box : Editor().findChildren<platform::ComboBox*>()) {
    EXPECT_EQ(box->maxVisibleItems(), 20);
  }
  for (platform::ComboBox* box : {Editor().cmbName, Editor().cmbFMV}) {
    SCOPED_TRACE(box == Editor().cmbName ? "cmbName" : "cmbFMV");
    ASSERT_GT(box->ListCount(), 20);
    box->showPopup();
    QApplication::processEvents();
    QAbstractItemView& view = *box->view();
    ASSERT_TRUE(view.isVisible());
    EXPECT_TRUE(view.verticalScrollBar()->isVisible());
    EXPECT_EQ(view.viewport()->height() / view.sizeHintForRow(0), 20);
    box->hidePopup();
  }
}

// Every drop-down list of the window opens wide enough to show its longest
// entry whole (the name box is narrower than its longest entry), and stays
// on the screen even where an entry is wider than the screen.
TEST_F(WindowLayoutTest, DropDownListsOpenWideEnoughForTheirEntriesAndStayOnTheScreen) {
  LoadObjects();
  Editor().cmbString->addItem(QString(400, QLatin1Char('W')));
  Show();
  ASSERT_GT(Editor().cmbString->view()->sizeHintForColumn(0), Editor().cmbString->width());
  for (platform::ComboBox* box : Editor().findChildren<platform::ComboBox*>()) {
    if (box->ListCount() == 0 || !box->isVisibleTo(&Editor())) continue;
    SCOPED_TRACE("the list beginning " + box->itemText(0).toStdString());
    box->showPopup();
    QApplication::processEvents();
    const QAbstractItemView& view = *box->view();
    ASSERT_TRUE(view.isVisible());
    const QRect screen = box->screen()->availableGeometry();
    const QRect popup = view.window()->geometry();
    // The room the screen leaves for the entries beside the list's frame.
    const int room = screen.width() - (popup.width() - view.viewport()->width());
    const int widest = view.sizeHintForColumn(0);
    EXPECT_GE(view.viewport()->width(), std::min(widest, room));
    EXPECT_LE(popup.width(), screen.width());
    EXPECT_GE(popup.left(), screen.left());
    // (A list as wide as the screen is nudged by the test platform's own
    // window frame, so only the others are checked edge to edge.)
    if (widest < room) {
      EXPECT_TRUE(screen.contains(popup));
    }
    box->hidePopup();
  }
}

TEST_F(WindowLayoutTest, TheLevelCountAppearsWithoutMovingAnythingAndReadsAsItsText) {
  LoadObjects();
  Show();
  qm::frmEditor& e = Editor();
  ASSERT_EQ(e.Label8->text(), "");
  const auto places = [&] {
    std::vector<QRect> rects;
    for (QWidget* w : e.Frame4->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) rects.push_back(w->geometry());
    return rects;
  };
  const std::vector<QRect> before = places();

  e.cmdAddLevel->click();
  QApplication::processEvents();
  EXPECT_EQ(e.Label8->text(), "3");
  EXPECT_EQ(places(), before);
  EXPECT_GE(e.Label8->contentsRect().width(), e.Label8->fontMetrics().horizontalAdvance(e.Label8->text()));
  EXPECT_EQ(AccessibleName(e.Label8), "3");
}

TEST_F(WindowLayoutTest, TheEllipsisButtonsSayWhatTheyOpen) {
  const std::pair<QWidget*, const char*> buttons[] = {
      {Editor().Command10, "Open the mirror dialog"},
      {Editor().Command32, "Open the find-string palette"},
  };
  for (const auto& [button, opens] : buttons) {
    EXPECT_EQ(platform::Caption(*button), "...");
    EXPECT_EQ(AccessibleName(button), opens);
  }
}

// The program as it ships: its language.bin, interface.h and pictures, so
// the windows show the texts a user reads.
class ShippedWindowsTest : public testsupport::EditorTest {
 protected:
  void SetUp() override {
    CopyShipped(folder, {"*.png", "language.bin", "interface.h"});
    ASSERT_TRUE(Editor().Form_Load());
  }

  // A title and one level, with all seven languages beside the script and
  // English current.
  void LoadSevenLanguages() {
    const std::vector<std::string> strings{"Title", "The Valley Gate", "Bronze Key"};
    for (const qm::LanguageFileInfo& file : qm::kLanguageFiles) {
      if (file.FileName == "ENGLISH.DAT") continue;
      WriteSetFile(std::string(file.FileName), testsupport::LanguageFileBytes(testsupport::WellFormedLanguage(strings)));
    }
    LoadSet(testsupport::WellFormedScript({"DATA\\TITLE", "DATA\\ONE"},
                                          {LevelBytes().Title(0, 0, 0).End().bytes(),
                                           LevelBytes().Level(1, 0, 1, 0).End().bytes()}),
            testsupport::WellFormedLanguage(strings), qm::Edition::VD4);
    ASSERT_EQ(TakeMessages(), std::vector<std::string>{});
  }

  // Opens a dialog with `command`, shown, and hands it to `look`.
  void Open(platform::CommandButton& command, const std::function<void(QDialog&)>& look) {
    bool ran = false;
    dialogs->QueueModal([&](QDialog& window) {
      ran = true;
      window.show();
      QApplication::processEvents();
      look(window);
      window.close();
    });
    command.click();
    ASSERT_TRUE(ran) << "no window opened";
  }
};

// The closed type box shows each type whole, the longest "PickupCombo"
// too, and the row it stands in still fits the object frame of a window
// that fits a laptop screen.
TEST_F(ShippedWindowsTest, TheClosedTypeBoxShowsEveryTypeWholeInARowThatFitsTheLevelPage) {
  LoadSevenLanguages();
  qm::frmEditor& e = Editor();
  e.show();
  QApplication::processEvents();
  platform::ComboBox& types = *e.cmbType;
  for (int type = 0; type < types.ListCount(); ++type) {
    types.SetListIndex(type);
    SCOPED_TRACE(types.currentText().toStdString());
    EXPECT_GE(ShownTextWidth(types), types.fontMetrics().horizontalAdvance(types.currentText()));
  }
  const QRect frame = e.Frame6->contentsRect();
  for (const platform::ComboBox* box : {e.cmbType, e.cmbID, e.cmbCombo}) {
    EXPECT_TRUE(frame.contains(box->geometry())) << box->itemText(0).toStdString();
  }
  EXPECT_TRUE(Fits(e, kLaptopScreen)) << e.width() << " x " << e.height();
}

// Every column opens at least as wide as its heading; the window still
// fits a laptop screen, and the columns that do not fit it scroll.
TEST_F(ShippedWindowsTest, TheStringEditorOpensEveryColumnAsWideAsItsHeadingAndScrollsTheRest) {
  LoadSevenLanguages();
  Open(*Editor().Command6, [](QDialog& window) {
    auto& list = *window.findChild<platform::ListView*>("ListView1");
    ASSERT_EQ(list.headerItem()->text(2), "English (United Kingdom)");
    for (int column = 0; column < list.columnCount(); ++column) ASSERT_FALSE(list.isColumnHidden(column));
    ExpectHeadingsWhole(list);
    EXPECT_TRUE(Fits(window, kLaptopScreen)) << window.width() << " x " << window.height();
    ASSERT_GT(list.header()->length(), list.viewport()->width());
    EXPECT_TRUE(list.horizontalScrollBar()->isVisible());
  });
}

// The translation takes the width the element column leaves, so nothing
// scrolls sideways, and a translation the column cuts shows whole as the
// tooltip of its cell, also after an edit.
TEST_F(ShippedWindowsTest, TheLanguageEditorsTranslationsFillTheListAndShowWholeAsTips) {
  Open(*Editor().Command28, [](QDialog& window) {
    auto& list = *window.findChild<platform::ListView*>("l");
    auto& box = *window.findChild<platform::TextBox*>("txtString");
    ExpectHeadingsWhole(list);
    const QHeaderView& header = *list.header();
    EXPECT_EQ(header.sectionViewportPosition(1) + header.sectionSize(1), list.viewport()->width());
    EXPECT_FALSE(list.horizontalScrollBar()->isVisible());

    // The first translation too long for its column.
    int cut = 0;
    const QFontMetrics metrics = list.fontMetrics();
    while (cut < list.Count() &&
           metrics.horizontalAdvance(list.topLevelItem(cut)->text(1)) < header.sectionSize(1)) {
      ++cut;
    }
    ASSERT_LT(cut, list.Count()) << "no translation is cut";
    EXPECT_EQ(TipAt(list, cut, 1), list.topLevelItem(cut)->text(1).toStdString());

    testsupport::ClickRow(list, cut);
    testsupport::Type(box, QStringLiteral("Now a short text"));
    EXPECT_EQ(TipAt(list, cut, 1), "Now a short text");
  });
}

}  // namespace
