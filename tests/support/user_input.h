// What a user does with keyboard and mouse, for window tests.
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QTest>
#include <QWidget>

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

// A left click on a row of a shown list view.
inline void ClickRow(platform::ListView& list, int row) {
  QTreeWidgetItem* item = list.topLevelItem(row);
  list.scrollToItem(item);
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(item).center());
}

}  // namespace testsupport
