// The main window as the user sees it with a script set loaded: object rows
// show whole, drop-down lists open as a short list that scrolls, the level
// count appears without moving anything, and the "..." buttons tell
// assistive tools what they open.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyleOptionComboBox>

#include <map>
#include <string>
#include <vector>

#include "support/editor_fixture.h"
#include "support/level_bytes.h"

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

class WindowLayoutTest : public testsupport::EditorTest {
 protected:
  // The rows are measured with the images the program ships beside it.
  void SetUp() override {
    const QDir shipped(QCoreApplication::applicationDirPath());
    for (const char* file : {"row_puzzle.png", "row_key.png", "row_pickup.png"}) {
      QFile::copy(shipped.filePath(file), QString::fromStdString(folder.File(file)));
    }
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
  QStyleOptionComboBox option;
  option.initFrom(&names);
  option.currentText = names.currentText();
  const QRect field = names.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &names);
  EXPECT_GE(field.width(), names.fontMetrics().horizontalAdvance(QString::fromStdString(kLongName)));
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
// entry whole (the type box is narrower than "Puzzle Combo"), and stays on
// the screen even where an entry is wider than the screen.
TEST_F(WindowLayoutTest, DropDownListsOpenWideEnoughForTheirEntriesAndStayOnTheScreen) {
  LoadObjects();
  Editor().cmbString->addItem(QString(400, QLatin1Char('W')));
  Show();
  ASSERT_GT(Editor().cmbType->view()->sizeHintForColumn(0), Editor().cmbType->width());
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

}  // namespace
