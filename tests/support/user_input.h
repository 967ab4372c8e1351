// What a user does with keyboard and mouse, for window tests.
#pragma once

#include <functional>
#include <vector>

#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include "platform/controls.h"

namespace testsupport {

// Types character by character, as a keyboard with any layout would:
// each key carries its character, whatever its key code.
inline void Type(QWidget& widget, const QString& text) {
  for (QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(&widget, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(&widget, &release);
  }
}

// A click on a row of a shown list view, by default a plain left click.
inline void ClickRow(platform::ListView& list, int row, Qt::KeyboardModifiers keys = {},
                     Qt::MouseButton button = Qt::LeftButton) {
  QTreeWidgetItem* item = list.topLevelItem(row);
  list.scrollToItem(item);
  QTest::mouseClick(list.viewport(), button, keys, list.visualItemRect(item).center());
}

// A left click in the empty space below a list view's last row.
inline void ClickBelowTheRows(platform::ListView& list) {
  const QPoint below(10, list.viewport()->height() - 5);
  if (list.itemAt(below) != nullptr) {
    ADD_FAILURE() << "the rows fill the list";
    return;
  }
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, below);
}

// The ways a user moves through the rows of a list view, and the row that
// is then highlighted (for a list of at least eight rows).
struct RowChoice {
  const char* name;
  std::function<void(platform::ListView&)> choose;
  int row;
};

inline std::vector<RowChoice> RowChoices() {
  return {
      {"nothing yet", [](platform::ListView&) {}, 0},
      {"arrow down", [](platform::ListView& list) { QTest::keyClick(&list, Qt::Key_Down); }, 1},
      {"a click, then arrows",
       [](platform::ListView& list) {
         ClickRow(list, 3);
         QTest::keyClick(&list, Qt::Key_Down);
         QTest::keyClick(&list, Qt::Key_Down);
       },
       5},
      {"a click below the rows",
       [](platform::ListView& list) {
         ClickRow(list, 3);
         ClickBelowTheRows(list);
       },
       3},
      {"Ctrl+click on the shown row",
       [](platform::ListView& list) {
         ClickRow(list, 3);
         ClickRow(list, 3, Qt::ControlModifier);
       },
       3},
      {"a right click on another row",
       [](platform::ListView& list) {
         ClickRow(list, 3);
         ClickRow(list, 7, {}, Qt::RightButton);
       },
       7},
  };
}

}  // namespace testsupport
