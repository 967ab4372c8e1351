/*
 * Tests the platform controls, Qt widgets whose callback members (Click, MouseDown, KeyDown,
 * KeyUp, KeyPress, Change, UserSelect) follow classic event rules. The tests pin down which
 * changes run a handler, from the user or from code; how a change made inside a handler nests
 * another run; which classic key code each Qt key gives; and how single-byte CP1252 text converts.
 * Each test builds a widget and assigns lambdas that record what they see. It then drives the
 * widget from code or through QTest events and compares the records.
 */
#include <QApplication>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/cp1252.h"
#include "support/user_input.h"

namespace {

using testsupport::Type;

using platform::CheckBox;
using platform::ComboBox;
using platform::ListBox;
using platform::ListView;
using platform::TextBox;

// Adding items leaves ListIndex at -1 and runs no Click.
TEST(ComboBoxTest, AppendingToAnEmptyListSelectsNothingAndRunsNothing) {
  ComboBox combo;
  int clicks = 0;
  combo.Click = [&] { ++clicks; };
  combo.AddItem("first");
  combo.AddItem("second");
  EXPECT_EQ(combo.ListIndex(), -1);
  EXPECT_EQ(combo.Text(), "");
  EXPECT_EQ(clicks, 0);
}

// Click runs inside SetListIndex and only when the index changes; an out-of-range index returns
// false and leaves the selection.
TEST(ComboBoxTest, SettingTheIndexRunsClickNestedOnlyWhenItChanges) {
  ComboBox combo;
  for (const char* t : {"0", "1", "2"}) combo.AddItem(t);
  std::vector<int> seen;
  combo.Click = [&] { seen.push_back(combo.ListIndex()); };

  combo.SetListIndex(2);
  // The recorded index is the new one, so the selection changes before Click runs.
  ASSERT_EQ(seen, std::vector<int>{2});  // ran before SetListIndex returned
  combo.SetListIndex(2);
  EXPECT_EQ(seen.size(), 1u);
  combo.SetListIndex(0);
  EXPECT_EQ(seen, (std::vector<int>{2, 0}));
  // Three items make 3 out of range.
  EXPECT_FALSE(combo.SetListIndex(3));
  EXPECT_EQ(combo.ListIndex(), 0);
}

// Clear returns to -1 without Click, and adding to the cleared list selects nothing.
TEST(ComboBoxTest, ClearingASelectedListRunsNothing) {
  ComboBox combo;
  combo.AddItem("a");
  combo.SetListIndex(0);
  int clicks = 0;
  combo.Click = [&] { ++clicks; };
  combo.Clear();
  combo.AddItem("b");
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(combo.ListIndex(), -1);
}

TEST(ComboBoxTest, AnEntryShowsItsStringUpToTheTerminator) {
  ComboBox combo;
  // Seven bytes with a zero after "Hi": the entry shows only the part before the zero.
  combo.AddItem(std::string("Hi\0rest", 7));
  EXPECT_EQ(combo.List(0), "Hi");
}

TEST(ListBoxTest, SelectionFromCodeRunsClickOnceAndClearRunsNothing) {
  ListBox list;
  for (const char* t : {"Title", "Level 1", "Level 2"}) list.AddItem(t);
  EXPECT_EQ(list.ListIndex(), -1);
  int clicks = 0;
  list.Click = [&] { ++clicks; };

  list.SetListIndex(1);
  list.SetListIndex(1);
  EXPECT_EQ(clicks, 1);
  // Text returns the selected item's text, and "" once nothing is selected.
  EXPECT_EQ(list.Text(), "Level 1");

  list.Clear();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(list.ListIndex(), -1);
  EXPECT_EQ(list.Text(), "");
}

TEST(ListBoxTest, ANestedSelectionInsideClickRunsClickAgain) {
  // The main window's rename rebuilds and reselects the list from inside
  // the handler that the selection ran.
  ListBox list;
  for (const char* t : {"a", "b", "c"}) list.AddItem(t);
  std::vector<int> seen;
  list.Click = [&] {
    seen.push_back(list.ListIndex());
    if (list.ListIndex() == 2) {
      list.Clear();
      for (const char* t : {"a", "b", "c"}) list.AddItem(t);
      // Runs Click again before the outer Click returns, so seen is {2, 1} and the nested
      // selection is the one that stays.
      list.SetListIndex(1);
    }
  };
  list.SetListIndex(2);
  EXPECT_EQ(seen, (std::vector<int>{2, 1}));
  EXPECT_EQ(list.ListIndex(), 1);
}

TEST(ListBoxTest, RightButtonReachesMouseDownWithoutMovingTheSelection) {
  ListBox list;
  // Sized so the rows have on-screen rectangles to click.
  list.resize(200, 200);
  for (const char* t : {"a", "b", "c"}) list.AddItem(t);
  list.SetListIndex(0);
  int button = 0;
  list.MouseDown = [&](int b, int, int, int) { button = b; };
  const QPoint onThirdRow = list.visualItemRect(list.item(2)).center();
  // The right button reports to MouseDown but leaves the selection on row 0 and runs no Click.
  QTest::mouseClick(list.viewport(), Qt::RightButton, {}, onThirdRow);
  EXPECT_EQ(button, platform::kRightButton);
  EXPECT_EQ(list.ListIndex(), 0);

  int clicks = 0;
  list.Click = [&] { ++clicks; };
  // The left button both reports to MouseDown and selects row 2, running Click once.
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, onThirdRow);
  EXPECT_EQ(button, platform::kLeftButton);
  EXPECT_EQ(list.ListIndex(), 2);
  EXPECT_EQ(clicks, 1);
}

// A key pressed and released as the window system delivers it, with the
// character it types (QTest's own table of characters knows few keys).
void PressKey(QWidget& widget, int key, Qt::KeyboardModifiers modifiers, const QString& text = {}) {
  // Sends a press and a release carrying the given modifiers and typed text.
  QTest::sendKeyEvent(QTest::Click, &widget, static_cast<Qt::Key>(key), text, modifiers);
}

TEST(ListBoxTest, EveryKeyArrivesWithItsOwnClassicCode) {
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int code;
  };
  constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
  constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
  constexpr Qt::KeyboardModifiers kKeypad = Qt::KeypadModifier;
  // The Keypad modifier decides the code: 7 gives '7' on the main keys but 0x60 to 0x69 on the
  // keypad. Keypad period and comma both give 0x6E, keypad Enter gives the Return code, and
  // shifted symbols give their unshifted key, such as '!' giving '1'.
  const Case cases[] = {
      {Qt::Key_Delete, kNone, platform::kKeyDelete},
      {Qt::Key_Delete, kKeypad, platform::kKeyDelete},
      {Qt::Key_Return, kNone, platform::kKeyReturn},
      {Qt::Key_Enter, kKeypad, platform::kKeyReturn},
      {Qt::Key_A, kShift, 'A'},
      {Qt::Key_7, kNone, '7'},
      {Qt::Key_F12, kNone, 123},
      {Qt::Key_Print, kNone, 44},
      {Qt::Key_Menu, kNone, 93},
      {Qt::Key_Meta, kNone, 91},
      {Qt::Key_Super_L, kNone, 91},
      {Qt::Key_NumLock, kNone, 144},
      {Qt::Key_ScrollLock, kNone, 145},
      {Qt::Key_VolumeDown, kNone, 0xAE},
      // Punctuation: the key it is on in a US layout.
      {Qt::Key_Period, kNone, 0xBE},
      {Qt::Key_Greater, kShift, 0xBE},
      {Qt::Key_Minus, kNone, 0xBD},
      {Qt::Key_Underscore, kShift, 0xBD},
      {Qt::Key_Semicolon, kNone, 0xBA},
      {Qt::Key_Plus, kShift, 0xBB},
      {Qt::Key_Comma, kNone, 0xBC},
      {Qt::Key_Slash, kNone, 0xBF},
      {Qt::Key_QuoteLeft, kNone, 0xC0},
      {Qt::Key_BraceLeft, kShift, 0xDB},
      {Qt::Key_Backslash, kNone, 0xDC},
      {Qt::Key_BracketRight, kNone, 0xDD},
      {Qt::Key_QuoteDbl, kShift, 0xDE},
      // Shifted digits: the digit's key.
      {Qt::Key_Exclam, kShift, '1'},
      {Qt::Key_Dollar, kShift, '4'},
      {Qt::Key_Ampersand, kShift, '7'},
      {Qt::Key_Asterisk, kShift, '8'},
      {Qt::Key_ParenLeft, kShift, '9'},
      {Qt::Key_ParenRight, kShift, '0'},
      // The keypad's own keys; with Num Lock off it sends the named keys.
      {Qt::Key_0, kKeypad, 0x60},
      {Qt::Key_9, kKeypad, 0x69},
      {Qt::Key_Asterisk, kKeypad, 0x6A},
      {Qt::Key_Plus, kKeypad, 0x6B},
      {Qt::Key_Minus, kKeypad, 0x6D},
      {Qt::Key_Period, kKeypad, 0x6E},
      {Qt::Key_Comma, kKeypad, 0x6E},
      {Qt::Key_Slash, kKeypad, 0x6F},
      {Qt::Key_Home, kKeypad, 36},
      // No classic code: never the low byte of Qt's number.
      {Qt::Key_Egrave, kNone, 0},
      {Qt::Key_section, kNone, 0},
      {Qt::Key_Dead_Grave, kNone, 0},
      {Qt::Key_MonBrightnessUp, kNone, 0},
  };
  ListBox list;
  int code = -1;
  // The second argument is not checked here.
  list.KeyDown = [&](int c, int) { code = c; };
  for (const Case& c : cases) {
    // Reset before each press, so a key that never reaches KeyDown leaves -1 and fails.
    code = -1;
    PressKey(list, c.key, c.modifiers);
    EXPECT_EQ(code, c.code) << std::hex << "Qt key 0x" << c.key << ", modifiers 0x" << c.modifiers.toInt();
  }
}

// A typed character arrives as the code of a typing key, or 0: never as
// Delete, Insert, an arrow or another command key.
TEST(ListBoxTest, NoTypedCharacterCarriesTheCodeOfACommandKey) {
  // Accepts 0, space, digits, capital letters, 0x60 to 0x6F except 0x6C, 0xBA to 0xC0 and 0xDB to
  // 0xDE, the ranges the table above gives for typing keys.
  const auto typingKey = [](int code) {
    return code == 0 || code == 32 || (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') ||
           (code >= 0x60 && code <= 0x6F && code != 0x6C) || (code >= 0xBA && code <= 0xC0) ||
           (code >= 0xDB && code <= 0xDE);
  };
  ListBox list;
  int code = -1;
  list.KeyDown = [&](int c, int) { code = c; };
  for (const Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier),
                                                Qt::KeyboardModifiers(Qt::KeypadModifier)}) {
    for (int key = 0x20; key <= 0xFF; ++key) {
      // Qt key numbers 0x20 to 0xFF match the Latin-1 characters of the same number, so each key
      // is sent with that character as its text, under each of the three modifier sets.
      PressKey(list, key, modifiers, QString(QChar(key)));
      EXPECT_TRUE(typingKey(code)) << std::hex << "Qt key 0x" << key << " gives 0x" << code;
    }
  }
}

// SetValue runs no Click; a left click or Space toggles the box and then runs Click, while a right
// click changes nothing.
TEST(CheckBoxTest, OnlyTheUsersOwnChangeRunsClick) {
  CheckBox box;
  box.resize(100, 30);
  std::vector<int> seen;
  box.Click = [&] { seen.push_back(box.Value()); };

  box.SetValue(1);
  box.SetValue(0);
  EXPECT_TRUE(seen.empty());

  // (5, 15) lies inside the 100 by 30 box, near its left edge.
  QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(5, 15));
  EXPECT_EQ(seen, std::vector<int>{1});  // after the box changed
  box.setFocus();
  QTest::keyClick(&box, Qt::Key_Space);
  EXPECT_EQ(seen, (std::vector<int>{1, 0}));
  QTest::mouseClick(&box, Qt::RightButton, {}, QPoint(5, 15));
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_EQ(box.Value(), 0);
}

TEST(CheckBoxTest, APressThatLeavesTheBoxAsItWasRunsNothing) {
  CheckBox box;
  box.resize(100, 30);
  int clicks = 0;
  box.Click = [&] { ++clicks; };

  // Pressed on the box, released outside it.
  QTest::mousePress(&box, Qt::LeftButton, {}, QPoint(5, 15));
  // Released at x 300, outside the 100-wide box, so the press does not toggle it.
  QTest::mouseRelease(&box, Qt::LeftButton, {}, QPoint(300, 15));
  EXPECT_EQ(box.Value(), 0);

  // A group that keeps one box ticked reports the click on its ticked box,
  // but the box stays ticked.
  QButtonGroup group;
  group.setExclusive(true);
  group.addButton(&box);
  box.SetValue(1);
  // The exclusive group keeps the box ticked, and since its value does not change, Click does not
  // run.
  QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(5, 15));
  EXPECT_EQ(box.Value(), 1);
  EXPECT_EQ(clicks, 0);
}

TEST(ListViewTest, TheFirstRowIsSelectedAfterEveryRebuild) {
  ListView view;
  view.SetColumns(2);
  EXPECT_EQ(view.SelectedRow(), -1);
  // Two passes check that clearing and refilling a view with a selected row works again.
  for (int pass = 0; pass < 2; ++pass) {
    view.ClearItems();
    for (const char* t : {"1", "2", "3"}) {
      const int row = view.AddItem(t, 1);
      view.SetText(row, 1, "cell");
    }
    view.setCurrentItem(view.topLevelItem(2));
    ASSERT_EQ(view.SelectedRow(), 2);
  }
  view.ClearItems();
  EXPECT_EQ(view.SelectedRow(), -1);
  view.AddItem("only");
  // Adding to an emptied view selects its first row.
  EXPECT_EQ(view.SelectedRow(), 0);
  EXPECT_EQ(view.Text(0, 0), "only");
}

TEST(ListViewTest, ALeftClickRunsClickOtherUserMovesRunUserSelectCodeRunsNothing) {
  ListView view;
  for (const char* t : {"0", "1", "2", "3", "4"}) view.AddItem(t);
  view.resize(200, 300);
  // Shown so the rows are laid out and the key and mouse events reach the view.
  view.show();
  int clicks = 0;
  int userSelects = 0;
  view.Click = [&] { ++clicks; };
  view.UserSelect = [&] { ++userSelects; };
  auto press = [&](int row, Qt::MouseButton button) {
    // Clicks the centre of the given row's rectangle.
    QTest::mouseClick(view.viewport(), button, {}, view.visualItemRect(view.topLevelItem(row)).center());
  };
  struct Step {
    const char* name;
    std::function<void()> act;
    int row, clicks, userSelects;
  };
  // Each step starts from the selection the previous step left, with both counters reset. Only a
  // left click runs Click, other user moves that change the row run UserSelect, and selecting from
  // code or a move that changes nothing runs neither.
  const std::vector<Step> steps = {
      {"from code", [&] { view.SelectRow(3); }, 3, 0, 0},
      {"a row that does not exist", [&] { view.SelectRow(9); }, 3, 0, 0},
      {"arrow down", [&] { QTest::keyClick(&view, Qt::Key_Down); }, 4, 0, 1},
      {"arrow down on the last row", [&] { QTest::keyClick(&view, Qt::Key_Down); }, 4, 0, 0},
      {"right button", [&] { press(1, Qt::RightButton); }, 1, 0, 1},
      {"right button on the selected row", [&] { press(1, Qt::RightButton); }, 1, 0, 0},
      {"left button", [&] { press(2, Qt::LeftButton); }, 2, 1, 0},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    clicks = userSelects = 0;
    step.act();
    EXPECT_EQ(view.SelectedRow(), step.row);
    EXPECT_EQ(clicks, step.clicks);
    EXPECT_EQ(userSelects, step.userSelects);
  }
}

TEST(ListViewTest, ZeroWidthHidesAColumn) {
  ListView view;
  view.SetColumns(3);
  // Widths are given in twips; 0 hides the column and reads back as 0.
  view.SetColumnWidthTwips(1, 0);
  view.SetColumnWidthTwips(2, 1500);
  EXPECT_EQ(view.ColumnWidthTwips(1), 0);
  EXPECT_EQ(view.ColumnWidthTwips(2), 1500);
}

// A tip column's cells carry the text they show, whenever it was set; the
// other columns carry none.
TEST(ListViewTest, ATipColumnsCellsShowTheirWholeTextAsTheirTooltip) {
  ListView view;
  view.SetColumns(3);
  view.SetText(view.AddItem("before"), 1, "set before the switch");
  // Turns column 1 into a tip column; its cells set before the switch get their tip too.
  view.SetColumnTextTips(1);
  const int row = view.AddItem("after");
  // Twelve bytes with a zero after "shown".
  view.SetText(row, 1, std::string("shown\0hidden", 12));
  view.SetText(row, 2, "no tip here");
  const auto tip = [&](int r, int column) { return view.topLevelItem(r)->toolTip(column).toStdString(); };
  EXPECT_EQ(tip(0, 1), "set before the switch");
  EXPECT_EQ(tip(row, 1), "shown") << "up to the terminator, as the cell";
  EXPECT_EQ(tip(row, 0), "");
  EXPECT_EQ(tip(row, 2), "");
  // Later edits replace the tip as well.
  view.SetText(row, 1, "edited");
  EXPECT_EQ(tip(row, 1), "edited");
}

TEST(TextBoxTest, SettingTheSameTextRunsNoChange) {
  TextBox box;
  int changes = 0;
  box.Change = [&] { ++changes; };
  // The first "0" differs from the empty box and runs Change; the second is equal and runs
  // nothing.
  box.SetText("0");
  box.SetText("0");
  EXPECT_EQ(changes, 1);
  box.SetText("12");
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(box.Text(), "12");
}

TEST(TextBoxTest, KeyPressCanReplaceOrSwallowTheTypedCharacter) {
  TextBox box;
  // KeyPress gets the typed code by reference: a new value is stored instead, and 0 drops the
  // character.
  box.KeyPress = [](int& key) {
    if (key == 224) key = 133;  // à typed, code 133 stored
    if (key == 'x') key = 0;
  };
  Type(box, QString::fromUtf8("aàx"));
  // "a" kept, à stored as 0x85, x swallowed.
  EXPECT_EQ(box.Text(), std::string("a\x85"));
}

TEST(TextBoxTest, ACharacterWithoutASingleByteCodeIsRefusedWhereItIsTyped) {
  TextBox box;
  // Ω has no CP1252 byte and is refused, while € becomes 0x80.
  Type(box, QString::fromUtf8("aΩb€"));
  EXPECT_EQ(box.Text(), std::string("ab\x80"));
}

TEST(TextBoxTest, KeyUpAndKeyDownCarryTheClassicKeyCodes) {
  TextBox box;
  std::vector<int> downs, ups;
  box.KeyDown = [&](int code, int) { downs.push_back(code); };
  box.KeyUp = [&](int code, int) { ups.push_back(code); };
  QTest::keyClick(&box, Qt::Key_Left);
  QTest::keyClick(&box, Qt::Key_A);
  // Left gives 37 and A gives 'A' both on press and on release.
  EXPECT_EQ(downs, (std::vector<int>{37, 'A'}));
  EXPECT_EQ(ups, (std::vector<int>{37, 'A'}));
}

TEST(TextBoxTest, KeyUpRunsForEveryReleasedKeyOnceAndAfterTheTextChanged) {
  TextBox box;
  std::vector<std::pair<int, std::string>> ups;
  box.KeyUp = [&](int code, int) { ups.emplace_back(code, box.Text()); };
  QTest::keyClick(&box, Qt::Key_7);
  QTest::keyClick(&box, Qt::Key_Shift);  // changes nothing, still reported
  QTest::keyClick(&box, Qt::Key_Right);
  // A held key repeats its presses; only the final release is a key-up.
  QTest::keyPress(&box, Qt::Key_8);
  // The last argument marks the event as auto-repeat; that release gives no KeyUp, while the
  // repeated press types a second 8.
  QKeyEvent repeatRelease(QEvent::KeyRelease, Qt::Key_8, Qt::NoModifier, QStringLiteral("8"), true);
  QApplication::sendEvent(&box, &repeatRelease);
  QKeyEvent repeatPress(QEvent::KeyPress, Qt::Key_8, Qt::NoModifier, QStringLiteral("8"), true);
  QApplication::sendEvent(&box, &repeatPress);
  QTest::keyRelease(&box, Qt::Key_8);
  using Ups = std::vector<std::pair<int, std::string>>;
  // Shift gives 16 and Right gives 39, each seeing the text as it stood; the single KeyUp for 8
  // sees "788".
  EXPECT_EQ(ups, (Ups{{'7', "7"}, {16, "7"}, {39, "7"}, {'8', "788"}}));
}

TEST(TextBoxTest, TextSetInsideChangeRunsChangeAgainNestedBeforeTheOuterGoesOn) {
  TextBox box;
  std::vector<std::string> seen;
  box.Change = [&] {
    seen.push_back(box.Text());
    // Setting "0" here runs Change nested: it records "0", sets nothing, and records "after 0"
    // before this outer run records its own "after 0".
    if (box.Text() != "0") box.SetText("0");
    seen.push_back("after " + box.Text());
  };
  box.SetText("x");
  EXPECT_EQ(seen, (std::vector<std::string>{"x", "0", "after 0", "after 0"}));
  EXPECT_EQ(box.Text(), "0");
}

TEST(Cp1252Test, EveryByteMapsToOneCharacterAndBack) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  const QString text = platform::ToQString(all);
  // Exactly one character per byte, and FromQString restores all 256 bytes.
  ASSERT_EQ(text.size(), 256);
  EXPECT_EQ(platform::FromQString(text), all);
  EXPECT_EQ(text.at(0x80), QChar(0x20AC));
  EXPECT_EQ(text.at(0xE0), QChar(0x00E0));
  // A character with no CP1252 byte gives no value rather than a substitute.
  EXPECT_FALSE(platform::FromQString(QString::fromUtf8("Ω")).has_value());
}

}  // namespace
